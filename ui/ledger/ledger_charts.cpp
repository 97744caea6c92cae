/*
 * Builds the charts of the ledger and of the year comparison, and fills the ledger's from its
 * table. SetUpLedgerCharts comes first: it configures the four charts and hands back their series
 * empty, and FillCharts needs those pointers each time figures are shown. Figures go from table
 * cells into a ChartValues and from there into the series, so the charts are touched only once
 * every cell has been read. The target line has a path of its own: ShowTargetLine sets its points,
 * and refilling the bars and pies leaves them alone.
 */
#include "ui/ledger/ledger_charts.h"

#include <QLocale>

#include "core/cell_numbers.h"
#include "core/number_text.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "ui/window/fonts.h"

namespace nuvrel {
namespace {

// Monthly bars are zoomable, clipped, with axes and close margins; pies by
// resource have none of that and wider margins.
enum class Look { Bars, Pie };

ChartSettings LedgerChart(const QString& title, Look look) {
  const bool bars = look == Look::Bars;
  ChartSettings s;
  s.title = title;
  s.titleFont = ChartFont(12);
  s.textFont = ChartFont(12);
  s.axesVisible = bars;
  s.clipSeries = bars;
  s.zoomEnabled = bars;
  s.margins = bars ? MarginPercents{1, 1, 0, 0} : MarginPercents{4, 4, 3, 3};
  return s;
}

// An invalid `colour` leaves the series colour unset, as the money bars want, which colour each
// point instead. Two series sharing a chart take opposite offsets (-60 and 60) to stand apart; a
// lone one takes 0.
ChartSeries* Bars(ChartView* chart, const char* name, const QString& title, const QColor& colour,
                  bool colourEachPoint, int offsetPercent) {
  ChartSeries* s = chart->AddSeries(SeriesKind::Bar);
  s->setObjectName(QString::fromLatin1(name));
  s->SetTitle(title);
  if (colour.isValid()) s->SetSeriesColour(colour);
  s->SetColourEachPoint(colourEachPoint);
  s->SetBarWidthPercent(40);
  s->SetOffsetPercent(offsetPercent);
  s->SetMarksShown(true);
  s->SetMarkLineLength(20);
  return s;
}

// The target's line stands out from both bars of Chart1 and of the
// comparison.
const QColor kTargetColour(0, 128, 0);

ChartSeries* Pie(ChartView* chart, const char* name) {
  ChartSeries* s = chart->AddSeries(SeriesKind::Pie);
  s->setObjectName(QString::fromLatin1(name));
  s->SetColourEachPoint(true);
  s->SetMarksShown(true);
  s->SetMarkLineLength(8);
  return s;
}

// Rounded to the nearest double, as the charts hold their values.
double CellValue(const LedgerTable& table, int column, int row, NumberFormat format) {
  return static_cast<double>(CellDecimal(table, column, row, format));
}

// Every figure the four charts show, read before any chart changes.
struct ChartValues {
  std::array<double, kResourceCount> co2PerResource{};
  std::array<double, kResourceCount - 1> moneyPerResource{};  // refuse bags have no price
  std::array<double, 12> carbonPerMonth{};
  std::array<double, 12> co2PerMonth{};
  std::array<double, 12> moneyPerMonth{};
};

ChartValues ReadChartValues(const LedgerTable& table, NumberFormat format) {
  ChartValues values;
  // Resource k stands in column k + 1: k = 0 reads column 1.
  for (std::size_t k = 0; k < values.co2PerResource.size(); ++k) {
    values.co2PerResource[k] = CellValue(table, static_cast<int>(k) + 1, CarbonDioxideTotalRow, format);
  }
  // One column fewer than above: the bound is the array's own size, so the last resource is never
  // read here.
  for (std::size_t k = 0; k < values.moneyPerResource.size(); ++k) {
    values.moneyPerResource[k] = CellValue(table, static_cast<int>(k) + 1, AmountTotalRow, format);
  }
  // IsMonth ends the loop, and the arrays have room for 12 months, stored at month - 1: January at
  // 0, December at 11.
  for (int month = 1; IsMonth(month); ++month) {
    const auto at = static_cast<std::size_t>(month - 1);
    values.carbonPerMonth[at] = CellValue(table, CarbonColumn, MonthRow(month), format);
    values.co2PerMonth[at] = CellValue(table, CarbonDioxideColumn, MonthRow(month), format);
    values.moneyPerMonth[at] = CellValue(table, AmountColumn, MonthRow(month), format);
  }
  return values;
}

// A pie's slices: the series title carries each resource's short label
// onto its slice.
template <std::size_t N>
void FillPie(ChartSeries* pie, const std::array<double, N>& values) {
  // Slices are added after those already there, so the pie must be cleared first. N comes from the
  // array: the money pie takes the first kResourceCount - 1 names, which must be in the order of
  // the table's columns.
  for (std::size_t k = 0; k < N; ++k) {
    pie->SetTitle(QString::fromUtf8(kResourceNames[k].shortLabel));
    pie->Add(values[k], pie->Title());
  }
}

}  // namespace

QFont ChartFont(int pixelSize) {
  // The window's Gothic face: small Mincho figures misread on screen (8 for
  // 3), and one face loaded instead of two keeps the start quick.
  QFont font = WindowFont();
  font.setStyleHint(QFont::SansSerif);
  // Replaces the size that came with the window's font; given in pixels, it does not follow the
  // screen's DPI as points would.
  font.setPixelSize(pixelSize);
  return font;
}

// The order of `charts` is fixed: carbon and CO2 by month, CO2 by resource, money by month, money
// by resource.
LedgerSeries SetUpLedgerCharts(const std::array<ChartView*, 4>& charts) {
  charts[0]->SetSettings(LedgerChart(QStringLiteral("年間\u3000C/CO2\u3000排出量(kg)"), Look::Bars));
  charts[1]->SetSettings(LedgerChart(QStringLiteral("種類別CO2排出量(kg)"), Look::Pie));
  charts[2]->SetSettings(LedgerChart(QStringLiteral("年間\u3000金額(円)"), Look::Bars));
  charts[3]->SetSettings(LedgerChart(QStringLiteral("種類別金額"), Look::Pie));

  LedgerSeries series;
  series.carbonPerMonth = Bars(charts[0], "Series1", QStringLiteral("C"), QColor(255, 128, 128), false, -60);
  series.co2PerMonth = Bars(charts[0], "Series2", QStringLiteral("CO2"), QColor(192, 192, 192), false, 60);
  series.co2PerResource = Pie(charts[1], "Series3");
  series.moneyPerMonth = Bars(charts[2], "BarSeries1", QStringLiteral("金額"), QColor(), true, 0);
  series.moneyPerResource = Pie(charts[3], "PieSeries1");
  series.co2Target = AddTargetLine(charts[0], "TargetSeries");

  charts[0]->SetAxisLabelHandler(MonthAxisLabels(charts[0]));
  charts[2]->SetAxisLabelHandler(MonthAxisLabels(charts[2]));
  return series;
}

ComparisonSeries SetUpComparisonChart(ChartView* chart, const QString& title) {
  chart->SetSettings(LedgerChart(title, Look::Bars));
  // Twenty-four marks would hide the bars they name; the legend and the
  // table beside carry the figures.
  ComparisonSeries series;
  series.current = Bars(chart, "ThisYearSeries", QStringLiteral("今年"), QColor(255, 128, 128), false, -60);
  series.past = Bars(chart, "PastYearSeries", QString(), QColor(192, 192, 192), false, 60);
  series.current->SetMarksShown(false);
  series.past->SetMarksShown(false);
  // No target line yet: ShowTargetLine takes null and does nothing.
  series.target = nullptr;
  chart->SetAxisLabelHandler(MonthAxisLabels(chart));
  return series;
}

ChartSeries* AddTargetLine(ChartView* chart, const char* name) {
  ChartSeries* line = chart->AddSeries(SeriesKind::Line);
  line->setObjectName(QString::fromLatin1(name));
  line->SetTitle(QStringLiteral("目標"));
  line->SetSeriesColour(kTargetColour);
  line->SetMarksShown(false);
  return line;
}

// Without `months` the line is emptied.
void ShowTargetLine(ChartSeries* line, const std::optional<std::array<long double, 12>>& months) {
  if (line == nullptr) return;
  // Unchanged, the chart is not laid out again.
  if (months) {
    std::vector<double> values;
    for (long double month : *months) values.push_back(static_cast<double>(month));
    // Compared after the conversion to double: the series holds doubles, and a long double such as
    // 0.1L would differ from its own stored value each time.
    if (line->Values() == values) return;
    line->Clear();
    for (double value : values) line->Add(value, QString());
  } else if (line->Count() > 0) {
    line->Clear();
  }
}

// Only the grouping follows the locale; the decimal mark is the caller's, a single Latin-1
// character.
NumberSeparators ChartSeparatorsOf(const QLocale& locale, char decimalSeparator) {
  NumberSeparators separators;
  separators.group = locale.groupSeparator();
  separators.decimal = QString(QLatin1Char(decimalSeparator));
  return separators;
}

// The target's series is not in this list, so its points outlast a refill. The five pointers are
// used unchecked and must be set.
void ResetCharts(const LedgerSeries& series) {
  for (ChartSeries* s : {series.carbonPerMonth, series.co2PerMonth, series.co2PerResource, series.moneyPerMonth,
                         series.moneyPerResource}) {
    s->Clear();
  }
}

void FillCharts(const LedgerTable& table, const LedgerSeries& series, NumberFormat format) {
  // Before the reset: if reading a cell throws, the charts keep the figures they had.
  const ChartValues values = ReadChartValues(table, format);
  ResetCharts(series);
  FillPie(series.co2PerResource, values.co2PerResource);
  FillPie(series.moneyPerResource, values.moneyPerResource);
  // Points go in by month, January first, because MonthAxisLabels names a bar by its index alone;
  // hence the empty labels.
  for (std::size_t at = 0; at < 12; ++at) {
    series.carbonPerMonth->Add(values.carbonPerMonth[at], QString());
    series.co2PerMonth->Add(values.co2PerMonth[at], QString());
    series.moneyPerMonth->Add(values.moneyPerMonth[at], QString());
  }
}

// Position counts from 0: 0 gives "1月", 11 gives "12月", and anything outside gives an empty text.
QString MonthAxisText(int position) {
  if (position < 0 || position > 11) return {};
  return QString::number(position + 1) + QStringLiteral("月");
}

// The handler keeps the bare pointer only to compare it with the axis's chart. For another axis or
// an index outside 0 to 11 it leaves `labelText` as it came, rather than emptying it.
AxisLabelHandler MonthAxisLabels(const ChartView* chart) {
  return [chart](const ChartAxis& axis, const ChartSeries*, int valueIndex, QString& labelText) {
    if (valueIndex < 0 || axis.chart != chart || axis.position != AxisPosition::Bottom) return;
    if (valueIndex <= 11) labelText = MonthAxisText(valueIndex);
  };
}

}  // namespace nuvrel
