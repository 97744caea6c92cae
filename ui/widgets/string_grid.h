#pragma once

#include <QTableView>

#include <functional>

#include "core/ledger_table.h"
#include "ui/widgets/grid_header.h"

namespace nuvrel {

class LedgerModel;

// The row labels. They move nothing: every reader of the ledger goes by
// position, so the months stay in their order. A click on a label ("3月")
// selects its row, as a click on a cell does; pressing a label and
// releasing over another row only tells that a drag was tried.
class RowHeader : public GridHeader {
  Q_OBJECT

 public:
  explicit RowHeader(QWidget* parent = nullptr);

 signals:
  void rowDragAttempted();
  // A label was pressed and released on the same row (1 to 16).
  void rowClicked(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int m_pressed = -1;
};

// The ledger grid: a read-only view of the table with whole-row selection.
// Its rows stay where the table has them; a row dragged by its header cell
// moves nothing and is only announced (rowDragAttempted), so that the user
// can be told why.
//
// Every change of the current row the user makes (mouse press, drag across
// rows, arrow keys, Page Up/Down, Home/End) first asks the selection
// handler about the cell that is to become current; the row changes only
// when the handler returns normally: it refuses a cell by throwing, and
// the failure is reported as any other. Positions here are table
// positions: rows 1 to 16, columns 1 to 11.
//
// Copy (Ctrl+C) puts the selected rows on the clipboard with the column
// headings, for a spreadsheet. Select All (Ctrl+A) selects every row but
// leaves the current row where it is, so the handler is not asked (it would
// load each row in turn); the next change of the current row selects that
// row alone again. The window's menus offer both; the grid answers the keys
// itself where no action took them.
class StringGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kDefaultColumnWidth = 66;
  static constexpr int kRowHeight = 14;

  using SelectCellHandler = std::function<void(int column, int row)>;

  StringGrid(LedgerTable& table, QWidget* parent = nullptr);

  void SetSelectCellHandler(SelectCellHandler handler) { m_selectCell = std::move(handler); }
  const SelectCellHandler& CellSelectHandler() const { return m_selectCell; }

  // Makes the cell current (and its row selected) once the handler has
  // returned. A failure of the handler leaves the current cell as it was
  // and passes on to the caller.
  void SelectCell(int column, int row);
  int CurrentRow() const;
  int CurrentColumn() const;
  void ScrollToCurrentRow();

  // Width of a table column, 0 being the label column.
  void SetColumnWidth(int tableColumn, int width);
  int ColumnWidth(int tableColumn) const;

  LedgerModel* Model() const { return m_model; }

  // The selected rows, top to bottom, with the column headings: as
  // tab-separated text and as an HTML table. Nothing selected copies
  // nothing.
  void CopySelection();
  // Every row selected; the current cell stays.
  void SelectAllRows();

 signals:
  // A row label was dragged onto another row; nothing moved.
  void rowDragAttempted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A user's selection: a failure is reported here, where Qt called us.
  bool SelectByUser(int column, int row);
  int RowUnder(int y) const;
  int ColumnUnder(int x) const;
  int VisibleRows() const;

  LedgerTable& m_table;
  LedgerModel* m_model;
  SelectCellHandler m_selectCell;
  // The left button went down on a cell and selects the rows it passes.
  bool m_selecting = false;
};

}  // namespace nuvrel
