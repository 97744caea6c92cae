#include "ui/ledger/bill_entry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/grouped_number.h"
#include "core/number_entry.h"
#include "core/registration.h"
#include "ui/dialogs/dialog_answers.h"
#include "model/year_model.h"

namespace nuvrel {
namespace {

QString KindName(ResourceKind kind) {
  return QString::fromUtf8(kResourceNames[static_cast<std::size_t>(ColumnOf(kind) - 1)].shortLabel);
}

}  // namespace

BillDialog::BillDialog(int month, const std::array<BillEstimate, kBilledKinds>& estimates, const MonthBills& bills,
                       NumberFormat format, const QString& groupSeparator, QWidget* parent)
    : QDialog(parent), m_bills(bills), m_format(format), m_groupSeparator(groupSeparator) {
  setObjectName(QStringLiteral("BillDialog"));
  setWindowTitle(QStringLiteral("%1月の請求額").arg(month));
  auto* layout = new QVBoxLayout(this);
  setAccessibleName(windowTitle());
  // Japanese has no spaces to wrap at, and a wrapped label breaks inside a
  // word: each sentence has a line of its own, and the dialog is as wide as
  // the longest.
  auto* text = new QLabel(QStringLiteral("検針票や請求書の金額を入力します。\n"
                                         "空欄の資源は見込みの金額のままです。\n"
                                         "2か月分の検針票の見込みは、前の月と合わせた2か月分です。"),
                          this);
  text->setWordWrap(false);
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
    if (bills[k].amount) amount->setText(QString::fromStdString(FormatQuantity(*bills[k].amount, format)));
    // The mnemonic is the row's number: 1 for electricity to 7 for kerosene.
    auto* label = new QLabel(QStringLiteral("%1(&%2)").arg(KindName(kind)).arg(row), this);
    label->setBuddy(amount);
    auto* estimate = new QLabel(this);
    estimate->setObjectName(QStringLiteral("BillEstimate%1").arg(row));
    estimate->setAccessibleName(QStringLiteral("%1の見込み").arg(KindName(kind)));
    auto* twoMonths = new QCheckBox(QStringLiteral("2か月分（前の月と）"), this);
    twoMonths->setObjectName(QStringLiteral("BillTwoMonths%1").arg(row));
    twoMonths->setAccessibleName(twoMonths->text());
    twoMonths->setChecked(bills[k].twoMonths);
    // January's month before belongs to the year closed before it.
    twoMonths->setEnabled(month > 1);
    // The estimate is that of the slip as ticked: a slip of two months
    // carries two base charges.
    const auto showEstimate = [estimate, twoMonths, shown = estimates[k]] {
      estimate->setText(twoMonths->isEnabled() && twoMonths->isChecked() ? shown.twoMonths : shown.oneMonth);
    };
    showEstimate();
    connect(twoMonths, &QCheckBox::toggled, this, showEstimate);
    grid->addWidget(label, row, 0);
    grid->addWidget(estimate, row, 1, Qt::AlignRight);
    grid->addWidget(amount, row, 2);
    grid->addWidget(twoMonths, row, 3);
    m_amounts[k] = amount;
    m_twoMonths[k] = twoMonths;
    m_estimates[k] = estimate;
  }
  layout->addLayout(grid);
  AddAnswers(this, layout, QStringLiteral("OK"), QStringLiteral("キャンセル"));
  m_amounts[0]->setFocus();
}

QString BillDialog::ShownEstimate(ResourceKind kind) const { return m_estimates[Index(kind)]->text(); }

void BillDialog::accept() {
  MonthBills bills{};
  for (std::size_t k = 0; k < m_amounts.size(); ++k) {
    const std::string text = m_amounts[k]->text().trimmed().toStdString();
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
      m_amounts[k]->setFocus(Qt::OtherFocusReason);
      m_amounts[k]->selectAll();
      return;
    }
    bills[k].amount = reading.quantity;
  }
  m_bills = bills;
  QDialog::accept();
}

