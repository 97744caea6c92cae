#include "core/month_order.h"

#include <stdexcept>

namespace nuvrel {
namespace {

// The row at or below `from` whose label belongs at `position`; 0 when none.
int RowLabelled(const LedgerTable& table, int position, int from) {
  for (int row = from; row < kLedgerRows; ++row) {
    if (table.CellText(0, row) == RowLabel(position)) return row;
  }
  return 0;
}

}  // namespace

RowOrder OrderOfRows(const LedgerTable& table) {
  bool inOrder = true;
  for (int position = 1; position < kLedgerRows; ++position) {
    int count = 0;
    for (int row = 1; row < kLedgerRows; ++row) count += table.CellText(0, row) == RowLabel(position) ? 1 : 0;
    // Sixteen labels found once each among sixteen rows: every row has one.
    if (count != 1) return RowOrder::Unknown;
    inOrder = inOrder && table.CellText(0, position) == RowLabel(position);
  }
  return inOrder ? RowOrder::InOrder : RowOrder::OutOfOrder;
}

LedgerTable InMonthOrder(const LedgerTable& table) {
  if (OrderOfRows(table) == RowOrder::Unknown) {
    throw std::invalid_argument("the ledger's row labels do not say where each row belongs");
  }
  LedgerTable ordered(table);
  // The rows above `position` are in place; its own row is further down.
  for (int position = 1; position < kLedgerRows; ++position) {
    ordered.MoveRow(RowLabelled(ordered, position, position), position);
  }
  return ordered;
}

}  // namespace nuvrel
