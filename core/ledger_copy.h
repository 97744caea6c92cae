#pragma once

#include <span>
#include <string>

#include "core/ledger_table.h"

namespace nuvrel {

// Rows of the ledger as a spreadsheet takes them from the clipboard: first
// the column headings (with an empty field over the row labels), then each
// row as its label and its cells, in the order of `rows` (table rows 1 to
// 16). Cell texts go as the table holds them, so a quantity pastes as the
// number it is.

// Tab-separated, "\n" between lines and none after the last. A text
// holding a tab, a line break or a leading double quote goes in double
// quotes with its own quotes doubled, as spreadsheets read such a field.
std::string LedgerRowsAsText(const LedgerTable& table, std::span<const int> rows);

// The same cells as an HTML table, for a paste that keeps them as cells.
std::string LedgerRowsAsHtml(const LedgerTable& table, std::span<const int> rows);

}  // namespace nuvrel
