// The year's report of a household's full year written as a PDF file:
// the layout, the ledger, the four charts as vector graphics, the rates.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "bench/chart_year.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/fonts.h"
#include "report/year_report.h"

namespace nuvrel {
namespace {

void BM_WriteYearReportPdf(benchmark::State& state) {
  QWidget window;
  std::array<ChartView*, 4> views{};
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i] = new ChartView(&window);
    views[i]->resize(772, 209);
  }
  const LedgerSeries series = SetUpLedgerCharts(views);
  const LedgerTable table = LedgerOf(kHouseholdMonths);
  RefillCharts(series, table);
  const RateSettings rates;
  YearReport report;
  report.title = QStringLiteral("2026年 CO2排出量の記録");
  report.table = &table;
  for (std::size_t i = 0; i < views.size(); ++i) report.charts[i] = views[i];
  for (int number = 1; number <= kRateCount; ++number) {
    report.rates.emplace_back(RateCaption(number), QString::fromStdString(rates.Text(number)));
  }
  report.printed = QDate(2026, 12, 31);
  report.font = WindowFont();

  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  // The first report loads the fonts: timed are the ones after it.
  if (!WriteYearReportPdf(path, report)) state.SkipWithError("the report was not written");
  for (auto _ : state) {
    QString reason;
    if (!WriteYearReportPdf(path, report, &reason)) state.SkipWithError(reason.toStdString().c_str());
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WriteYearReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuvrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
