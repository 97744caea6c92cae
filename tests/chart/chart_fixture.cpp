/*
 * Builds the four sample charts that a chart test starts from and fills their series with fixed
 * numbers. The constructor makes the charts, gives each its settings, adds the series and keeps
 * their pointers in m_series; it adds no points itself, so a test calls FillYear or FillZero for
 * them. Both add the same number of points under the same labels, so the two fillings differ in
 * their values alone.
 */
#include "chart_fixture.h"

namespace nuvrel {

namespace {

const char* const kShort[8] = {"電力", "上水道", "都市ガス", "LPガス", "ガソリン", "軽油", "灯油", "ゴミ袋"};

// Bars by month: zoomable, clipped, close margins, axes.
ChartSettings Bars(const char* title) {
  ChartSettings s;
  s.title = QString::fromUtf8(title);
  s.margins = {1, 1, 0, 0};
  return s;
}

// Pies: no axes, no zoom, wider margins.
ChartSettings Pie(const char* title) {
  ChartSettings s;
  s.title = QString::fromUtf8(title);
  s.axesVisible = false;
  s.clipSeries = false;
  s.zoomEnabled = false;
  s.margins = {4, 4, 3, 3};
  return s;
}

// An invalid colour, such as the QColor() passed for the money bars, skips SetSeriesColour and
// leaves the series the colour it was created with.
ChartSeries* BarSeries(ChartView& chart, const char* title, const QColor& colour, bool colourEachPoint,
                       int offsetPercent) {
  ChartSeries* s = chart.AddSeries(SeriesKind::Bar);
  s->SetTitle(QString::fromUtf8(title));
  if (colour.isValid()) s->SetSeriesColour(colour);
  s->SetColourEachPoint(colourEachPoint);
  s->SetOffsetPercent(offsetPercent);
  return s;
}

}  // namespace

ChartTest::ChartTest() {
  // This must come first: Chart(n) dereferences m_charts[n - 1], which is null until this
  // assignment.
  m_charts = MakeFourCharts(&m_window, kWidth, kHeight);
  Chart(1).SetSettings(Bars("C/CO2 per month"));
  Chart(2).SetSettings(Pie("CO2 per resource"));
  Chart(3).SetSettings(Bars("Money per month"));
  Chart(4).SetSettings(Pie("Money per resource"));
  m_series.carbonPerMonth = BarSeries(Chart(1), "C", QColor(255, 128, 128), false, -60);
  m_series.co2PerMonth = BarSeries(Chart(1), "CO2", QColor(192, 192, 192), false, 60);
  m_series.co2PerResource = Chart(2).AddSeries(SeriesKind::Pie);
  m_series.moneyPerMonth = BarSeries(Chart(3), "Money", QColor(), true, 0);
  m_series.moneyPerResource = Chart(4).AddSeries(SeriesKind::Pie);
}

void ChartTest::FillYear() {
  const double co2[8] = {2091.24, 167.536, 921.152, 0, 1522.624, 0, 944.61, 355.2};
  const double money[7] = {89430, 71000, 57683, 0, 64300, 0, 14300};
  // The pies draw on the same names, but money stops at seven, so the last name has no money
  // slice. Entries 3 and 5 are 0 in both, which puts empty slices among the full ones.
  for (int c = 0; c < 8; ++c) m_series.co2PerResource->Add(co2[c], QString::fromUtf8(kShort[c]));
  for (int c = 0; c < 7; ++c) m_series.moneyPerResource->Add(money[c], QString::fromUtf8(kShort[c]));
  for (int m = 0; m < 12; ++m) {
    // Runs from 100 in the first month to 210 in the last.
    const double c = 100 + 10 * m;
    m_series.carbonPerMonth->Add(c, QString());
    m_series.co2PerMonth->Add(c * 3.7, QString());
    m_series.moneyPerMonth->Add(20000 + 1000 * m, QString());
  }
}

void ChartTest::FillZero() {
  for (int c = 0; c < 8; ++c) m_series.co2PerResource->Add(0, QString::fromUtf8(kShort[c]));
  for (int c = 0; c < 7; ++c) m_series.moneyPerResource->Add(0, QString::fromUtf8(kShort[c]));
  for (int m = 0; m < 12; ++m) {
    m_series.carbonPerMonth->Add(0, QString());
    m_series.co2PerMonth->Add(0, QString());
    m_series.moneyPerMonth->Add(0, QString());
  }
}

QColor ChartTest::Background() const { return m_charts[0]->palette().color(QPalette::Button); }

}  // namespace nuvrel
