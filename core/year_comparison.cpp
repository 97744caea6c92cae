#include "core/year_comparison.h"

#include "core/cell_numbers.h"

namespace nuvrel {

std::optional<long double> ComparedFigure::ChangePercent() const {
  if (past == 0.0L) return std::nullopt;
  return (current - past) / past * 100.0L;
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
  } else if (yearQuantity != 0.0L) {
    figures.co2 = figures.quantity * (yearCo2 / yearQuantity);
  }
  return figures;
}

}  // namespace

YearComparison CompareYears(const LedgerTable& current, const LedgerTable& past, NumberFormat format) {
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
  for (ResourceKind kind : kResourceKinds) {
    const int column = ColumnOf(kind);
    const ResourceFigures now = FiguresOf(current, column, comparison.compared, format);
    const ResourceFigures then = FiguresOf(past, column, comparison.compared, format);
    ResourceComparison& resource = comparison.resources[static_cast<std::size_t>(column - 1)];
    resource.quantity = {now.quantity, then.quantity};
    resource.co2 = {now.co2, then.co2};
    if (wholeYear) {
      resource.money = ComparedFigure{CellDecimal(current, column, AmountTotalRow, format),
                                      CellDecimal(past, column, AmountTotalRow, format)};
    }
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
