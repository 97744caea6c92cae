#pragma once

// The ledger's four charts in one place: their titles, looks and faces,
// their five series, the month names of the monthly charts, the numbers'
// separators, and how a registration empties and refills them.

#include <QFont>
#include <QString>

#include <array>
#include <optional>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "chart/chart_format.h"
#include "chart/chart_types.h"

class QLocale;

namespace nuvrel {

// The five series of the four charts, and the target's line over the
// monthly CO2. Each keeps the object name the program has always given it.
struct LedgerSeries {
  ChartSeries* carbonPerMonth;    // Chart1, "Series1": C per month
  ChartSeries* co2PerMonth;       // Chart1, "Series2": CO2 per month
  ChartSeries* co2PerResource;    // Chart2, "Series3": CO2 per resource
  ChartSeries* moneyPerMonth;     // Chart3, "BarSeries1": money per month
  ChartSeries* moneyPerResource;  // Chart4, "PieSeries1": money per resource
  ChartSeries* co2Target;         // Chart1, "TargetSeries": the year's target per month, when there is one
};

// The face the charts are drawn in: the window's proportional Gothic, or
// its metric-compatible stand-in.
QFont ChartFont(int pixelSize);

// Gives Chart1 to Chart4 their titles, looks, faces and (empty) series,
// and Chart1 and Chart3 their month names. The window fills the series
// and hands in the separators.
LedgerSeries SetUpLedgerCharts(const std::array<ChartView*, 4>& charts);

// The paired monthly bars of the comparison: this year beside the year
// compared.
struct ComparisonSeries {
  ChartSeries* current;
  ChartSeries* past;
  ChartSeries* target;  // "目標", when the chart shows one
};
ComparisonSeries SetUpComparisonChart(ChartView* chart, const QString& title);

// The separators of chart numbers: the locale's digit grouping and the
// ledger's one decimal separator.
NumberSeparators ChartSeparatorsOf(const QLocale& locale, char decimalSeparator);

// The first step of every registration: the five series emptied, in the
// order C, CO2, CO2 per resource, money, money per resource.
void ResetCharts(const LedgerSeries& series);

// The last step: every point rebuilt from the table's cell texts, read as
// numbers and then as doubles. The CO2 pie from the CO2 totals of the eight
// resources, the money pie from the money totals of the seven priced ones,
// then month by month C, CO2 and money. Every figure is read before the
// first chart changes: a cell that is not a number (CellTextError) leaves
// the charts as they were.
void FillCharts(const LedgerTable& table, const LedgerSeries& series, NumberFormat format);

// The target's line, "目標": a level a month over the bars, empty without a
// target so that the chart paints as it would without the line.
ChartSeries* AddTargetLine(ChartView* chart, const char* name);
// Shows the twelve months' target on the line, or nothing.
void ShowTargetLine(ChartSeries* line, const std::optional<std::array<long double, 12>>& months);

// "1月" to "12月" for the bar positions 0 to 11, with ASCII digits; an
// empty text for any other position.
QString MonthAxisText(int position);

// Names the bar positions 0 to 11 of `chart`'s own bottom axis by month
// and leaves every other label as it is.
AxisLabelHandler MonthAxisLabels(const ChartView* chart);

}  // namespace nuvrel
