#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

#include "core/bills.h"
#include "core/number_text.h"
#include "core/rate_settings.h"

class QCheckBox;
class QLineEdit;

namespace nuvrel {

class LedgerDocument;

// What the slips of a month say was paid, beside the money the ledger
// estimates: per resource an amount (empty: the estimate stands) and
// whether the slip covers the month before as well.
class BillDialog : public QDialog {
  Q_OBJECT

 public:
  // `estimates` is each resource's estimated money as the dialog shows it;
  // `bills` what the month holds already.
  BillDialog(int month, const std::array<QString, kBilledKinds>& estimates, const MonthBills& bills,
             NumberFormat format, const QString& groupSeparator, QWidget* parent = nullptr);

  QLineEdit* AmountField(ResourceKind kind) const { return m_amounts[Index(kind)]; }
  QCheckBox* TwoMonthsBox(ResourceKind kind) const { return m_twoMonths[Index(kind)]; }
  // The bills as entered; valid once the dialog was accepted.
  const MonthBills& Bills() const { return m_bills; }

  // Reads every field; a text that is no amount is told and keeps the
  // dialog open.
  void accept() override;

 private:
  static std::size_t Index(ResourceKind kind) { return static_cast<std::size_t>(ColumnOf(kind) - 1); }

  std::array<QLineEdit*, kBilledKinds> m_amounts{};
  std::array<QCheckBox*, kBilledKinds> m_twoMonths{};
  MonthBills m_bills{};
  NumberFormat m_format;
  QString m_groupSeparator;
};

// Each resource's estimated money in month `month` at the month's own
// rates (those it keeps, or `settings` where it keeps none), as the ledger
// writes money.
std::array<QString, kBilledKinds> EstimatesOf(const LedgerDocument& document, const RateTexts& settings, int month,
                                              NumberFormat format);

// Enters the month's bills as one step of the document's history
// ("3月の請求額"): the month keeps its own rates, and the year is computed
// again. Throws as the calculation does; nothing changes then.
void ApplyBills(LedgerDocument& document, const RateTexts& settings, int month, const MonthBills& bills,
                NumberFormat format);

}  // namespace nuvrel