std::array<QString, kLastMonthRow> MoneyNotesOf(const MonthRecords& records, NumberFormat format) {
  std::array<QString, kLastMonthRow> notes;
  for (int month = 1; IsMonth(month); ++month) {
    const MonthRecord& record = records.Month(month);
    QString& note = notes[static_cast<std::size_t>(month - 1)];
    if (record.keepsStoredFigures) {
      note = QStringLiteral("係数と単価の記録がないため、保存されている金額のままです");
      continue;
    }
    const bool billed = std::any_of(record.billed.begin(), record.billed.end(),
                                    [](const BilledAmount& bill) { return !bill.amount.empty(); });
    if (billed) {
      note = QStringLiteral("請求額（%1円）を含みます")
                 .arg(QString::fromStdString(BilledSumText(record, format)));
    }
  }
  return notes;
}

bool ConfirmSharedQuantities(QWidget* parent, int month, const std::vector<SharedQuantity>& overwritten) {
  if (overwritten.empty()) return true;
  QStringList lines;
  for (const SharedQuantity& shared : overwritten) {
    const ResourceNames& names = kResourceNames[static_cast<std::size_t>(ColumnOf(shared.kind) - 1)];
    const QString unit = QString::fromUtf8(names.unit);
    lines << QStringLiteral("%1: %2月 %3 → %4 %7、%5月 %6 → %8 %7")
                 .arg(KindName(shared.kind))
                 .arg(month - 1)
                 .arg(QString::fromStdString(shared.earlierBefore), QString::fromStdString(shared.earlierAfter))
                 .arg(month)
                 .arg(QString::fromStdString(shared.laterBefore), unit, QString::fromStdString(shared.laterAfter));
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("2か月分の請求額"),
                  QStringLiteral("%1月の検針票を2か月分として前の月と分けると、%2月に登録してある数量が変わります。")
                      .arg(month)
                      .arg(month - 1),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("SharedQuantityQuestion"));
  box.setInformativeText(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n分けてよろしいですか？"));
  QPushButton* share = box.addButton(QStringLiteral("分ける"), QMessageBox::YesRole);
  QPushButton* stop = box.addButton(QStringLiteral("やめる"), QMessageBox::NoRole);
  // A figure typed from its own slip is worth more than a keystroke: Enter
  // and Escape keep it.
  box.setDefaultButton(stop);
  box.setEscapeButton(stop);
  box.exec();
  return box.clickedButton() == share;
}

std::array<BillEstimate, kBilledKinds> EstimatesOf(const YearModel& model, int month) {
  std::array<BillEstimate, kBilledKinds> estimates;
  const NumberFormat format = model.Format();
  const auto money = [&](const LedgerTable& table, int of, ResourceKind kind) {
    return EstimatedMoney(table, model.Records().RatesOf(of, model.Rates()), of, kind, format);
  };
  // A price at the edge of the range estimates no figure; the slip's
  // amount can still be entered beside it.
  const auto text = [&](long double value) {
    return std::isfinite(value) ? QString::fromStdString(FormatDecimal(value, format)) : QString::fromUtf8(kNoFigure);
  };
  for (std::size_t k = 0; k < estimates.size(); ++k) {
    const ResourceKind kind = kResourceKinds[k];
    const bool shared = month > 1 && model.Records().Month(month).Billed(kind).sharedWith == month - 1;
    // Each estimate is of the slip as entering it would leave the months,
    // entered on copies as the model enters it: a month already sharing
    // its slip with the month before keeps its half alone as a slip of one
    // month, and counts the whole slip again as one of two.
    const auto entered = [&](bool twoMonths) {
      MonthBills bills{};
      bills[k].twoMonths = twoMonths;
      LedgerTable table = model.Table();
      MonthRecords records = model.Records();
      EnterBills(table, records, month, bills, format);
      const long double own = money(table, month, kind);
      return twoMonths ? money(table, month - 1, kind) + own : own;
    };
    estimates[k].oneMonth = text(shared ? entered(false) : money(model.Table(), month, kind));
    if (month <= 1) {
      estimates[k].twoMonths = estimates[k].oneMonth;
      continue;
    }
    try {
      estimates[k].twoMonths = text(entered(true));
    } catch (const ConversionError&) {
      // A quantity no slip can share (more decimals than its kind takes,
      // from a file another program wrote) has no estimate of two months;
      // entering the slip names it.
      estimates[k].twoMonths = QString::fromUtf8(kNoFigure);
    }
  }
  return estimates;
}

}  // namespace nuvrel
