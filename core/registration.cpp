#include "core/registration.h"

#include <cmath>
#include <stdexcept>

#include "core/cell_numbers.h"
#include "core/month_order.h"
#include "core/number_text.h"

namespace nuvrel {
namespace {

long double Checked(long double value) {
  if (!std::isfinite(value)) throw RangeError("result beyond the extended range");
  return value;
}

// The table's cells as numbers, read and written in one format.
class DecimalCells {
 public:
  DecimalCells(LedgerTable& table, NumberFormat format) : m_table(table), m_format(format) {}
  long double Value(int column, int row) const { return CellDecimal(m_table, column, row, m_format); }
  void Set(int column, int row, long double value) {
    m_table.SetCellText(column, row, FormatDecimal(Checked(value), m_format));
  }

 private:
  LedgerTable& m_table;
  NumberFormat m_format;
};

ResourceKind KindOf(int column) { return static_cast<ResourceKind>(column); }

bool HasRates(int column) { return column >= 1 && column <= kResourceCount; }

}  // namespace

void ComputeMonthResults(LedgerTable& table, const RateTexts& rates, int monthRow, NumberFormat format,
                         const std::array<BilledAmount, kBilledKinds>& billed) {
  const auto bill = [&billed](ResourceKind kind) -> const std::string* {
    if (!IsBilledKind(kind)) return nullptr;
    const std::string& amount = billed[static_cast<std::size_t>(ColumnOf(kind) - 1)].amount;
    return amount.empty() ? nullptr : &amount;
  };
  if (!IsMonthRow(monthRow)) {
    throw std::out_of_range("not a month row");
  }
  const int row = monthRow;
  DecimalCells cells(table, format);
  // An empty quantity (only a file can bring one) is no use: it becomes "0"
  // as the totals make it, and so pays no base charge.
  for (ResourceKind kind : kResourceKinds) {
    if (table.CellText(ColumnOf(kind), row).empty()) table.SetCellText(ColumnOf(kind), row, "0");
  }

  long double carbon = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    const long double quantity = cells.Value(ColumnOf(kind), row);
    carbon = Checked(carbon + Checked(quantity * RateValue(rates, RateGroup::CarbonFactor, kind, format)));
  }
  cells.Set(CarbonColumn, row, carbon);

  long double amount = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    if (RateNumber(RateGroup::UnitPrice, kind) == 0 || bill(kind) != nullptr) continue;
    const long double quantity = cells.Value(ColumnOf(kind), row);
    amount = Checked(amount + Checked(quantity * RateValue(rates, RateGroup::UnitPrice, kind, format)));
  }
  cells.Set(AmountColumn, row, amount);

  // A month without use of a resource pays no base charge for it; each
  // charge is added through the cell text.
  for (ResourceKind kind : kResourceKinds) {
    if (RateNumber(RateGroup::BaseCharge, kind) == 0 || bill(kind) != nullptr) continue;
    if (IsZeroText(table.CellText(ColumnOf(kind), row))) continue;
    const long double sum = cells.Value(AmountColumn, row) + RateValue(rates, RateGroup::BaseCharge, kind, format);
    cells.Set(AmountColumn, row, sum);
  }
  // What a slip says was paid stands for the resource's price and charge.
  for (ResourceKind kind : kResourceKinds) {
    if (const std::string* amount = bill(kind)) {
      cells.Set(AmountColumn, row, cells.Value(AmountColumn, row) + ParseDecimal(*amount, format));
    }
  }

  cells.Set(CarbonDioxideColumn, row, cells.Value(CarbonColumn, row) * CarbonDioxideFactor);
}

void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format) {
  if (!IsMonthRow(monthRow)) {
    throw std::out_of_range("not a month row");
  }
  for (ResourceKind kind : kResourceKinds) {
    const int column = ColumnOf(kind);
    table.SetCellText(column, monthRow, FormatQuantity(quantities[static_cast<std::size_t>(column - 1)], format));
  }
  ComputeMonthResults(table, rates, monthRow, format);
}

void RecalculateLedger(LedgerTable& table, const RateTexts& rates, NumberFormat format) {
  RecalculateYear(table, MonthRecords(), rates, format);
}

void MarkStoredFigures(MonthRecords& records, const LedgerTable& table) {
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    MonthRecord& record = records.Month(row);
    bool used = false;
    for (ResourceKind kind : kResourceKinds) {
      const std::string& text = table.CellText(ColumnOf(kind), row);
      used = used || (text.find_first_not_of(' ') != std::string::npos && !IsZeroText(text));
    }
    record.keepsStoredFigures = !record.rates && used;
  }
}

