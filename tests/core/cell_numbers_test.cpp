// Ledger cells read as numbers: what a file can bring into a quantity cell,
// and that a cell which holds no number names itself.

#include "core/cell_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/errors.h"

namespace nuvrel {
namespace {

TEST(CellQuantity, ReadsNumbersAndRefusesBlankCellsAsMissingOnes) {
  const struct {
    const char* what;
    int column;
    std::string text;
    std::optional<std::int64_t> hundredths;  // none: the cell is no number
  } cases[] = {
      {"a whole quantity", 1, "300", 30000},
      {"blanks before it", 1, " 7", 700},
      {"a decimal where the kind takes one", 2, "10.95", 1095},
      {"a decimal where it takes none", 1, "10.5", std::nullopt},
      {"letters", 3, "x", std::nullopt},
      {"a missing cell", 4, "", std::nullopt},
      {"an empty field as the file reads it", 4, " ", std::nullopt},
      {"blanks only", 5, "   ", std::nullopt},
      {"an ideographic space only", 6, "\xE3\x80\x80", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LedgerTable table;
    table.FillInitial();
    table.SetCellText(c.column, 1, c.text);
    if (c.hundredths) {
      EXPECT_EQ(CellQuantity(table, c.column, 1, NumberFormat{}).Hundredths(), *c.hundredths);
      continue;
    }
    try {
      CellQuantity(table, c.column, 1, NumberFormat{});
      ADD_FAILURE() << "read as a number";
    } catch (const CellTextError& error) {
      EXPECT_EQ(error.column(), c.column);
      EXPECT_EQ(error.row(), 1);
      EXPECT_EQ(error.text(), c.text);
    }
  }
}

}  // namespace
}  // namespace nuvrel
