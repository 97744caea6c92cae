#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/ledger_layout.h"

namespace nuvrel {

// The label row `row` (1 to 16) carries in a fresh table: "１月" to
// "１２月", then "計", "C計", "CO2計" and "金額". Throws std::out_of_range
// for any other row.
std::string_view RowLabel(int row);

// A block of cells that changed, inclusive on both ends.
struct CellRange {
  int firstColumn;
  int firstRow;
  int lastColumn;
  int lastRow;
  bool operator==(const CellRange&) const = default;
};

// The ledger: 17 rows by 12 columns of cell texts, the only store of the
// year's quantities and results. Every value lives here as text.
class LedgerTable {
 public:
  using ChangeListener = std::function<void(const CellRange&)>;

  LedgerTable() = default;
  // A copy takes every cell, texts and source bytes, but not the listener:
  // a computation works on a copy that no view watches, and its result is
  // taken over whole with ReplaceCells.
  LedgerTable(const LedgerTable& other) : m_rows(other.m_rows) {}
  LedgerTable& operator=(const LedgerTable&) = delete;

  // Cells are named column first; positions outside the table throw
  // std::out_of_range.
  const std::string& CellText(int column, int row) const;
  void SetCellText(int column, int row, std::string_view text);

  // A cell read from a file keeps the bytes it was read from, so that
  // writing it back unchanged loses nothing its text cannot express (bytes
  // of another encoding, say). Any change of its text drops them; moving
  // its row takes them along. Empty when the cell has none.
  void SetCellText(int column, int row, std::string_view text, std::string_view source);
  const std::string& CellSource(int column, int row) const;

  // Every value cell becomes "0" and the corner cell empty; labels stay.
  void ResetValues();
  // Row labels of rows 1 to 16, then the headings of columns 1 to 11.
  void WriteLabels();
  // The start-up fill: every value cell "0", the corner empty, the labels.
  void FillInitial();
  // Moves a whole row with all its texts from one position to another among
  // rows 1 to 16; the rows between shift by one.
  void MoveRow(int from, int to);

  // Takes over every cell of `other`, texts and source bytes, and tells the
  // listener once about the block of cells whose text changed.
  void ReplaceCells(const LedgerTable& other);
  // True when every cell has the same text and the same source bytes.
  bool HasSameCells(const LedgerTable& other) const;

  // One listener (the grid view) learns of every change after it happened.
  void SetChangeListener(ChangeListener listener);

 private:
  struct Cell {
    std::string text;
    std::string source;
    bool operator==(const Cell&) const = default;
  };

  Cell& At(int column, int row);
  const Cell& At(int column, int row) const;
  // Sets a text without telling the listener; false when it was the same.
  bool Assign(int column, int row, std::string_view text);
  void Changed(const CellRange& range);

  std::array<std::array<Cell, kLedgerColumns>, kLedgerRows> m_rows;
  ChangeListener m_listener;
};

}  // namespace nuvrel
