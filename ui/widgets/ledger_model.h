#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>

#include "core/ledger_table.h"

namespace nuvrel {

// Shows the one ledger table without copying it: row 0 and column 0 of the
// table are the view's headers, so model cell (r, c) is table cell
// (c + 1, r + 1).
class LedgerModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LedgerModel(LedgerTable& table, QObject* parent = nullptr);
  ~LedgerModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Each month's note on its money cell, empty for none: a month whose
  // money holds a billed amount says so in the cell's tooltip and shows it
  // in italics.
  void SetMoneyNotes(const std::array<QString, kLastMonthRow>& notes);

 private:
  void TableChanged(const CellRange& range);

  LedgerTable& m_table;
  std::array<QString, kLastMonthRow> m_moneyNotes;
};

}  // namespace nuvrel