void RecalculateYear(LedgerTable& table, const MonthRecords& records, const RateTexts& settings, NumberFormat format) {
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    if (records.Month(row).keepsStoredFigures) continue;
    ComputeMonthResults(table, records.RatesOf(row, settings), row, format, records.Month(row).billed);
  }
  RecalculateTotals(table, records, settings, format);
}

void RecalculateTotals(LedgerTable& table, const RateTexts& rates, NumberFormat format) {
  RecalculateTotals(table, MonthRecords(), rates, format);
}

void RecalculateTotals(LedgerTable& table, const MonthRecords& records, const RateTexts& settings,
                       NumberFormat format) {
  DecimalCells cells(table, format);
  struct MonthRates {
    long double carbonFactor = 0.0L;
    long double unitPrice = 0.0L;
    long double baseCharge = 0.0L;
    const std::string* billed = nullptr;
  };
  for (int column = 1; column <= CarbonDioxideColumn; ++column) {
    for (int row = QuantityTotalRow; row <= AmountTotalRow; ++row) table.SetCellText(column, row, "0");

    // Every month's rates are read before the first total is written: a bad
    // text stops the run there.
    std::array<MonthRates, kLastMonthRow> months{};
    if (HasRates(column)) {
      const ResourceKind kind = KindOf(column);
      for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
        const RateTexts& rates = records.RatesOf(row, settings);
        MonthRates& month = months[static_cast<std::size_t>(row - 1)];
        month.carbonFactor = RateValue(rates, RateGroup::CarbonFactor, kind, format);
        month.unitPrice = RateValue(rates, RateGroup::UnitPrice, kind, format);
        month.baseCharge = RateValue(rates, RateGroup::BaseCharge, kind, format);
        if (IsBilledKind(kind) && !records.Month(row).Billed(kind).amount.empty()) {
          month.billed = &records.Month(row).Billed(kind).amount;
        }
      }
    }

    for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
      const auto& [carbonFactor, unitPrice, baseCharge, billed] = months[static_cast<std::size_t>(row - 1)];
      const std::string& text = table.CellText(column, row);
      if (text.empty()) {
        table.SetCellText(column, row, "0");
        continue;
      }
      // The month text is parsed once: the same text gives the same value,
      // and a bad text stops the run before the first total is written.
      const bool used = !IsZeroText(text);
      const long double total = cells.Value(column, QuantityTotalRow);
      const long double value = CellDecimal(table, column, row, format);
      cells.Set(column, QuantityTotalRow, total + value);
      cells.Set(column, CarbonTotalRow, cells.Value(column, CarbonTotalRow) + Checked(value * carbonFactor));
      cells.Set(column, CarbonDioxideTotalRow, cells.Value(column, CarbonTotalRow) * CarbonDioxideFactor);
      if (billed != nullptr) {
        cells.Set(column, AmountTotalRow, cells.Value(column, AmountTotalRow) + ParseDecimal(*billed, format));
        continue;
      }
      cells.Set(column, AmountTotalRow, cells.Value(column, AmountTotalRow) + Checked(value * unitPrice));
      if (used) {
        cells.Set(column, AmountTotalRow, cells.Value(column, AmountTotalRow) + baseCharge);
      }
    }
  }

  table.SetCellText(CarbonColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonDioxideColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonColumn, CarbonDioxideTotalRow, "0");
  table.SetCellText(AmountColumn, AmountTotalRow, "0");

  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    if (!table.CellText(CarbonColumn, row).empty()) {
      cells.Set(CarbonColumn, CarbonTotalRow,
                cells.Value(CarbonColumn, CarbonTotalRow) + cells.Value(CarbonColumn, row));
    }
    if (!table.CellText(AmountColumn, row).empty()) {
      cells.Set(AmountColumn, AmountTotalRow,
                cells.Value(AmountColumn, AmountTotalRow) + cells.Value(AmountColumn, row));
    }
  }

  cells.Set(CarbonDioxideColumn, CarbonDioxideTotalRow,
            cells.Value(CarbonColumn, CarbonTotalRow) * CarbonDioxideFactor);
}

LedgerTable NextYear(const LedgerTable& closed, const RateTexts& rates, NumberFormat format) {
  // Computed by position, the next year starts with its rows in month order
  // even when another program reordered the closed year's.
  LedgerTable next = OrderOfRows(closed) == RowOrder::OutOfOrder ? InMonthOrder(closed) : closed;
  next.ResetValues();
  RecalculateLedger(next, rates, format);
  return next;
}

}  // namespace nuvrel
