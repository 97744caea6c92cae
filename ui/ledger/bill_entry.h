#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "core/bills.h"
#include "core/number_text.h"
#include "core/rate_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace nuvrel {

class YearModel;

// A resource's estimated money beside its slip, as the ledger writes
// money: for the month's own slip, and for a slip of two months (the
// month before and the month, each half at its own rates and with its own
// base charge, as entering such a slip computes them).
struct BillEstimate {
  QString oneMonth;
  QString twoMonths;
};

// What the slips of a month say was paid, beside the money the ledger
// estimates: per resource an amount (empty: the estimate stands) and
// whether the slip covers the month before as well. The estimate shown
// follows that tick.
class BillDialog : public QDialog {
  Q_OBJECT

 public:
  // `estimates` is each resource's estimated money; `bills` what the month
  // holds already.
  BillDialog(int month, const std::array<BillEstimate, kBilledKinds>& estimates, const MonthBills& bills,
             NumberFormat format, const QString& groupSeparator, QWidget* parent = nullptr);

  QLineEdit* AmountField(ResourceKind kind) const { return m_amounts[Index(kind)]; }
  QCheckBox* TwoMonthsBox(ResourceKind kind) const { return m_twoMonths[Index(kind)]; }
  // The estimate shown for the resource.
  QString ShownEstimate(ResourceKind kind) const;
  // The bills as entered; valid once the dialog was accepted.
  const MonthBills& Bills() const { return m_bills; }

  // Reads every field; a text that is no amount is told and keeps the
  // dialog open.
  void accept() override;

 private:
  static std::size_t Index(ResourceKind kind) { return static_cast<std::size_t>(ColumnOf(kind) - 1); }

  std::array<QLineEdit*, kBilledKinds> m_amounts{};
  std::array<QCheckBox*, kBilledKinds> m_twoMonths{};
  std::array<QLabel*, kBilledKinds> m_estimates{};
  MonthBills m_bills{};
  NumberFormat m_format;
  QString m_groupSeparator;
};

// The note on each month's money in the grid: what a bill it holds was,
// or that its figures stand as stored, its rates not recorded; empty for
// the rest.
std::array<QString, kLastMonthRow> MoneyNotesOf(const MonthRecords& records, NumberFormat format);

// Asks before a bill of two months writes over the quantity the month
// before holds of its own, saying what becomes of each month; true to go
// on. Nothing is asked, and true returned, when nothing would be written
// over.
bool ConfirmSharedQuantities(QWidget* parent, int month, const std::vector<SharedQuantity>& overwritten);

// Each resource's estimated money in month `month` at the month's own
// rates (those it keeps, or the rates in force where it keeps none), and
// for a slip of two months the money of both halves that entering it would
// leave in the month before and the month.
std::array<BillEstimate, kBilledKinds> EstimatesOf(const YearModel& model, int month);

}  // namespace nuvrel
