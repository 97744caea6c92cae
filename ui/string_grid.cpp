/*
 * Shows the ledger table as a read-only grid whose rows can be rearranged by dragging their
 * labels. The header turns a press and a release into one move request in view rows; the grid
 * hands it to the table, then puts the selection back on the row it was on. View row r is table
 * row r + 1, and table column 0 is drawn as the vertical header, so view column c is table column
 * c + 1.
 */
#include "ui/string_grid.h"

#include <utility>

#include <QMouseEvent>

#include "ui/guard.h"
#include "ui/ledger_model.h"

namespace nuvrel {

RowHeader::RowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
}

void RowHeader::mousePressEvent(QMouseEvent* event) {
  // A press with another button, or below the last label where no section is found, stores -1, and
  // the release then does nothing.
  m_pressed = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
  if (m_pressed >= 0) viewport()->setCursor(Qt::DragMoveCursor);
}

// The base class never sees the move, so a drag cannot resize sections or select on its way.
void RowHeader::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void RowHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (m_pressed < 0 || event->button() != Qt::LeftButton) return;
  viewport()->unsetCursor();
  const int target = logicalIndexAt(event->position().toPoint());
  // The pressed row is cleared before the signal goes out, so the header is already idle while the
  // move runs.
  const int from = std::exchange(m_pressed, -1);
  if (target >= 0 && target != from) emit rowMoveRequested(from, target);
}

StringGrid::StringGrid(LedgerTable& table, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(new LedgerModel(table, this)) {
  setVerticalHeader(new RowHeader(this));
  setModel(m_model);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab moves on to the next control

  QHeaderView* columns = horizontalHeader();
  columns->setMinimumSectionSize(0);
  columns->setDefaultSectionSize(kDefaultColumnWidth);
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setSectionsMovable(false);
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setFixedHeight(kRowHeight);

  // The cast holds because the constructor has just installed a RowHeader; keep that call ahead of
  // this one.
  auto* rows = static_cast<RowHeader*>(verticalHeader());
  // Without this the style's own minimum could make the rows taller than kRowHeight.
  rows->setMinimumSectionSize(0);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setFixedWidth(kDefaultColumnWidth);
  connect(rows, &RowHeader::rowMoveRequested, this, &StringGrid::MoveRow);
}

void StringGrid::SetColumnWidth(int tableColumn, int width) {
  if (tableColumn == 0) {
    verticalHeader()->setFixedWidth(width);
  } else {
    setColumnWidth(tableColumn - 1, width);
  }
}

int StringGrid::ColumnWidth(int tableColumn) const {
  return tableColumn == 0 ? verticalHeader()->width() : columnWidth(tableColumn - 1);
}

void StringGrid::MoveRow(int from, int to) {
  const QModelIndex current = currentIndex();
  if (!RunGuarded([&] { m_table.MoveRow(from + 1, to + 1); })) return;
  // The current row follows the row it was on.
  if (current.isValid()) {
    int row = current.row();
    // The rows between the two ends shift by one. Moving 1 to 3 turns row 1 into 3, and rows 2 and
    // 3 into 1 and 2; moving 3 to 1 turns rows 1 and 2 into 2 and 3.
    if (row == from) {
      row = to;
    } else if (from < to && row > from && row <= to) {
      --row;
    } else if (to < from && row >= to && row < from) {
      ++row;
    }
    if (row != current.row()) {
      selectionModel()->setCurrentIndex(m_model->index(row, current.column()),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  }
}

}  // namespace nuvrel
