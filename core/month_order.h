#pragma once

#include "core/ledger_table.h"

namespace nuvrel {

// How the rows of a ledger stand to the months and totals they belong to.
// Everything that reads a ledger goes by position (row 5 is May), so a file
// whose rows another program put in another order would be read wrongly.
enum class RowOrder {
  InOrder,     // every row 1 to 16 carries the label of its position
  OutOfOrder,  // rows 1 to 16 carry the sixteen labels, each once, but not each at its position
  Unknown,     // other labels, or one twice: nothing says where a row belongs
};

RowOrder OrderOfRows(const LedgerTable& table);

// The table with every row 1 to 16 at the position its label names, each
// with all its texts and source bytes; row 0 stays. A table in order comes
// back as it is. Throws std::invalid_argument when the order is Unknown.
LedgerTable InMonthOrder(const LedgerTable& table);

}  // namespace nuvrel
