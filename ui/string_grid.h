#pragma once

#include <QHeaderView>
#include <QTableView>

#include "core/ledger_table.h"

namespace nuvrel {

class LedgerModel;

// The row labels. Pressing a label and releasing over another row asks for
// the row to move there; it never selects anything.
class RowHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit RowHeader(QWidget* parent = nullptr);

 signals:
  void rowMoveRequested(int from, int to);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int m_pressed = -1;
};

// The ledger grid: a read-only view of the table with whole-row selection.
// A row dragged by its header cell moves its texts in the table, so view
// rows always match table rows.
class StringGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kDefaultColumnWidth = 66;
  static constexpr int kRowHeight = 14;

  StringGrid(LedgerTable& table, QWidget* parent = nullptr);

  // Width of a table column, 0 being the label column.
  void SetColumnWidth(int tableColumn, int width);
  int ColumnWidth(int tableColumn) const;

  LedgerModel* Model() const { return m_model; }

 private:
  void MoveRow(int from, int to);

  LedgerTable& m_table;
  LedgerModel* m_model;
};

}  // namespace nuvrel
