/*
 * Sets up the ledger's four charts: bars in charts 0 and 2, pies in 1 and 3, the first two for
 * emissions and the last two for money. SetUpLedgerCharts applies the settings, adds the series
 * and returns pointers to them; the charts keep ownership, so the pointers last no longer than the
 * charts. No values are filled in here. All four charts must exist, and the setup should run once
 * per set, because a second run would add further series beside the first.
 */
#include "ui/chart/ledger_charts.h"

#include "ui/chart/chart_view.h"

namespace nuvrel {
namespace {

// Monthly bars: zoomable, clipped, close margins, axes.
ChartSettings BarChart(const QString& title) {
  ChartSettings s;
  s.title = title;
  s.axesVisible = true;
  s.clipSeries = true;
  s.zoomEnabled = true;
  s.margins = {1, 1, 0, 0};
  return s;
}

// Pies by resource: no axes, no zoom, wider margins.
ChartSettings PieChart(const QString& title) {
  ChartSettings s;
  s.title = title;
  s.axesVisible = false;
  s.clipSeries = false;
  s.zoomEnabled = false;
  s.margins = {4, 4, 3, 3};
  return s;
}

ChartSeries* Bars(ChartView* chart, const char* name, const QString& title, const QColor& colour,
                  bool colourEachPoint, int offsetPercent) {
  ChartSeries* s = chart->AddSeries(SeriesKind::Bar);
  s->setObjectName(QString::fromLatin1(name));
  s->SetTitle(title);
  // An invalid colour leaves the series colour as AddSeries made it.
  if (colour.isValid()) s->SetSeriesColour(colour);
  s->SetColourEachPoint(colourEachPoint);
  s->SetBarWidthPercent(40);
  s->SetOffsetPercent(offsetPercent);
  s->SetMarksShown(true);
  s->SetMarkLineLength(20);
  return s;
}

ChartSeries* Pie(ChartView* chart, const char* name) {
  ChartSeries* s = chart->AddSeries(SeriesKind::Pie);
  s->setObjectName(QString::fromLatin1(name));
  s->SetColourEachPoint(true);
  s->SetMarksShown(true);
  s->SetMarkLineLength(8);
  return s;
}

}  // namespace

LedgerSeries SetUpLedgerCharts(const std::array<ChartView*, 4>& charts) {
  charts[0]->SetSettings(BarChart(QStringLiteral("年間\u3000C/CO2\u3000排出量(kg)")));
  charts[1]->SetSettings(PieChart(QStringLiteral("種類別CO2排出量(kg)")));
  charts[2]->SetSettings(BarChart(QStringLiteral("年間\u3000金額(円)")));
  charts[3]->SetSettings(PieChart(QStringLiteral("種類別金額")));

  LedgerSeries series;
  // Opposite offsets move the two bars of a month apart, C to the left and CO2 to the right.
  // Having two series also makes the legend list these titles, while the single-series charts list
  // their points.
  series.Series1 = Bars(charts[0], "Series1", QStringLiteral("C"), QColor(255, 128, 128), false, -60);
  series.Series2 = Bars(charts[0], "Series2", QStringLiteral("CO2"), QColor(192, 192, 192), false, 60);
  series.Series3 = Pie(charts[1], "Series3");
  // The default QColor is invalid, so no series colour is set; the bars are coloured point by
  // point instead.
  series.BarSeries1 = Bars(charts[2], "BarSeries1", QStringLiteral("金額"), QColor(), true, 0);
  series.PieSeries1 = Pie(charts[3], "PieSeries1");
  return series;
}

}  // namespace nuvrel
