// What a user waits for in the window: a click on a month row until the
// entry fields are repainted with its quantities, a registration from the
// button press until the grid and the chart shown are repainted (and the
// change saved), and a switch of the year shown. Runs the real window on the
// offscreen platform over a full year's ledger in a temporary folder.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <random>

#include "app/application.h"
#include "app/program_session.h"
#include "app/startup.h"
#include "full_year.h"
#include "storage/ledger_file.h"
#include "chart/chart_series.h"
#include "ui/ledger/ledger_charts.h"
#include "ui/window/main_window.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

MainWindow* g_form = nullptr;

template <typename Control>
Control* Find(const char* objectName) {
  return g_form->findChild<Control*>(QString::fromLatin1(objectName));
}

// Press and release, then let every repaint the click asked for happen.
void Click(QWidget* widget, QPoint at) {
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

void BM_ClickMonthRow(benchmark::State& state) {
  auto* grid = Find<StringGrid>("StringGrid1");
  const QPoint rows[] = {grid->visualRect(grid->model()->index(2, 3)).center(),
                         grid->visualRect(grid->model()->index(7, 3)).center()};
  int next = 0;
  for (auto _ : state) {
    Click(grid->viewport(), rows[next]);
    next ^= 1;
  }
  if (Find<SpinEdit>("SpinEdit1")->text().isEmpty()) state.SkipWithError("fields not loaded");
}
BENCHMARK(BM_ClickMonthRow)->Unit(benchmark::kMicrosecond);

void BM_Register(benchmark::State& state) {
  auto* button = Find<QPushButton>("Button1");
  for (auto _ : state) Click(button, button->rect().center());
}
BENCHMARK(BM_Register)->Unit(benchmark::kMicrosecond);

// A registration that changes a month, from the button press until the
// grid and the chart shown are repainted and co2.csv holds the change: the
// atomic save (write, flush, rename, folder flush) is part of the click.
// The quantity typed alternates outside the timing, so that every timed
// press has a change to save.
void BM_RegisterAndSave(benchmark::State& state) {
  auto* button = Find<QPushButton>("Button1");
  auto* field = Find<SpinEdit>("SpinEdit1");
  std::int32_t quantity = 0;
  for (auto _ : state) {
    state.PauseTiming();
    quantity = quantity == 500 ? 501 : 500;
    field->SetValue(quantity);
    state.ResumeTiming();
    Click(button, button->rect().center());
  }
  LedgerTable saved;
  LedgerLines lines;
  LoadLedgerFile(saved, lines, kLedgerFileName, nullptr, nullptr);
  if (saved.CellText(1, 1) != std::to_string(quantity)) state.SkipWithError("the registration was not saved");
}
BENCHMARK(BM_RegisterAndSave)->Unit(benchmark::kMicrosecond);

// Ctrl+Z and Ctrl+Shift+Z after a registration, each from the key press
// until the grid and the chart shown are repainted. The opposite step runs
// outside the timing, so that every timed press has a step to take.
void PressKeys(QKeySequence keys) {
  QTest::keySequence(Find<StringGrid>("StringGrid1"), keys);
  QApplication::processEvents();
}

// A registration that changes January, so that there is a step to take;
// answers the table it left.
LedgerTable RegisterAChange() {
  auto* field = Find<SpinEdit>("SpinEdit1");
  field->SetValue(field->Value().value_or(0) + 1);
  Click(Find<QPushButton>("Button1"), Find<QPushButton>("Button1")->rect().center());
  return g_form->Table();
}

void BM_UndoRegistration(benchmark::State& state) {
  const LedgerTable registered = RegisterAChange();
  for (auto _ : state) {
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    state.PauseTiming();
    PressKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    state.ResumeTiming();
  }
  if (!g_form->Table().HasSameCells(registered)) state.SkipWithError("the steps did not take");
}
BENCHMARK(BM_UndoRegistration)->Unit(benchmark::kMicrosecond);

void BM_RedoRegistration(benchmark::State& state) {
  const LedgerTable registered = RegisterAChange();
  for (auto _ : state) {
    state.PauseTiming();
    PressKeys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    state.ResumeTiming();
    PressKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  }
  if (!g_form->Table().HasSameCells(registered)) state.SkipWithError("the steps did not take");
}
BENCHMARK(BM_RedoRegistration)->Unit(benchmark::kMicrosecond);

// The registration's first and last steps: the five series emptied, then
// rebuilt from a full year's cells.
void BM_ChartResetAndFill(benchmark::State& state) {
  const LedgerSeries series{Find<ChartSeries>("Series1"), Find<ChartSeries>("Series2"),
                            Find<ChartSeries>("Series3"), Find<ChartSeries>("BarSeries1"),
                            Find<ChartSeries>("PieSeries1"), Find<ChartSeries>("TargetSeries")};
  for (auto _ : state) {
    ResetCharts(series);
    FillCharts(g_form->Table(), series, g_form->Format());
  }
}
BENCHMARK(BM_ChartResetAndFill)->Unit(benchmark::kMicrosecond);

// Switching the year shown between this one and a kept one, from the
// choice in the selector until the grid and the chart shown are repainted;
// thirty years are kept beside the ledger.
void BM_ShowYear(benchmark::State& state) {
  auto* years = Find<QComboBox>("YearBox");
  if (years->count() < 2) {
    state.SkipWithError("no kept years");
    return;
  }
  int next = 1;
  for (auto _ : state) {
    years->setCurrentIndex(next);
    emit years->activated(next);
    QApplication::processEvents();
    next = next == 0 ? 1 : 0;
  }
}
BENCHMARK(BM_ShowYear)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuvrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  benchmark::Initialize(&argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("nuvrel-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    nuvrel::LedgerLines lines;
    nuvrel::SaveLedgerFile(nuvrel::FullYear(), lines);
    for (int year = 1996; year <= 2025; ++year) {
      nuvrel::LedgerLines kept;
      nuvrel::SaveLedgerFile(nuvrel::FullYear(), kept, "co2-" + std::to_string(year) + ".csv");
    }
    nuvrel::ProgramSession session(nuvrel::SessionFiles{dir / "nuvl.ini"});
    nuvrel::MainWindow form(session.Session(), session.Start(), nuvrel::NumberFormatOf(QLocale::system()));
    form.show();
    form.activateWindow();  // shortcuts reach the active window only
    if (QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowActive(&form)) {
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
