#include "ui/widgets/ledger_model.h"

#include <QFont>

#include <algorithm>

namespace nuvrel {

LedgerModel::LedgerModel(LedgerTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {
  m_table.SetChangeListener([this](const CellRange& range) { TableChanged(range); });
}

LedgerModel::~LedgerModel() { m_table.SetChangeListener({}); }

int LedgerModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLedgerRows - 1;
}

int LedgerModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kLedgerColumns - 1;
}

QVariant LedgerModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  if (role == Qt::ToolTipRole || role == Qt::FontRole) {
    const int row = index.row() + 1;
    if (index.column() + 1 != AmountColumn || !IsMonthRow(row)) return {};
    const QString& note = m_moneyNotes[static_cast<std::size_t>(row - 1)];
    if (note.isEmpty()) return {};
    if (role == Qt::ToolTipRole) return note;
    QFont italic;
    italic.setItalic(true);
    return italic;
  }
  if (role != Qt::DisplayRole) return {};
  return QString::fromStdString(m_table.CellText(index.column() + 1, index.row() + 1));
}

QVariant LedgerModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Horizontal) {
    if (section >= columnCount()) return {};
    return QString::fromStdString(m_table.CellText(section + 1, 0));
  }
  if (section >= rowCount()) return {};
  return QString::fromStdString(m_table.CellText(0, section + 1));
}

Qt::ItemFlags LedgerModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never editable
}

void LedgerModel::SetMoneyNotes(const std::array<QString, kLastMonthRow>& notes) {
  if (notes == m_moneyNotes) return;
  m_moneyNotes = notes;
  emit dataChanged(index(kFirstMonthRow - 1, AmountColumn - 1), index(kLastMonthRow - 1, AmountColumn - 1),
                   {Qt::ToolTipRole, Qt::FontRole});
}

void LedgerModel::TableChanged(const CellRange& range) {
  if (range.firstRow == 0) {
    const int first = std::max(range.firstColumn, 1) - 1;
    const int last = range.lastColumn - 1;
    if (last >= first) emit headerDataChanged(Qt::Horizontal, first, last);
  }
  if (range.firstColumn == 0) {
    const int first = std::max(range.firstRow, 1) - 1;
    const int last = range.lastRow - 1;
    if (last >= first) emit headerDataChanged(Qt::Vertical, first, last);
  }
  const int firstRow = std::max(range.firstRow, 1) - 1;
  const int firstColumn = std::max(range.firstColumn, 1) - 1;
  const int lastRow = range.lastRow - 1;
  const int lastColumn = range.lastColumn - 1;
  if (lastRow >= firstRow && lastColumn >= firstColumn) {
    emit dataChanged(index(firstRow, firstColumn), index(lastRow, lastColumn), {Qt::DisplayRole});
  }
}

}  // namespace nuvrel
