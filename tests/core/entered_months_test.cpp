// Which months a household has entered: where the next start opens, and
// which months a change of rate would price again.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/entered_months.h"

namespace nuvrel {
namespace {

struct Cell {
  int column;
  int month;
  const char* text;
};

struct EnteredCase {
  const char* what;
  std::vector<Cell> cells;      // over a fresh table of "0"
  std::vector<int> keptStored;  // months that keep their stored figures
  std::optional<int> toFill;
  int first;                    // a rate changed from this month on
  std::vector<int> repriced;
};

const std::vector<EnteredCase> kCases = {
    {"nothing entered", {}, {}, 1, 1, {}},
    {"January to June", {{1, 1, "300"}, {1, 2, "290"}, {1, 3, "280"}, {1, 4, "250"}, {1, 5, "240"}, {1, 6, "260"}},
     {}, 7, 6, {6}},
    {"a price from the month to fill prices nothing entered", {{1, 5, "240"}, {1, 6, "260"}}, {}, 7, 7, {}},
    {"a month skipped stays skipped: the next is after the last", {{1, 1, "300"}, {1, 2, "290"}, {3, 5, "12.5"}},
     {}, 6, 1, {1, 2, 5}},
    {"only bags count too", {{8, 3, "4"}}, {}, 4, 1, {3}},
    {"December entered leaves nothing to fill", {{2, 12, "20"}}, {}, std::nullopt, 1, {12}},
    {"an empty cell is nothing entered", {{1, 4, ""}}, {}, 1, 1, {}},
    {"a month keeping its stored figures is not priced again", {{1, 2, "290"}, {1, 3, "280"}}, {2}, 4, 1, {3}},
    {"the whole year", {{1, 1, "1"}, {1, 12, "1"}}, {}, std::nullopt, 1, {1, 12}},
};

class EnteredMonths : public ::testing::TestWithParam<EnteredCase> {};

TEST_P(EnteredMonths, GiveTheMonthToFillAndTheMonthsRepriced) {
  const EnteredCase& c = GetParam();
  LedgerTable table;
  table.FillInitial();
  for (const Cell& cell : c.cells) table.SetCellText(cell.column, MonthRow(cell.month), cell.text);
  MonthRecords records;
  for (int month : c.keptStored) records.Month(month).keepsStoredFigures = true;
  EXPECT_EQ(MonthToFill(table), c.toFill);
  EXPECT_EQ(MonthsRepriced(table, records, c.first), c.repriced);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnteredMonths, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

}  // namespace
}  // namespace nuvrel
