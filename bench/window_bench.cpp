// What a user waits for in the window: a click on a month row until the
// entry fields are repainted with its quantities, and a registration from
// the button press until the grid and the chart shown are repainted. Runs the real window on the
// offscreen platform over a full year's ledger in a temporary folder.

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <random>

#include "full_year.h"
#include "storage/ledger_file.h"
#include "ui/application.h"
#include "ui/ledger_charts.h"
#include "ui/spin_edit.h"
#include "ui/string_grid.h"
#include "ui/tform1.h"

namespace nuvrel {
namespace {

TForm1* g_form = nullptr;

// Press and release, then let every repaint the click asked for happen.
void Click(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

void BM_ClickMonthRow(benchmark::State& state) {
  StringGrid* grid = g_form->StringGrid1;
  const QPoint rows[] = {grid->visualRect(grid->model()->index(2, 3)).center(),
                         grid->visualRect(grid->model()->index(7, 3)).center()};
  int next = 0;
  for (auto _ : state) {
    Click(grid->viewport(), rows[next]);
    next ^= 1;
  }
  if (g_form->SpinEdits[0]->text().isEmpty()) state.SkipWithError("fields not loaded");
}
BENCHMARK(BM_ClickMonthRow)->Unit(benchmark::kMicrosecond);

void BM_Register(benchmark::State& state) {
  for (auto _ : state) Click(g_form->Button1, g_form->Button1->rect().center());
}
BENCHMARK(BM_Register)->Unit(benchmark::kMicrosecond);

// The registration's first and last steps: the five series emptied, then
// rebuilt from a full year's cells.
void BM_ChartResetAndFill(benchmark::State& state) {
  const LedgerSeries series{g_form->Series1, g_form->Series2, g_form->Series3, g_form->BarSeries1,
                            g_form->PieSeries1};
  for (auto _ : state) {
    ResetCharts(series);
    FillCharts(g_form->Table(), series);
  }
}
BENCHMARK(BM_ChartResetAndFill)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuvrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  nuvrel::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("nuvrel-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    nuvrel::LedgerLines lines;
    nuvrel::saveg(nuvrel::FullYear(), lines);
    nuvrel::TForm1 form(nuvrel::FormFiles{dir / "nuvl.ini"});
    form.show();
    if (QTest::qWaitForWindowExposed(&form)) {
      nuvrel::g_form = &form;
      benchmark::RunSpecifiedBenchmarks();
      nuvrel::g_form = nullptr;
    }
  }
  std::filesystem::current_path(oldDir);
  std::filesystem::remove_all(dir);
  benchmark::Shutdown();
  return 0;
}
