#pragma once

#include <cstdint>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "core/quantity.h"

namespace nuvrel {

// A cell's text read as a number. A text that is not one throws
// CellTextError, which names the cell and its text.
long double CellDecimal(const LedgerTable& table, int column, int row, NumberFormat format);
// A quantity cell (columns 1 to 8) as its field shows it: any integer
// ParseInteger reads, or a quantity with as many decimals as the column's
// kind takes, written in `format`. An empty cell, or one of blanks only
// (what the ledger file's empty field gives), is no number.
Quantity CellQuantity(const LedgerTable& table, int column, int row, NumberFormat format);

}  // namespace nuvrel
