/*
 * Keeps the ledger's cells as texts and tells one listener which block of them changed. Access to
 * a single cell goes through At, which checks the position first. The setters, the reset and the
 * labels write with Assign, which compares texts and reports nothing itself; its callers then make
 * one Changed call for the whole step, so a fill of many cells does not send a message for each.
 * MoveRow and ReplaceCells change the rows directly and report their own block.
 */
#include "core/ledger_table.h"

#include <algorithm>
#include <stdexcept>

namespace nuvrel {
namespace {

constexpr std::array<std::string_view, kLedgerRows - 1> kRowLabels = {
    "１月", "２月", "３月", "４月", "５月", "６月", "７月", "８月",
    "９月", "１０月", "１１月", "１２月", "計", "C計", "CO2計", "金額",
};

// The headings of the three total columns after the resources.
constexpr std::array<std::string_view, 3> kTotalHeadings = {"C計(kg)", "CO2計(kg)", "金額(円)"};
static_assert(kResourceCount + static_cast<int>(kTotalHeadings.size()) == kLedgerColumns - 1);

// Past the eight resources the index starts again: column 9 gives at = 8 and so kTotalHeadings[0],
// "C計(kg)". The column must be 1 to 11, since 0 would wrap around to a huge index.
std::string_view HeadingOf(int column) {
  const auto at = static_cast<std::size_t>(column - 1);
  return column <= kResourceCount ? kResourceNames[at].heading : kTotalHeadings[at - kResourceNames.size()];
}

void CheckPosition(int column, int row) {
  if (column < 0 || column >= kLedgerColumns || row < 0 || row >= kLedgerRows) {
    throw std::out_of_range("ledger cell outside the table");
  }
}

}  // namespace

std::string_view RowLabel(int row) {
  if (row < 1 || row >= kLedgerRows) throw std::out_of_range("only rows 1 to 16 have a label");
  return kRowLabels[static_cast<std::size_t>(row - 1)];
}

const LedgerTable::Cell& LedgerTable::At(int column, int row) const {
  CheckPosition(column, row);
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

LedgerTable::Cell& LedgerTable::At(int column, int row) {
  CheckPosition(column, row);
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

const std::string& LedgerTable::CellText(int column, int row) const { return At(column, row).text; }

const std::string& LedgerTable::CellSource(int column, int row) const { return At(column, row).source; }

bool LedgerTable::Assign(int column, int row, std::string_view text) {
  Cell& cell = At(column, row);
  // Returning here leaves the source alone, so writing the same text again keeps the bytes the
  // cell was read from.
  if (cell.text == text) return false;
  cell.text.assign(text);
  cell.source.clear();
  return true;
}

void LedgerTable::SetCellText(int column, int row, std::string_view text) {
  if (Assign(column, row, text)) Changed({column, row, column, row});
}

void LedgerTable::SetCellText(int column, int row, std::string_view text, std::string_view source) {
  const bool changed = Assign(column, row, text);
  // Has to follow Assign, which clears the source of a changed text. It runs for an equal text
  // too, so new bytes then replace the old ones without a call to the listener.
  At(column, row).source.assign(source);
  if (changed) Changed({column, row, column, row});
}

void LedgerTable::ResetValues() {
  for (int row = 1; row < kLedgerRows; ++row) {
    // Through a string object: GCC 12 at -O3 misreads the overlap of a
    // one-character literal assigned here.
    static const std::string zero = "0";
    for (int column = 1; column < kLedgerColumns; ++column) Assign(column, row, zero);
  }
  Assign(0, 0, "");
  // Names the whole table, even where the cells already held these values.
  Changed({0, 0, kLedgerColumns - 1, kLedgerRows - 1});
}

void LedgerTable::WriteLabels() {
  for (int row = 1; row < kLedgerRows; ++row) Assign(0, row, RowLabel(row));
  for (int column = 1; column < kLedgerColumns; ++column) {
    Assign(column, 0, HeadingOf(column));
  }
  Changed({0, 0, kLedgerColumns - 1, kLedgerRows - 1});
}

void LedgerTable::FillInitial() {
  ResetValues();
  WriteLabels();
}

void LedgerTable::MoveRow(int from, int to) {
  if (from < 1 || from >= kLedgerRows || to < 1 || to >= kLedgerRows) {
    throw std::out_of_range("only rows 1 to 16 move");
  }
  if (from == to) return;
  auto first = m_rows.begin() + from;
  auto last = m_rows.begin() + to;
  // Moving 2 to 5 turns that block left by one, so rows 3, 4 and 5 become 2, 3 and 4. Moving 5 to
  // 2 turns it right, and rows 2, 3 and 4 become 3, 4 and 5.
  if (from < to) {
    std::rotate(first, first + 1, last + 1);
  } else {
    std::rotate(last, first, first + 1);
  }
  Changed({0, std::min(from, to), kLedgerColumns - 1, std::max(from, to)});
}

void LedgerTable::ReplaceCells(const LedgerTable& other) {
  // Starts inside out, so that the first differing cell sets all four bounds. Differences at
  // column 3, row 5 and at column 7, row 2 give {3, 2, 7, 5}; a lastRow still at -1 means no text
  // differed.
  CellRange changed{kLedgerColumns, kLedgerRows, -1, -1};
  for (int row = 0; row < kLedgerRows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) {
      if (At(column, row).text == other.At(column, row).text) continue;
      changed.firstColumn = std::min(changed.firstColumn, column);
      changed.firstRow = std::min(changed.firstRow, row);
      changed.lastColumn = std::max(changed.lastColumn, column);
      changed.lastRow = std::max(changed.lastRow, row);
    }
  }
  // Copied only after the comparison, which needs the old texts, and also when no text differed,
  // since the source bytes may.
  m_rows = other.m_rows;
  if (changed.lastRow >= 0) Changed(changed);
}

bool LedgerTable::HasSameCells(const LedgerTable& other) const { return m_rows == other.m_rows; }

void LedgerTable::SetChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

void LedgerTable::Changed(const CellRange& range) {
  if (m_listener) m_listener(range);
}

}  // namespace nuvrel
