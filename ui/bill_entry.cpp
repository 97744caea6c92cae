/*
 * Takes the amounts billed for one month and works them into the year. BillDialog shows an
 * estimate, an amount field and a two-month box for each billed resource, and its accept()
 * replaces m_bills only when every filled field can be read. EstimatesOf makes the estimate texts
 * in the array form the dialog takes, and ApplyBills turns a set of bills into one change of the
 * document.
 */
#include "ui/bill_entry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/grouped_number.h"
#include "core/number_entry.h"
#include "core/registration.h"
#include "ui/dialog_answers.h"
#include "ui/ledger_document.h"

namespace nuvrel {
namespace {

// ColumnOf counts from 1 and the name table from 0, hence the subtraction.
QString KindName(ResourceKind kind) {
  return QString::fromUtf8(kResourceNames[static_cast<std::size_t>(ColumnOf(kind) - 1)].shortLabel);
}

}  // namespace

BillDialog::BillDialog(int month, const std::array<QString, kBilledKinds>& estimates, const MonthBills& bills,
                       NumberFormat format, const QString& groupSeparator, QWidget* parent)
    : QDialog(parent), m_bills(bills), m_format(format), m_groupSeparator(groupSeparator) {
  setObjectName(QStringLiteral("BillDialog"));
  setWindowTitle(QStringLiteral("%1月の請求額").arg(month));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("検針票や請求書の金額を入力します。空欄の資源は見込みの金額のままです。"), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("見込み（円）"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("請求額（円）"), this), 0, 2);
  for (std::size_t k = 0; k < m_amounts.size(); ++k) {
    const ResourceKind kind = kResourceKinds[k];
    const int row = static_cast<int>(k) + 1;
    auto* amount = new QLineEdit(this);
    amount->setObjectName(QStringLiteral("BillAmount%1").arg(row));
    const QString caption = QStringLiteral("%1の請求額").arg(KindName(kind));
    amount->setAccessibleName(caption);
    // A resource without a bill keeps an empty field, which accept() reads back as no amount. The
    // text is written in the same number format that accept() reads.
    if (bills[k].amount) amount->setText(QString::fromStdString(FormatQuantity(*bills[k].amount, format)));
    // The mnemonic is the row's number: 1 for electricity to 7 for kerosene.
    auto* label = new QLabel(QStringLiteral("%1(&%2)").arg(KindName(kind)).arg(row), this);
    label->setBuddy(amount);
    auto* estimate = new QLabel(estimates[k], this);
    estimate->setAccessibleName(QStringLiteral("%1の見込み").arg(KindName(kind)));
    auto* twoMonths = new QCheckBox(QStringLiteral("2か月分（前の月と）"), this);
    twoMonths->setObjectName(QStringLiteral("BillTwoMonths%1").arg(row));
    twoMonths->setAccessibleName(twoMonths->text());
    twoMonths->setChecked(bills[k].twoMonths);
    // January's month before belongs to the year closed before it.
    twoMonths->setEnabled(month > 1);
    grid->addWidget(label, row, 0);
    grid->addWidget(estimate, row, 1, Qt::AlignRight);
    grid->addWidget(amount, row, 2);
    grid->addWidget(twoMonths, row, 3);
    m_amounts[k] = amount;
    m_twoMonths[k] = twoMonths;
  }
  layout->addLayout(grid);
  AddAnswers(this, layout, QStringLiteral("OK"), QStringLiteral("キャンセル"));
  m_amounts[0]->setFocus();
}

void BillDialog::accept() {
  // Starting from empty bills means that clearing a field removes the amount it had before.
  MonthBills bills{};
  for (std::size_t k = 0; k < m_amounts.size(); ++k) {
    const std::string text = m_amounts[k]->text().trimmed().toStdString();
    // A disabled box can still be checked if January's bills came in that way, so both are asked.
    // The mark is kept even when the amount is blank.
    bills[k].twoMonths = m_twoMonths[k]->isEnabled() && m_twoMonths[k]->isChecked();
    if (text.empty()) continue;
    // Amounts are read as the quantity fields read theirs: full-width
    // digits and grouping are taken, up to two decimals for sen.
    const QuantityReading reading = ReadQuantityText(text, m_format, m_groupSeparator.toStdString(), 2);
    if (!reading.quantity) {
      QMessageBox box(QMessageBox::Warning, QStringLiteral("請求額を入力できません"),
                      QStringLiteral("「%1」の「%2」は金額として読めません。")
                          .arg(m_amounts[k]->accessibleName(), m_amounts[k]->text()),
                      QMessageBox::NoButton, this);
      box.setInformativeText(QStringLiteral("0 から 999999999.99 までの金額（小数は2桁まで）で入力してください。"));
      QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
      box.setDefaultButton(ok);
      box.setEscapeButton(ok);
      box.exec();
      // The first unreadable field ends the attempt: the dialog stays open, m_bills is unchanged,
      // and the text is selected so that typing replaces it.
      m_amounts[k]->setFocus(Qt::OtherFocusReason);
      m_amounts[k]->selectAll();
      return;
    }
    bills[k].amount = reading.quantity;
  }
  m_bills = bills;
  QDialog::accept();
}

std::array<QString, kBilledKinds> EstimatesOf(const LedgerDocument& document, const RateTexts& settings, int month,
                                              NumberFormat format) {
  std::array<QString, kBilledKinds> estimates;
  const RateTexts& rates = document.Records().RatesOf(month, settings);
  for (std::size_t k = 0; k < estimates.size(); ++k) {
    const long double money = EstimatedMoney(document.Table(), rates, month, kResourceKinds[k], format);
    // A price at the edge of the range estimates no figure; the slip's
    // amount can still be entered beside it.
    estimates[k] = std::isfinite(money) ? QString::fromStdString(FormatDecimal(money, format))
                                        : QString::fromUtf8(kNoFigure);
  }
  return estimates;
}

void ApplyBills(LedgerDocument& document, const RateTexts& settings, int month, const MonthBills& bills,
                NumberFormat format) {
  // The work is done on copies, so the document keeps its old state until Apply, even if a step
  // before it throws.
  LedgerTable year = document.Table();
  MonthRecords records = document.Records();
  // A bill of two months changes the month before as well: both keep the
  // rates they are computed with.
  records.KeepRates(month, settings);
  // January has no earlier month in this year; month − 1 would be 0.
  if (month > 1) records.KeepRates(month - 1, settings);
  EnterBills(year, records, month, bills, format);
  // The recalculation comes after the rates are kept and the bills entered, because it works from
  // the records that both steps have changed.
  RecalculateYear(year, records, settings, format);
  // Table and records are handed over together, so the document does not get new figures without
  // the bills and rates behind them.
  document.Apply(LedgerChange::Registration, QStringLiteral("%1月の請求額").arg(month), year, records);
}

}  // namespace nuvrel
