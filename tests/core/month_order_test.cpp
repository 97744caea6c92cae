// Whether a ledger's rows stand in month order, and putting them back.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/month_order.h"

namespace nuvrel {
namespace {

// A fresh table whose rows carry their own position in column 1, and a
// source byte string in column 2, so that a row can be followed wherever
// it goes.
LedgerTable MarkedTable() {
  // Only rows below the headings are marked; row 0 and the labels in column 0 stay as FillInitial
  // wrote them, and rows are recognised by those labels.
  LedgerTable table;
  table.FillInitial();
  for (int row = 1; row < kLedgerRows; ++row) {
    table.SetCellText(1, row, std::to_string(row));
    table.SetCellText(2, row, "s" + std::to_string(row), "b" + std::to_string(row));
  }
  return table;
}

// A case expecting Unknown also expects InMonthOrder to throw.
struct OrderCase {
  const char* what;
  std::function<void(LedgerTable&)> arrange;
  RowOrder order;
};

// Labels must match exactly and each must occur once. Unknown takes precedence over OutOfOrder, so
// a table with moved rows and one bad label is still Unknown.
const std::vector<OrderCase> kCases = {
    {"as written", [](LedgerTable&) {}, RowOrder::InOrder},
    {"May and June swapped", [](LedgerTable& t) { t.MoveRow(5, 6); }, RowOrder::OutOfOrder},
    {"the quantity total among the months", [](LedgerTable& t) { t.MoveRow(13, 5); }, RowOrder::OutOfOrder},
    {"the money total first", [](LedgerTable& t) { t.MoveRow(16, 1); }, RowOrder::OutOfOrder},
    {"every row upside down",
     [](LedgerTable& t) {
       // Each pass takes the current last row and puts it at the next place from the top, so rows
       // 1, 2, 3 would become 3, 1, 2 and then 3, 2, 1.
       for (int row = 1; row < kLedgerRows; ++row) t.MoveRow(kLedgerRows - 1, row);
     },
     RowOrder::OutOfOrder},
    {"half-width month labels", [](LedgerTable& t) { t.SetCellText(0, 1, "1月"); }, RowOrder::Unknown},
    {"an unknown label, rows otherwise moved",
     [](LedgerTable& t) {
       t.MoveRow(2, 9);
       t.SetCellText(0, 16, "合計");
     },
     RowOrder::Unknown},
    {"May twice, no June", [](LedgerTable& t) { t.SetCellText(0, 6, "５月"); }, RowOrder::Unknown},
    {"May twice after a move", [](LedgerTable& t) {
       // The move puts June in row 3, so the new label there gives May twice and leaves no June.
       t.MoveRow(6, 3);
       t.SetCellText(0, 3, "５月");
     },
     RowOrder::Unknown},
    {"a label with a blank", [](LedgerTable& t) { t.SetCellText(0, 12, "１２月 "); }, RowOrder::Unknown},
    {"only the corner and headings differ", [](LedgerTable& t) { t.SetCellText(0, 0, "x"); }, RowOrder::InOrder},
};

TEST(MonthOrder, TellsTheOrderAndPutsEveryRowAtItsLabel) {
  for (const OrderCase& c : kCases) {
    LedgerTable table = MarkedTable();
    c.arrange(table);
    EXPECT_EQ(OrderOfRows(table), c.order) << c.what;
    if (c.order == RowOrder::Unknown) {
      EXPECT_THROW(InMonthOrder(table), std::invalid_argument) << c.what;
      // There is no ordered table to look at after a throw.
      continue;
    }
    const LedgerTable ordered = InMonthOrder(table);
    EXPECT_EQ(OrderOfRows(ordered), RowOrder::InOrder) << c.what;
    EXPECT_EQ(ordered.CellText(0, 0), table.CellText(0, 0)) << c.what;
    for (int row = 1; row < kLedgerRows; ++row) {
      // The marks were written in month order, so mark and row number agree again only if the row
      // went back to its label's place.
      EXPECT_EQ(ordered.CellText(1, row), std::to_string(row)) << c.what << " row " << row;
      // The source differs from the cell's text, which shows that it travels with the row too.
      EXPECT_EQ(ordered.CellSource(2, row), "b" + std::to_string(row)) << c.what << " row " << row;
    }
    // Rows already in order must come back with the same cells, including a changed corner.
    if (c.order == RowOrder::InOrder) {
      EXPECT_TRUE(ordered.HasSameCells(table)) << c.what;
    }
  }
}

}  // namespace
}  // namespace nuvrel
