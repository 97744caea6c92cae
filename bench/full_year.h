#pragma once

#include "core/registration.h"

namespace nuvrel {

// A year in which every month has used every resource, so that every cell
// holds a realistic text: labels, integers, decimals, totals.
inline LedgerTable FullYear(const RateSettings& rates = {}) {
  LedgerTable table;
  table.FillInitial();
  for (int month = 1; month <= 12; ++month) {
    MonthQuantities q;
    for (int k = 0; k < kResourceCount; ++k) q[static_cast<std::size_t>(k)] = 97 * month + 13 * k + 5;
    RegisterMonth(table, rates, MonthRow(month), q, NumberFormat{});
  }
  RecalculateTotals(table, rates, NumberFormat{});
  return table;
}

}  // namespace nuvrel
