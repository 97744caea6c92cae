#include "core/year_comparison.h"

#include <algorithm>
#include <cmath>

#include "core/cell_numbers.h"
#include "core/registration.h"

namespace nuvrel {

std::optional<long double> ComparedFigure::ChangePercent() const {
  if (past == 0.0L) return std::nullopt;
  const long double percent = (current - past) / past * 100.0L;
  if (!std::isfinite(percent)) return std::nullopt;
  return percent;
}

std::optional<ComparedFigure> ResourceComparison::Money() const {
  if (!currentMoney || !pastMoney) return std::nullopt;
  return ComparedFigure{*currentMoney, *pastMoney};
}

int YearComparison::ComparedMonthCount() const {
  int count = 0;
  for (bool month : compared) count += month ? 1 : 0;
  return count;
}

bool MonthEntered(const LedgerTable& table, int month, NumberFormat format) {
  for (ResourceKind kind : kResourceKinds) {
    if (CellDecimal(table, ColumnOf(kind), MonthRow(month), format) != 0.0L) return true;
  }
  return false;
}

namespace {

// A resource's quantity over the compared months, and its CO2 by the
// year's own factor.
struct ResourceFigures {
  long double quantity = 0.0L;
  long double co2 = 0.0L;
};

ResourceFigures FiguresOf(const LedgerTable& table, int column, const std::array<bool, 12>& compared,
                          NumberFormat format) {
  ResourceFigures figures;
  for (int month = 1; IsMonth(month); ++month) {
    if (compared[static_cast<std::size_t>(month - 1)]) {
      figures.quantity += CellDecimal(table, column, MonthRow(month), format);
    }
  }
  const long double yearQuantity = CellDecimal(table, column, QuantityTotalRow, format);
  const long double yearCo2 = CellDecimal(table, column, CarbonDioxideTotalRow, format);
  if (figures.quantity == yearQuantity) {
    figures.co2 = yearCo2;  // the stored figure itself, to the last digit
  } else if (yearQuantity != 0.0L && figures.quantity != 0.0L) {
    // Nothing used is no CO2, whatever factor a year at the edge of the
    // range gives.
    figures.co2 = figures.quantity * (yearCo2 / yearQuantity);
  }
  return figures;
}

// Rates for the months a sum leaves out: the ledger's totals read every
// month's rates, though a month whose cells are blank adds nothing.
class NoRates final : public RateTexts {
 public:
  std::string Text(int /*number*/) const override { return "0"; }
  void SetText(int /*number*/, std::string /*text*/) override {}
};

// A resource whose money in a month is the same whatever the month's rates:
// none used, a bill entered, or no price to pay (refuse bags).
bool MoneyNeedsNoRates(const LedgerTable& table, const MonthRecord& record, int month, ResourceKind kind) {
  if (IsZeroText(table.CellText(ColumnOf(kind), MonthRow(month)))) return true;
  if (IsBilledKind(kind) && !record.Billed(kind).amount.empty()) return true;
  return RateNumber(RateGroup::UnitPrice, kind) == 0 && RateNumber(RateGroup::BaseCharge, kind) == 0;
}

struct YearMoney {
  std::array<std::optional<long double>, kResourceCount> resources{};
  std::array<bool, 12> unpriced{};
};

// Each resource's money over the compared months. The ledger's totals do
// the counting, over a copy whose other months are blank (a blank month
// adds nothing, bill or none), so that a month is counted to the last digit
// as in the ledger's own yearly row.
YearMoney MoneyOf(const LedgerTable& table, const YearRates& rates, const std::array<bool, 12>& compared,
                  NumberFormat format) {
  YearMoney money;
  const bool wholeYear = std::all_of(compared.begin(), compared.end(), [](bool month) { return month; });
  if (wholeYear) {
    // The ledger's own figures, whatever rates made them.
    for (ResourceKind kind : kResourceKinds) {
      money.resources[static_cast<std::size_t>(ColumnOf(kind) - 1)] =
          CellDecimal(table, ColumnOf(kind), AmountTotalRow, format);
    }
    return money;
  }
  const MonthRecords none;
  const MonthRecords& records = rates.records != nullptr ? *rates.records : none;
  LedgerTable counted = table;
  MonthRecords priced;
  std::array<bool, kResourceCount> known{};
  known.fill(true);
  for (int month = 1; IsMonth(month); ++month) {
    const auto index = static_cast<std::size_t>(month - 1);
    if (!compared[index]) {
      for (int column = 1; column <= AmountColumn; ++column) counted.SetCellText(column, MonthRow(month), "");
      continue;
    }
    priced.Month(month) = records.Month(month);
    if (rates.settings != nullptr) priced.KeepRates(month, *rates.settings);
    if (priced.Month(month).rates) continue;
    for (ResourceKind kind : kResourceKinds) {
      if (MoneyNeedsNoRates(table, priced.Month(month), month, kind)) continue;
      known[static_cast<std::size_t>(ColumnOf(kind) - 1)] = false;
      money.unpriced[index] = true;
    }
  }
  RecalculateTotals(counted, priced, NoRates(), format);
  for (ResourceKind kind : kResourceKinds) {
    const auto index = static_cast<std::size_t>(ColumnOf(kind) - 1);
    if (known[index]) money.resources[index] = CellDecimal(counted, ColumnOf(kind), AmountTotalRow, format);
  }
  return money;
}

}  // namespace

YearComparison CompareYears(const LedgerTable& current, const YearRates& currentRates, const LedgerTable& past,
                            const YearRates& pastRates, NumberFormat format) {
  YearComparison comparison;
  long double pastCarbon = 0.0L;
  for (int month = 1; IsMonth(month); ++month) {
    const auto index = static_cast<std::size_t>(month - 1);
    comparison.compared[index] = MonthEntered(current, month, format);
    comparison.co2PerMonth[index] = {CellDecimal(current, CarbonDioxideColumn, MonthRow(month), format),
                                     CellDecimal(past, CarbonDioxideColumn, MonthRow(month), format)};
    comparison.moneyPerMonth[index] = {CellDecimal(current, AmountColumn, MonthRow(month), format),
                                       CellDecimal(past, AmountColumn, MonthRow(month), format)};
    if (comparison.compared[index]) {
      pastCarbon += CellDecimal(past, CarbonColumn, MonthRow(month), format);
      comparison.money.past += comparison.moneyPerMonth[index].past;
    }
  }
  const bool wholeYear = comparison.ComparedMonthCount() == 12;
  // A month this year has no entry for has no use, so no money either (no
  // base charge is paid without use): this year's own yearly figures are
  // its figures over the compared months, exactly as the ledger shows them.
  comparison.co2.current = CellDecimal(current, CarbonDioxideColumn, CarbonDioxideTotalRow, format);
  comparison.money.current = CellDecimal(current, AmountColumn, AmountTotalRow, format);
  if (wholeYear) {
    comparison.co2.past = CellDecimal(past, CarbonDioxideColumn, CarbonDioxideTotalRow, format);
    comparison.money.past = CellDecimal(past, AmountColumn, AmountTotalRow, format);
  } else {
    // As the ledger makes its yearly CO2: from the carbon, once.
    comparison.co2.past = pastCarbon * CarbonDioxideFactor;
  }
  const YearMoney moneyNow = MoneyOf(current, currentRates, comparison.compared, format);
  const YearMoney moneyThen = MoneyOf(past, pastRates, comparison.compared, format);
  comparison.currentUnpriced = moneyNow.unpriced;
  comparison.pastUnpriced = moneyThen.unpriced;
  for (ResourceKind kind : kResourceKinds) {
    const int column = ColumnOf(kind);
    const auto index = static_cast<std::size_t>(column - 1);
    const ResourceFigures now = FiguresOf(current, column, comparison.compared, format);
    const ResourceFigures then = FiguresOf(past, column, comparison.compared, format);
    ResourceComparison& resource = comparison.resources[index];
    resource.quantity = {now.quantity, then.quantity};
    resource.co2 = {now.co2, then.co2};
    resource.currentMoney = moneyNow.resources[index];
    resource.pastMoney = moneyThen.resources[index];
  }
  return comparison;
}

std::string ComparedMonthsText(const std::array<bool, 12>& compared) {
  std::string text;
  int month = 1;
  while (IsMonth(month)) {
    if (!compared[static_cast<std::size_t>(month - 1)]) {
      ++month;
      continue;
    }
    int last = month;
    while (IsMonth(last + 1) && compared[static_cast<std::size_t>(last)]) ++last;
    if (!text.empty()) text += "・";
    text += std::to_string(month);
    // Two months in a row read better as a pair than as a range.
    if (last == month + 1) {
      text += "・" + std::to_string(last);
    } else if (last > month) {
      text += "〜" + std::to_string(last);
    }
    month = last + 1;
  }
  return text.empty() ? text : text + "月";
}

}  // namespace nuvrel
