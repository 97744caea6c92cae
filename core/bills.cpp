#include "core/bills.h"

#include <cmath>

#include "core/cell_numbers.h"
#include "core/figure_range_error.h"
#include "core/grouped_number.h"

namespace nuvrel {
namespace {

constexpr ResourceKind BilledKind(std::size_t index) { return kResourceKinds[index]; }

Quantity CellOf(const LedgerTable& table, ResourceKind kind, int month, NumberFormat format) {
  return CellQuantity(table, ColumnOf(kind), MonthRow(month), format);
}

// An amount the records hold, in hundredths. One of 1E16 yen or more is
// no bill a slip carries (the entry takes 999999999.99 at most) and has no
// count of hundredths: it is named as beyond the range.
Quantity AmountOf(const BilledAmount& bill, int month, ResourceKind kind, NumberFormat format) {
  const long double value = ParseDecimal(bill.amount, format);
  if (!(std::fabs(value) < 1E16L)) {
    throw FigureRangeError({FigureRangeError::Source::Bill, 0, month, ColumnOf(kind), 0}, bill.amount);
  }
  return Quantity::FromHundredths(static_cast<std::int64_t>(value * 100.0L + (value < 0 ? -0.5L : 0.5L)));
}

// A bill shared with another month is taken apart: its other half goes.
void Unshare(MonthRecords& records, int month, ResourceKind kind) {
  BilledAmount& bill = records.Month(month).Billed(kind);
  if (bill.sharedWith != 0) {
    BilledAmount& other = records.Month(bill.sharedWith).Billed(kind);
    if (other.sharedWith == month) other = {};
  }
  bill = {};
}

}  // namespace

std::pair<Quantity, Quantity> SplitInTwo(Quantity total, std::int64_t step) {
  const std::int64_t units = total.Hundredths() / step;
  const std::int64_t rest = total.Hundredths() % step;  // never for a total in whole steps
  const std::int64_t later = units / 2;
  return {Quantity::FromHundredths((units - later) * step + rest), Quantity::FromHundredths(later * step)};
}

std::pair<Quantity, Quantity> SplitQuantity(Quantity total, ResourceKind kind) {
  return SplitInTwo(total, QuantityPlaces(kind) == 0 ? 100 : 1);
}

std::pair<Quantity, Quantity> SplitAmount(Quantity amount) { return SplitInTwo(amount, amount.IsWhole() ? 100 : 1); }

MonthBills BillsOf(const MonthRecords& records, int month, NumberFormat format) {
  MonthBills bills{};
  for (std::size_t k = 0; k < bills.size(); ++k) {
    const ResourceKind kind = BilledKind(k);
    const BilledAmount& bill = records.Month(month).Billed(kind);
    BillEntry& entry = bills[k];
    entry.twoMonths = month > 1 && bill.sharedWith == month - 1;
    if (bill.amount.empty()) continue;
    Quantity amount = AmountOf(bill, month, kind, format);
    if (entry.twoMonths) {
      const BilledAmount& before = records.Month(month - 1).Billed(kind);
      if (!before.amount.empty()) amount = amount + AmountOf(before, month - 1, kind, format);
    }
    entry.amount = amount;
  }
  return bills;
}

void EnterBills(LedgerTable& table, MonthRecords& records, int month, const MonthBills& bills,
                NumberFormat format) {
  for (std::size_t k = 0; k < bills.size(); ++k) {
    const ResourceKind kind = BilledKind(k);
    const BillEntry& entry = bills[k];
    const int before = month - 1;
    const bool wasShared = before >= 1 && records.Month(month).Billed(kind).sharedWith == before;
    const bool twoMonths = entry.twoMonths && before >= 1;
    // The month's quantity is the whole bill's when it is entered again.
    Quantity quantity = CellOf(table, kind, month, format);
    if (wasShared && twoMonths) quantity = quantity + CellOf(table, kind, before, format);
    Unshare(records, month, kind);
    if (!twoMonths) {
      if (entry.amount) records.Month(month).Billed(kind).amount = FormatQuantity(*entry.amount, format);
      continue;
    }
    Unshare(records, before, kind);
    const auto [first, second] = SplitQuantity(quantity, kind);
    table.SetCellText(ColumnOf(kind), MonthRow(before), FormatQuantity(first, format));
    table.SetCellText(ColumnOf(kind), MonthRow(month), FormatQuantity(second, format));
    BilledAmount earlier{{}, month};
    BilledAmount later{{}, before};
    if (entry.amount) {
      const auto [firstAmount, secondAmount] = SplitAmount(*entry.amount);
      earlier.amount = FormatQuantity(firstAmount, format);
      later.amount = FormatQuantity(secondAmount, format);
    }
    records.Month(before).Billed(kind) = earlier;
    records.Month(month).Billed(kind) = later;
  }
}

std::vector<SharedQuantity> QuantitiesOverwritten(const LedgerTable& table, const MonthRecords& records, int month,
                                                  const MonthBills& bills, NumberFormat format) {
  std::vector<SharedQuantity> overwritten;
  if (month <= 1) return overwritten;
  LedgerTable after = table;
  MonthRecords afterRecords = records;
  EnterBills(after, afterRecords, month, bills, format);
  for (std::size_t k = 0; k < bills.size(); ++k) {
    const ResourceKind kind = BilledKind(k);
    const bool wasShared = records.Month(month).Billed(kind).sharedWith == month - 1;
    const int column = ColumnOf(kind);
    const std::string& earlier = table.CellText(column, MonthRow(month - 1));
    if (!bills[k].twoMonths || wasShared || earlier.empty() || IsZeroText(earlier)) continue;
    overwritten.push_back({kind, earlier, after.CellText(column, MonthRow(month - 1)),
                           table.CellText(column, MonthRow(month)), after.CellText(column, MonthRow(month))});
  }
  return overwritten;
}

long double EstimatedMoney(const LedgerTable& table, const RateTexts& rates, int month, ResourceKind kind,
                           NumberFormat format) {
  const long double quantity = CellDecimal(table, ColumnOf(kind), MonthRow(month), format);
  long double money = quantity * RateValue(rates, RateGroup::UnitPrice, kind, format);
  if (quantity != 0.0L) money += RateValue(rates, RateGroup::BaseCharge, kind, format);
  return money;
}

std::string BilledNote(const MonthRecords& records) {
  std::string months;
  for (int month = 1; IsMonth(month); ++month) {
    std::string kinds;
    for (std::size_t k = 0; k < kBilledKinds; ++k) {
      if (records.Month(month).billed[k].amount.empty()) continue;
      if (!kinds.empty()) kinds += "・";
      kinds += kResourceNames[k].shortLabel;
    }
    if (kinds.empty()) continue;
    if (!months.empty()) months += "、";
    months += std::to_string(month) + "月（" + kinds + "）";
  }
  return months.empty() ? months : "請求額を含む月: " + months;
}

long double BilledSum(const MonthRecord& record, NumberFormat format) {
  long double sum = 0.0L;
  for (const BilledAmount& bill : record.billed) {
    if (!bill.amount.empty()) sum += ParseDecimal(bill.amount, format);
  }
  return sum;
}

std::string BilledSumText(const MonthRecord& record, NumberFormat format) {
  long double sum = 0.0L;
  try {
    sum = BilledSum(record, format);
  } catch (const ConversionError&) {
    return std::string(kNoFigure);
  }
  return std::isfinite(sum) ? FormatDecimal(sum, format) : std::string(kNoFigure);
}

}  // namespace nuvrel
