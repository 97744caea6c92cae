#pragma once

// A household's year for the charts: plausible monthly quantities run
// through the ledger, from whose cells the ledger's charts fill themselves
// as on the window.

#include "core/registration.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"
#include "ui/ledger/ledger_charts.h"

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

// The ledger's charts emptied and refilled from the table, as a
// registration does.
inline void RefillCharts(const LedgerSeries& series, const LedgerTable& table) {
  ResetCharts(series);
  FillCharts(table, series, NumberFormat{});
}

}  // namespace nuvrel
