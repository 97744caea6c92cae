#include "core/target_months.h"

#include "core/cell_numbers.h"
#include "core/year_comparison.h"
#include "core/year_target.h"

namespace nuvrel {

std::array<bool, 12> EnteredMonths(const LedgerTable& table, NumberFormat format) {
  std::array<bool, 12> entered{};
  for (int month = 1; IsMonth(month); ++month) {
    entered[static_cast<std::size_t>(month - 1)] = MonthEntered(table, month, format);
  }
  return entered;
}

std::array<long double, 12> Co2Months(const LedgerTable& table, NumberFormat format) {
  std::array<long double, 12> months{};
  for (int month = 1; IsMonth(month); ++month) {
    months[static_cast<std::size_t>(month - 1)] = CellDecimal(table, CarbonDioxideColumn, MonthRow(month), format);
  }
  return months;
}

std::array<long double, 12> EnergyCo2Months(const LedgerTable& table, NumberFormat format) {
  std::array<long double, 12> months{};
  for (ResourceKind kind : kResourceKinds) {
    if (!ComparedEnergyOf(kind)) continue;
    const int column = ColumnOf(kind);
    const long double yearQuantity = CellDecimal(table, column, QuantityTotalRow, format);
    if (yearQuantity == 0.0L) continue;
    const long double factor = CellDecimal(table, column, CarbonDioxideTotalRow, format) / yearQuantity;
    for (int month = 1; IsMonth(month); ++month) {
      // A month without use adds nothing, even beside a factor beyond the
      // range.
      const long double quantity = CellDecimal(table, column, MonthRow(month), format);
      if (quantity != 0.0L) months[static_cast<std::size_t>(month - 1)] += quantity * factor;
    }
  }
  return months;
}

std::array<long double, 12> HouseholdMonths(const LikeOurs& like) {
  std::array<long double, 12> months{};
  for (int i = 0; i < kComparedEnergyCount; ++i) {
    const auto energy = static_cast<ComparedEnergy>(i);
    const std::array<long double, 12> even = EvenMonths(like.Kg(energy));
    for (int month = 1; IsMonth(month); ++month) {
      months[static_cast<std::size_t>(month - 1)] +=
          like.MonthKg(month, energy).value_or(even[static_cast<std::size_t>(month - 1)]);
    }
  }
  return months;
}

}  // namespace nuvrel
