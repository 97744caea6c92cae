// Paints the window's four charts for a few ledgers into PNG files, and the
// year's report of some of them into PDF files, to look at:
// chart_gallery FOLDER. Runs on the offscreen platform.

#include <QApplication>
#include <QDir>

#include <cmath>
#include <cstdio>
#include <limits>

#include "bench/chart_year.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/fonts.h"
#include "report/year_report.h"

namespace {

using namespace nuvrel;

// The views are children of the window in main, which deletes them; this only points at them.
// Adding to `series` changes what the views paint, so the charts are refilled before each set of
// pictures is saved.
struct Charts {
  std::array<ChartView*, 4> views{};
  LedgerSeries series{};
};

// Values no ledger produces but a chart must survive.
void FillExtremes(const LedgerSeries& s) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One value for each month. The CO2 series gets them with the sign turned, so the second month
  // is +inf in the carbon series and -inf in the CO2 series.
  const double monthly[12] = {nan, inf, -inf, 1e300, -1e300, -250.5, 0, 123.456, -0.0005, 1e-300, 999999999, 42};
  ResetCharts(s);
  for (double v : monthly) {
    s.carbonPerMonth->Add(v, QString());
    s.co2PerMonth->Add(-v, QString());
    s.moneyPerMonth->Add(v, QString());
  }
  const double slices[8] = {nan, 1e300, -5, 0, inf, 3, 1, 2};
  for (int c = 0; c < 8; ++c) {
    const QString label = QString::fromUtf8(kResourceNames[static_cast<std::size_t>(c)].shortLabel);
    s.co2PerResource->Add(slices[c], label);
    // The money pie gets seven slices, one fewer than the CO2 pie, and none above zero: 3 becomes
    // -3000 and -5 becomes -5000, while NaN stays NaN.
    if (c < 7) s.moneyPerResource->Add(-std::fabs(slices[c] * 1000), label);
  }
}

void Save(const Charts& charts, const QString& folder, const QString& name) {
  for (std::size_t i = 0; i < charts.views.size(); ++i) {
    const QString path = QDir(folder).filePath(QStringLiteral("%1-chart%2.png").arg(name).arg(i + 1));
    QString error;
    // A picture that cannot be written is reported, and the loop goes on to the next chart.
    if (!charts.views[i]->SaveImage(path, &error)) std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
  }
}

// The year's report of `table` as the charts now show it, with the rates
// the ledgers here are computed with.
void SaveReport(const Charts& charts, const LedgerTable& table, const QString& folder, const QString& name) {
  const RateSettings rates;
  YearReport report;
  report.title = QStringLiteral("2026年 CO2排出量の記録");
  // The report holds pointers to the table and the views, so both must live until
  // WriteYearReportPdf returns.
  report.table = &table;
  for (std::size_t i = 0; i < charts.views.size(); ++i) report.charts[i] = charts.views[i];
  for (int number = 1; number <= kRateCount; ++number) {
    report.rates.emplace_back(RateCaption(number), QString::fromStdString(rates.Text(number)));
  }
  report.printed = QDate(2026, 12, 31);
  report.font = WindowFont();
  const QString path = QDir(folder).filePath(name + QStringLiteral("-report.pdf"));
  QString error;
  if (!WriteYearReportPdf(path, report, &error)) std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set before
  // it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(folder);

  QWidget window;
  Charts charts;
  for (int i = 0; i < 4; ++i) {
    auto* view = new ChartView(&window);
    view->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    // The window is never shown and has no layout, so the views get their size here.
    view->resize(772, 209);
    charts.views[static_cast<std::size_t>(i)] = view;
  }
  charts.series = SetUpLedgerCharts(charts.views);
  NumberSeparators separators;
  for (ChartView* view : charts.views) view->SetSeparators(separators);

  const LedgerTable household = LedgerOf(kHouseholdMonths);
  RefillCharts(charts.series, household);
  Save(charts, folder, QStringLiteral("household"));
  SaveReport(charts, household, folder, QStringLiteral("household"));
  // March to June, values 100 to 500, as a drag over them would zoom.
  charts.views[0]->ZoomTo({1.5, 5.5, 100, 500}, false);
  charts.views[0]->SaveImage(QDir(folder).filePath(QStringLiteral("household-zoomed-chart1.png")));
  charts.views[0]->ShowAll(false);

  MonthQuantities zero{};
  MonthQuantities zeros[12];
  for (auto& m : zeros) m = zero;
  RefillCharts(charts.series, LedgerOf(zeros));
  Save(charts, folder, QStringLiteral("zero"));

  MonthQuantities huge[12];
  for (int m = 0; m < 12; ++m) huge[m] = kHouseholdMonths[m];
  // Index 7 is August. Only the first quantity differs from the household's, 999999999 instead of
  // 480, so one month dwarfs the other eleven.
  huge[7] = {999999999, 30, 14, 0, 80, 0, 0, 8};
  RefillCharts(charts.series, LedgerOf(huge));
  Save(charts, folder, QStringLiteral("huge-august"));

  MonthQuantities full[12];
  for (auto& m : full) m.fill(999999999);
  // Kept in a variable because SaveReport takes its address; the zero and huge ledgers are read
  // only during the refill and can be temporaries.
  const LedgerTable fullTable = LedgerOf(full);
  RefillCharts(charts.series, fullTable);
  Save(charts, folder, QStringLiteral("all-999999999"));
  SaveReport(charts, fullTable, folder, QStringLiteral("all-999999999"));

  // These values go straight into the series, past the ledger, so there is no table to write a
  // report from.
  FillExtremes(charts.series);
  Save(charts, folder, QStringLiteral("extremes"));
  return 0;
}
