#include "core/ledger_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace nuvrel {
namespace {

std::vector<std::string> RowTexts(const LedgerTable& table, int row) {
  std::vector<std::string> texts;
  for (int column = 0; column < kLedgerColumns; ++column) texts.push_back(table.CellText(column, row));
  return texts;
}

TEST(LedgerTable, StartsWithEveryCellEmpty) {
  LedgerTable table;
  for (int row = 0; row < kLedgerRows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) EXPECT_EQ(table.CellText(column, row), "");
  }
}

TEST(LedgerTable, InitialFillWritesZerosAndLabels) {
  LedgerTable table;
  table.SetCellText(0, 0, "x");
  table.FillInitial();
  EXPECT_EQ(RowTexts(table, 0),
            (std::vector<std::string>{"", "電力(kwh)", "上水道(m3)", "都市ガス(m3)", "LPガス(m3)",
                                      "ガソリン(L)", "軽油(L)", "灯油(L)", "ゴミ(45L袋)", "C計(kg)",
                                      "CO2計(kg)", "金額(円)"}));
  const char* labels[] = {"１月", "２月", "３月",  "４月",   "５月",   "６月", "７月",  "８月",
                          "９月", "１０月", "１１月", "１２月", "計", "C計", "CO2計", "金額"};
  for (int row = 1; row < kLedgerRows; ++row) {
    EXPECT_EQ(table.CellText(0, row), labels[row - 1]);
    for (int column = 1; column < kLedgerColumns; ++column) EXPECT_EQ(table.CellText(column, row), "0");
  }
}

TEST(LedgerTable, ResetKeepsLabelsAndEmptiesTheCorner) {
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(0, 0, " ");
  table.SetCellText(0, 3, "my label");
  table.SetCellText(5, 0, "my heading");
  for (int row = 1; row < kLedgerRows; ++row) {
    for (int column = 1; column < kLedgerColumns; ++column) table.SetCellText(column, row, "12.5");
  }
  table.ResetValues();
  EXPECT_EQ(table.CellText(0, 0), "");
  EXPECT_EQ(table.CellText(0, 3), "my label");
  EXPECT_EQ(table.CellText(5, 0), "my heading");
  for (int row = 1; row < kLedgerRows; ++row) {
    for (int column = 1; column < kLedgerColumns; ++column) EXPECT_EQ(table.CellText(column, row), "0");
  }
}

TEST(LedgerTable, MovingTheTotalRowShiftsTheMonthsDown) {
  LedgerTable table;
  table.FillInitial();
  for (int row = 1; row < kLedgerRows; ++row) table.SetCellText(1, row, std::to_string(row));
  std::vector<CellRange> changes;
  table.SetChangeListener([&](const CellRange& range) { changes.push_back(range); });

  table.MoveRow(13, 5);
  EXPECT_EQ(table.CellText(0, 5), "計");
  EXPECT_EQ(table.CellText(1, 5), "13");
  for (int row = 6; row <= 13; ++row) EXPECT_EQ(table.CellText(1, row), std::to_string(row - 1));
  EXPECT_EQ(table.CellText(0, 13), "１２月");
  EXPECT_EQ(table.CellText(1, 4), "4");
  EXPECT_EQ(table.CellText(1, 14), "14");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (CellRange{0, 5, 11, 13}));

  table.MoveRow(5, 13);  // and back down
  for (int row = 1; row < kLedgerRows; ++row) EXPECT_EQ(table.CellText(1, row), std::to_string(row));
}

TEST(LedgerTable, ReportsChangedCellsOnly) {
  LedgerTable table;
  std::vector<CellRange> changes;
  table.SetChangeListener([&](const CellRange& range) { changes.push_back(range); });
  table.SetCellText(3, 7, "1");
  table.SetCellText(3, 7, "1");  // same text: nothing changed
  table.ResetValues();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], (CellRange{3, 7, 3, 7}));
  EXPECT_EQ(changes[1], (CellRange{0, 0, 11, 16}));
}

TEST(LedgerTable, RejectsPositionsOutsideTheTable) {
  LedgerTable table;
  EXPECT_THROW(table.CellText(12, 0), std::out_of_range);
  EXPECT_THROW(table.CellText(0, 17), std::out_of_range);
  EXPECT_THROW(table.SetCellText(-1, 0, "x"), std::out_of_range);
  EXPECT_THROW(table.MoveRow(0, 3), std::out_of_range);
  EXPECT_THROW(table.MoveRow(3, 17), std::out_of_range);
}

// A cell keeps the bytes it was read from exactly as long as it keeps the
// text it was read as, wherever its row moves.
TEST(LedgerTable, SourceBytesLastAsLongAsTheTextAndMoveWithTheRow) {
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(0, 2, "F?vrier", "F\xE9vrier");
  table.SetCellText(3, 2, "1", "1");
  table.SetCellText(4, 2, "2", "2");
  table.SetCellText(5, 2, "0", "0");
  table.SetCellText(3, 2, "1");  // the same text: unchanged
  table.SetCellText(4, 2, "5");  // a new text
  table.MoveRow(2, 6);
  EXPECT_EQ(table.CellSource(0, 6), "F\xE9vrier");
  EXPECT_EQ(table.CellSource(3, 6), "1");
  EXPECT_EQ(table.CellSource(4, 6), "");
  EXPECT_EQ(table.CellSource(0, 2), "");
  table.ResetValues();
  EXPECT_EQ(table.CellSource(5, 6), "0") << "reset to the same text";
  EXPECT_EQ(table.CellSource(3, 6), "") << "reset to another text";
  table.WriteLabels();
  EXPECT_EQ(table.CellSource(0, 6), "") << "a label written over it";
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// A computation works on a copy and hands the result over whole: the copy
// must not tell the view about its own changes, and the hand-over must tell
// it once, about every changed cell and nothing else.
TEST(LedgerTable, CopiesWorkUnwatchedAndAreTakenOverWhole) {
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(3, 4, "1", "1");
  std::vector<CellRange> reported;
  table.SetChangeListener([&](const CellRange& range) { reported.push_back(range); });

  LedgerTable copy = table;
  EXPECT_TRUE(copy.HasSameCells(table));
  EXPECT_EQ(copy.CellSource(3, 4), "1");
  copy.SetCellText(2, 5, "7");
  copy.SetCellText(9, 12, "8");
  EXPECT_TRUE(reported.empty());
  EXPECT_FALSE(copy.HasSameCells(table));

  table.ReplaceCells(copy);
  ASSERT_EQ(reported.size(), 1U);
  EXPECT_EQ(reported[0], (CellRange{2, 5, 9, 12}));
  EXPECT_TRUE(table.HasSameCells(copy));
  EXPECT_EQ(table.CellText(9, 12), "8");

  table.ReplaceCells(copy);  // nothing changed: nothing to tell
  EXPECT_EQ(reported.size(), 1U);

  // Same texts, other source bytes: not the same cells, for a save would
  // write other bytes.
  LedgerTable resourced = table;
  resourced.SetCellText(3, 4, "1", "\x31");
  resourced.SetCellText(3, 5, "0", "0x");
  EXPECT_FALSE(resourced.HasSameCells(table));
}

}  // namespace
}  // namespace nuvrel
