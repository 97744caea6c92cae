#pragma once

#include <cstdint>

#include "core/ledger_table.h"
#include "core/number_text.h"

namespace nuvrel {

// A cell's text read as a number. A text that is not one throws
// CellTextError, which names the cell and its text.
long double CellDecimal(const LedgerTable& table, int column, int row, NumberFormat format);
std::int32_t CellInteger(const LedgerTable& table, int column, int row);

}  // namespace nuvrel
