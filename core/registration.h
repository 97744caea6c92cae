#pragma once

#include <array>
#include <cstdint>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "core/rate_settings.h"

namespace nuvrel {

using MonthQuantities = std::array<std::int32_t, kResourceCount>;

// Writes the month row's quantities, then its carbon, cost and CO2, reading
// the rates as it goes. A failure stops at the failing step; what was
// written before it stays. Rates and cells are read, and results written,
// in `format`. Throws ConversionError or RangeError.
void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format);

// Rewrites the four total rows and the three annual figures from the twelve
// month rows; every running total passes through its cell text, in `format`.
void RecalculateTotals(LedgerTable& table, const RateTexts& rates, NumberFormat format);

}  // namespace nuvrel
