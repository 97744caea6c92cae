#include "core/registration.h"

#include <cmath>
#include <stdexcept>

#include "core/number_text.h"

namespace nuvrel {
namespace {

long double Checked(long double value) {
  if (!std::isfinite(value)) throw RangeError("result beyond the extended range");
  return value;
}

long double CellValue(const LedgerTable& table, int column, int row) {
  return ParseDecimal(table.CellText(column, row));
}

void SetDecimal(LedgerTable& table, int column, int row, long double value) {
  table.SetCellText(column, row, FormatDecimal(Checked(value)));
}

ResourceKind KindOf(int column) { return static_cast<ResourceKind>(column); }

bool HasRates(int column) { return column >= 1 && column <= kResourceCount; }

}  // namespace

void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities) {
  if (monthRow < kFirstMonthRow || monthRow > kLastMonthRow) {
    throw std::out_of_range("not a month row");
  }
  const int row = monthRow;
  for (ResourceKind kind : kResourceKinds) {
    const int column = ColumnOf(kind);
    table.SetCellText(column, row, FormatInteger(quantities[static_cast<std::size_t>(column - 1)]));
  }

  long double carbon = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    const long double quantity = ParseInteger(table.CellText(ColumnOf(kind), row));
    carbon = Checked(carbon + Checked(quantity * RateValue(rates, RateGroup::CarbonFactor, kind)));
  }
  SetDecimal(table, CarbonColumn, row, carbon);

  long double amount = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    if (RateNumber(RateGroup::UnitPrice, kind) == 0) continue;
    const long double quantity = ParseInteger(table.CellText(ColumnOf(kind), row));
    amount = Checked(amount + Checked(quantity * RateValue(rates, RateGroup::UnitPrice, kind)));
  }
  SetDecimal(table, AmountColumn, row, amount);

  // A month without use of a resource pays no base charge for it; each
  // charge is added through the cell text.
  for (ResourceKind kind : kResourceKinds) {
    if (RateNumber(RateGroup::BaseCharge, kind) == 0) continue;
    if (IsZeroText(table.CellText(ColumnOf(kind), row))) continue;
    const long double sum = CellValue(table, AmountColumn, row) +
                            RateValue(rates, RateGroup::BaseCharge, kind);
    SetDecimal(table, AmountColumn, row, sum);
  }

  SetDecimal(table, CarbonDioxideColumn, row,
             CellValue(table, CarbonColumn, row) * CarbonDioxideFactor);
}

void RecalculateTotals(LedgerTable& table, const RateTexts& rates) {
  for (int column = 1; column <= CarbonDioxideColumn; ++column) {
    for (int row = QuantityTotalRow; row <= AmountTotalRow; ++row) table.SetCellText(column, row, "0");

    long double carbonFactor = 0.0L;
    long double unitPrice = 0.0L;
    long double baseCharge = 0.0L;
    if (HasRates(column)) {
      carbonFactor = RateValue(rates, RateGroup::CarbonFactor, KindOf(column));
      unitPrice = RateValue(rates, RateGroup::UnitPrice, KindOf(column));
      baseCharge = RateValue(rates, RateGroup::BaseCharge, KindOf(column));
    }

    for (int row = kFirstMonthRow; row <= kLastMonthRow; ++row) {
      const std::string& text = table.CellText(column, row);
      if (text.empty()) {
        table.SetCellText(column, row, "0");
        continue;
      }
      // The month text is parsed once: the same text gives the same value,
      // and a bad text stops the run before the first total is written.
      const bool used = !IsZeroText(text);
      const long double total = CellValue(table, column, QuantityTotalRow);
      const long double value = ParseDecimal(text);
      SetDecimal(table, column, QuantityTotalRow, total + value);
      SetDecimal(table, column, CarbonTotalRow,
                 CellValue(table, column, CarbonTotalRow) + Checked(value * carbonFactor));
      SetDecimal(table, column, CarbonDioxideTotalRow,
                 CellValue(table, column, CarbonTotalRow) * CarbonDioxideFactor);
      SetDecimal(table, column, AmountTotalRow,
                 CellValue(table, column, AmountTotalRow) + Checked(value * unitPrice));
      if (used) {
        SetDecimal(table, column, AmountTotalRow,
                   CellValue(table, column, AmountTotalRow) + baseCharge);
      }
    }
  }

  table.SetCellText(CarbonColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonDioxideColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonColumn, CarbonDioxideTotalRow, "0");
  table.SetCellText(AmountColumn, AmountTotalRow, "0");

  for (int row = kFirstMonthRow; row <= kLastMonthRow; ++row) {
    if (!table.CellText(CarbonColumn, row).empty()) {
      SetDecimal(table, CarbonColumn, CarbonTotalRow,
                 CellValue(table, CarbonColumn, CarbonTotalRow) + CellValue(table, CarbonColumn, row));
    }
    if (!table.CellText(AmountColumn, row).empty()) {
      SetDecimal(table, AmountColumn, AmountTotalRow,
                 CellValue(table, AmountColumn, AmountTotalRow) + CellValue(table, AmountColumn, row));
    }
  }

  SetDecimal(table, CarbonDioxideColumn, CarbonDioxideTotalRow,
             CellValue(table, CarbonColumn, CarbonTotalRow) * CarbonDioxideFactor);
}

}  // namespace nuvrel
