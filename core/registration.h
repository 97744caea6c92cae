#pragma once

#include <array>
#include <cstdint>

#include "core/ledger_table.h"
#include "core/rate_settings.h"

namespace nuvrel {

using MonthQuantities = std::array<std::int32_t, kResourceCount>;

// Writes the month row's quantities, then its carbon, cost and CO2, reading
// the rates as it goes. A failure stops at the failing step; what was
// written before it stays. Throws ConversionError or RangeError.
void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities);

// Rewrites the four total rows and the three annual figures from the twelve
// month rows; every running total passes through its cell text.
void RecalculateTotals(LedgerTable& table, const RateTexts& rates);

}  // namespace nuvrel
