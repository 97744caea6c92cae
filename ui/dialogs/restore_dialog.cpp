/*
 * Lists earlier ledgers in a table and lets one readable row be chosen. The constructor fills the
 * table in the order of the vector, so a row number is also an index into the caller's list.
 * Chosen() is the single test of whether a row may be restored; the button's state and the double
 * click both go through it. The selection signal keeps the button in step, with one direct call
 * for the starting state.
 */
#include "ui/dialogs/restore_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "chart/chart_format.h"

namespace nuvrel {
namespace {

// Totals read with grouping and the locale's signs, as the charts show
// them; a text that is no plain number stays as it is. The digits are
// grouped where they stand, so a total longer than a double holds keeps
// every one of them.
QString Grouped(const QString& text) {
  // Captures the sign, the integer digits and the fraction: "-1234.50" gives "-", "1234" and "50".
  // The pattern is anchored, so a plus sign, an exponent or a stray space makes the text fall
  // through unchanged.
  static const QRegularExpression kPlain(
      QRegularExpression::anchoredPattern(QStringLiteral("(-?)([0-9]+)(?:\\.([0-9]+))?")));
  const QRegularExpressionMatch match = kPlain.match(text);
  if (!match.hasMatch()) return text;
  const QLocale locale = QLocale::system();
  // A system set to show no grouping gets an empty separator.
  const QString group =
      locale.numberOptions().testFlag(QLocale::OmitGroupSeparator) ? QString() : locale.groupSeparator();
  QString shown = match.capturedView(1).isEmpty() ? QString() : locale.negativeSign();
  shown += GroupIntegerDigits(match.capturedView(2), group);
  // The fraction is copied digit for digit, so trailing zeros stay.
  if (match.hasCaptured(3)) shown += locale.decimalPoint() + match.captured(3);
  return shown;
}

}  // namespace

RestoreDialog::RestoreDialog(const std::vector<EarlierLedger>& ledgers, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("RestoreDialog"));
  setWindowTitle(QString::fromUtf8(kTitle));
  auto* layout = new QVBoxLayout(this);
  auto* caption = new QLabel(QStringLiteral("戻す台帳を選んでください。いまの台帳は先に保存され、戻したあとも Ctrl+Z で元に戻せます。"), this);
  caption->setWordWrap(true);
  layout->addWidget(caption);

  m_list = new QTableWidget(int(ledgers.size()), 4, this);
  m_list->setObjectName(QStringLiteral("EarlierLedgers"));
  m_list->setAccessibleName(QStringLiteral("以前の台帳"));
  caption->setBuddy(m_list);
  m_list->setHorizontalHeaderLabels(
      {QStringLiteral("日時"), QStringLiteral("CO2計(kg)"), QStringLiteral("金額(円)"), QStringLiteral("状態")});
  m_list->verticalHeader()->hide();
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the buttons instead of walking through the cells.
  m_list->setTabKeyNavigation(false);
  for (int row = 0; row < int(ledgers.size()); ++row) {
    const EarlierLedger& ledger = ledgers[std::size_t(row)];
    // A damaged ledger keeps its time but shows no totals, whatever its fields hold.
    const QString cells[] = {ledger.when, ledger.damaged ? QString() : Grouped(ledger.co2),
                             ledger.damaged ? QString() : Grouped(ledger.money),
                             ledger.damaged ? QStringLiteral("破損（読めません）") : QString()};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (column == 1 || column == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A damaged ledger is shown but cannot be chosen.
      if (ledger.damaged) item->setFlags(Qt::NoItemFlags);
      // The table takes ownership of the item.
      m_list->setItem(row, column, item);
    }
  }
  // Needs the filled cells, since the widths come from their contents.
  m_list->resizeColumnsToContents();
  m_list->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(m_list);

  auto* buttons = new QDialogButtonBox(this);
  m_restore = buttons->addButton(QStringLiteral("戻す"), QDialogButtonBox::AcceptRole);
  m_restore->setAccessibleName(m_restore->text());
  QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setAccessibleName(cancel->text());
  m_restore->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QTableWidget::itemSelectionChanged, this, &RestoreDialog::UpdateButton);
  // accept() does not pass through the button, so its disabled state would not stop a double
  // click; the row is tested here as well.
  connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] {
    if (Chosen() >= 0) accept();
  });

  // Starts on the first readable ledger. If all are damaged or the list is empty, nothing is
  // selected.
  for (int row = 0; row < m_list->rowCount(); ++row) {
    if (!ledgers[std::size_t(row)].damaged) {
      m_list->selectRow(row);
      break;
    }
  }
  // Without a selection no signal has come, and the button would still be enabled as it was
  // created.
  UpdateButton();
  m_list->setFocus();
  resize(520, 360);
}

// Gives -1 for no selection and for a disabled row. One row at most can be selected, so the first
// selected item tells the row, and its column 0 speaks for the whole row because the cells share
// their flags.
int RestoreDialog::Chosen() const {
  const QList<QTableWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return -1;
  const int row = selected.front()->row();
  return (m_list->item(row, 0)->flags() & Qt::ItemIsEnabled) ? row : -1;
}

void RestoreDialog::UpdateButton() { m_restore->setEnabled(Chosen() >= 0); }

}  // namespace nuvrel
