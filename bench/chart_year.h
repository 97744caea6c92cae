#pragma once

// A household's year for the charts: plausible monthly quantities run
// through the ledger, and the charts filled from the ledger's cells the way
// the window fills them.

#include <QString>

#include "core/number_text.h"
#include "core/registration.h"
#include "ui/chart/chart_series.h"
#include "ui/chart/chart_view.h"
#include "ui/chart/ledger_charts.h"

namespace nuvrel {

// Electricity, water, city gas, LP gas, petrol, diesel, kerosene, bags:
// heating in winter, air conditioning and driving in summer.
inline constexpr MonthQuantities kHouseholdMonths[12] = {
    {480, 22, 55, 0, 45, 0, 90, 6}, {450, 20, 52, 0, 40, 0, 80, 5}, {400, 21, 45, 0, 50, 0, 50, 6},
    {350, 22, 35, 0, 55, 0, 20, 6}, {300, 23, 25, 0, 60, 0, 0, 7},  {320, 25, 18, 0, 50, 0, 0, 7},
    {420, 28, 15, 0, 65, 0, 0, 8},  {480, 30, 14, 0, 80, 0, 0, 8},  {380, 26, 17, 0, 55, 0, 0, 7},
    {320, 23, 25, 0, 50, 0, 10, 6}, {360, 21, 38, 0, 45, 0, 40, 6}, {450, 22, 50, 0, 48, 0, 80, 8},
};

inline LedgerTable LedgerOf(const MonthQuantities (&months)[12]) {
  LedgerTable table;
  table.FillInitial();
  const RateSettings rates;
  for (int m = 1; m <= 12; ++m) RegisterMonth(table, rates, MonthRow(m), months[m - 1], NumberFormat{});
  RecalculateTotals(table, rates, NumberFormat{});
  return table;
}

inline double CellValue(const LedgerTable& table, int column, int row) {
  return static_cast<double>(ParseDecimal(table.CellText(column, row), NumberFormat{}));
}

inline void FillCharts(const LedgerSeries& s, const LedgerTable& table) {
  for (ChartSeries* series : {s.Series1, s.Series2, s.Series3, s.BarSeries1, s.PieSeries1}) series->Clear();
  for (int c = 1; c <= 8; ++c) {
    s.Series3->SetTitle(QString::fromUtf8(kShortLabels[static_cast<std::size_t>(c - 1)].data()));
    s.Series3->Add(CellValue(table, c, CarbonDioxideTotalRow), s.Series3->Title());
  }
  for (int c = 1; c <= 7; ++c) {
    s.PieSeries1->SetTitle(QString::fromUtf8(kShortLabels[static_cast<std::size_t>(c - 1)].data()));
    s.PieSeries1->Add(CellValue(table, c, AmountTotalRow), s.PieSeries1->Title());
  }
  for (int m = 1; m <= 12; ++m) {
    s.Series1->Add(CellValue(table, CarbonColumn, m), QString());
    s.Series2->Add(CellValue(table, CarbonDioxideColumn, m), QString());
    s.BarSeries1->Add(CellValue(table, AmountColumn, m), QString());
  }
}

// "1月" to "12月" on the chart's own bottom axis, as the window labels it.
inline AxisLabelHandler MonthLabels(const ChartView* chart) {
  return [chart](const ChartAxis& axis, const ChartSeries*, int index, QString& text) {
    if (index < 0 || axis.chart != chart || axis.position != AxisPosition::Bottom) return;
    if (index < 12) text = QString::number(index + 1) + QStringLiteral("月");
  };
}

}  // namespace nuvrel
