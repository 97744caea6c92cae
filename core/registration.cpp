/*
 * Works out a month's carbon, CO2 and cost from its quantity cells, and the year's totals from the
 * month rows. Both forms of RegisterMonth write the quantities first and then go through
 * ComputeMonth. RecalculateYear runs ComputeMonth for the months whose figures are not kept and
 * then RecalculateTotals, which needs the month results in place. The table's cell text is the
 * store that these steps share: base charges, bills and yearly totals are added by reading a cell,
 * adding and writing it back. Beside each sum a Figures object remembers the largest input, to
 * name it when the result is no longer finite.
 */
#include "core/registration.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/cell_numbers.h"
#include "core/figure_range_error.h"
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
  // The text holds at most 15 significant digits, so a Value read after a Set may differ slightly
  // from the number passed in.
  void Set(int column, int row, long double value) {
    m_table.SetCellText(column, row, FormatDecimal(Checked(value), m_format));
  }

 private:
  // Held by reference: the table must outlive this object, and what Set writes is what the next
  // Value reads.
  LedgerTable& m_table;
  NumberFormat m_format;
};

// The figures one result is worked out from, read through here so that a
// result beyond the extended range names the figure that took it there:
// the largest, since sums and products of figures no larger than the
// others would have stayed in range.
class Figures {
 public:
  using Where = FigureRangeError::Where;
  using Source = FigureRangeError::Source;

  Figures(const LedgerTable& table, NumberFormat format) : m_table(table), m_format(format) {}

  // A month cell the file or the entry row gave.
  long double Cell(int column, int row) { return NoteCell(CellDecimal(m_table, column, row, m_format), column, row); }
  // Takes a value that is already parsed, so one cell can be noted for several sums without
  // parsing it again.
  long double NoteCell(long double value, int column, int row) {
    Note(value, {Source::Cell, 0, 0, column, row}, [&] { return m_table.CellText(column, row); });
    return value;
  }
  // A rate, the settings' or (ownMonth, 1 to 12) the month's own.
  long double Rate(const RateTexts& rates, RateGroup group, ResourceKind kind, int ownMonth) {
    const long double value = RateValue(rates, group, kind, m_format);
    NoteRate(value, rates, RateNumber(group, kind), ownMonth);
    return value;
  }
  // Number 0 means the kind has no such rate; its value of 0 was never typed anywhere and must not
  // be named as a figure.
  void NoteRate(long double value, const RateTexts& rates, int number, int ownMonth) {
    if (number == 0) return;
    Note(value, {ownMonth != 0 ? Source::MonthRate : Source::SettingsRate, number, ownMonth, 0, 0},
         [&] { return rates.Text(number); });
  }
  long double Bill(const std::string& amount, int month, ResourceKind kind) {
    const long double value = ParseDecimal(amount, m_format);
    Note(value, {Source::Bill, 0, month, ColumnOf(kind), 0}, [&] { return amount; });
    return value;
  }
  // The value when it is finite; otherwise the failure names the figure.
  long double Checked(long double value) const {
    if (std::isfinite(value)) return value;
    // With no figure noted there is nothing to name, so the plain RangeError goes out.
    if (!m_where) throw RangeError("result beyond the extended range");
    throw FigureRangeError(*m_where, m_text);
  }

 private:
  // Keeps a figure when it is the first or larger in size than the one held. Sign is ignored and a
  // tie keeps the earlier one: after 300, a -300 changes nothing. The text is fetched only for a
  // figure that is kept, which spares a copy for the others.
  template <typename TextOf>
  void Note(long double value, const Where& where, TextOf textOf) {
    const long double size = std::fabs(value);
    if (m_where && !(size > m_largest)) return;
    m_largest = size;
    m_where = where;
    m_text = textOf();
  }

  const LedgerTable& m_table;
  NumberFormat m_format;
  long double m_largest = 0.0L;
  std::optional<Where> m_where;
  std::string m_text;
};

// A bare cast without a range check: the result columns 9 to 11 give a value that is no kind, so
// HasRates has to be asked before it is used to look up a rate.
ResourceKind KindOf(int column) { return static_cast<ResourceKind>(column); }

bool HasRates(int column) { return column >= 1 && column <= kResourceCount; }

// The month's results; `ownMonth` is the month when `rates` are its own
// record's, 0 when they are the settings'.
void ComputeMonth(LedgerTable& table, const RateTexts& rates, int ownMonth, int monthRow, NumberFormat format,
                  const std::array<BilledAmount, kBilledKinds>& billed) {
  // Null both for a kind that cannot be billed and for an empty amount, so callers need one test.
  // A bill of "0" is not empty and does replace the price and the charge.
  const auto bill = [&billed](ResourceKind kind) -> const std::string* {
    if (!IsBilledKind(kind)) return nullptr;
    const std::string& amount = billed[static_cast<std::size_t>(ColumnOf(kind) - 1)].amount;
    return amount.empty() ? nullptr : &amount;
  };
  // Refused before the first write, so a wrong row leaves the table untouched.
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

  Figures carbonFigures(table, format);
  long double carbon = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    const long double quantity = carbonFigures.Cell(ColumnOf(kind), row);
    const long double factor = carbonFigures.Rate(rates, RateGroup::CarbonFactor, kind, ownMonth);
    carbon = carbonFigures.Checked(carbon + carbonFigures.Checked(quantity * factor));
  }
  cells.Set(CarbonColumn, row, carbon);

  // A fresh record, since a failure in the cost must name a figure the cost uses and not, say, a
  // larger carbon factor.
  Figures moneyFigures(table, format);
  long double amount = 0.0L;
  for (ResourceKind kind : kResourceKinds) {
    // Kinds with a bill are left out here and in the base charge loop, because their bill is added
    // whole afterwards.
    if (RateNumber(RateGroup::UnitPrice, kind) == 0 || bill(kind) != nullptr) continue;
    const long double quantity = moneyFigures.Cell(ColumnOf(kind), row);
    const long double price = moneyFigures.Rate(rates, RateGroup::UnitPrice, kind, ownMonth);
    amount = moneyFigures.Checked(amount + moneyFigures.Checked(quantity * price));
  }
  cells.Set(AmountColumn, row, amount);

  // A month without use of a resource pays no base charge for it; each
  // charge is added through the cell text.
  for (ResourceKind kind : kResourceKinds) {
    if (RateNumber(RateGroup::BaseCharge, kind) == 0 || bill(kind) != nullptr) continue;
    // FormatQuantity writes zero as exactly "0", the one text this test accepts; a "0.0" brought
    // by a file counts as use.
    if (IsZeroText(table.CellText(ColumnOf(kind), row))) continue;
    const long double charge = moneyFigures.Rate(rates, RateGroup::BaseCharge, kind, ownMonth);
    // With 300 of kind 1 alone at the default rates, the cell holds 300 * 17 = 5100 before this
    // step and 5880 after the charge of 780.
    cells.Set(AmountColumn, row, moneyFigures.Checked(cells.Value(AmountColumn, row) + charge));
  }
  // What a slip says was paid stands for the resource's price and charge.
  for (ResourceKind kind : kResourceKinds) {
    if (const std::string* billedAmount = bill(kind)) {
      // Month rows are numbered as the months are, so the row also serves as the bill's month.
      const long double paid = moneyFigures.Bill(*billedAmount, row, kind);
      cells.Set(AmountColumn, row, moneyFigures.Checked(cells.Value(AmountColumn, row) + paid));
    }
  }

  // Read back from the carbon cell, so CO2 agrees with the carbon the table shows and not with the
  // unrounded sum. The carbon inputs are still noted, so an overflow here names one of them.
  cells.Set(CarbonDioxideColumn, row, carbonFigures.Checked(cells.Value(CarbonColumn, row) * CarbonDioxideFactor));
}

}  // namespace

// The 0 makes a failure name a rate as one of the settings' and not as a month's own.
void ComputeMonthResults(LedgerTable& table, const RateTexts& rates, int monthRow, NumberFormat format,
                         const std::array<BilledAmount, kBilledKinds>& billed) {
  ComputeMonth(table, rates, 0, monthRow, format, billed);
}

namespace {

// Changes the quantity cells alone: the row's results are out of date until ComputeMonth has run
// on it.
void WriteQuantities(LedgerTable& table, int monthRow, const MonthQuantities& quantities, NumberFormat format) {
  if (!IsMonthRow(monthRow)) {
    throw std::out_of_range("not a month row");
  }
  for (ResourceKind kind : kResourceKinds) {
    const int column = ColumnOf(kind);
    table.SetCellText(column, monthRow, FormatQuantity(quantities[static_cast<std::size_t>(column - 1)], format));
  }
}

}  // namespace

void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format) {
  WriteQuantities(table, monthRow, quantities, format);
  ComputeMonthResults(table, rates, monthRow, format);
}

void RegisterMonth(LedgerTable& table, const MonthRecords& records, const RateTexts& settings, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format) {
  WriteQuantities(table, monthRow, quantities, format);
  // Serves only to say where a failing rate is found; RatesOf picks the rates themselves.
  const bool own = records.Month(monthRow).rates.has_value();
  ComputeMonth(table, records.RatesOf(monthRow, settings), own ? monthRow : 0, monthRow, format, {});
}

// Default records stand for months without rates, bills or kept figures of their own, so each
// month is computed anew at the given rates.
void RecalculateLedger(LedgerTable& table, const RateTexts& rates, NumberFormat format) {
  RecalculateYear(table, MonthRecords(), rates, format);
}

void MarkStoredFigures(MonthRecords& records, const LedgerTable& table) {
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    MonthRecord& record = records.Month(row);
    bool used = false;
    for (ResourceKind kind : kResourceKinds) {
      const std::string& text = table.CellText(ColumnOf(kind), row);
      // A cell of nothing but spaces counts as unused, just as an empty one or "0" does.
      used = used || (text.find_first_not_of(' ') != std::string::npos && !IsZeroText(text));
    }
    // A month whose results are all nothing holds no figures to keep.
    bool figures = false;
    for (int column : {CarbonColumn, CarbonDioxideColumn, AmountColumn}) {
      const std::string& text = table.CellText(column, row);
      figures = figures || (text.find_first_not_of(' ') != std::string::npos && !IsZeroText(text));
    }
    // A month with quantity "300", cost "5880" and no rates of its own is marked, and
    // RecalculateYear then passes it by. With rates of its own it is not marked, as it can be
    // computed from those.
    record.keepsStoredFigures = !record.rates && used && figures;
  }
}

void RecalculateYear(LedgerTable& table, const MonthRecords& records, const RateTexts& settings, NumberFormat format) {
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    const MonthRecord& record = records.Month(row);
    // The marks are only read here, so MarkStoredFigures has to run earlier, while the table still
    // holds the figures to keep.
    if (record.keepsStoredFigures) continue;
    ComputeMonth(table, records.RatesOf(row, settings), record.rates ? row : 0, row, format, record.billed);
  }
  // Comes last, because the annual carbon and cost are added up from the month cells.
  RecalculateTotals(table, records, settings, format);
}

void RecalculateTotals(LedgerTable& table, const RateTexts& rates, NumberFormat format) {
  RecalculateTotals(table, MonthRecords(), rates, format);
}

// Works column by column: sets the column's totals to "0", reads its rates for all twelve months,
// then adds the months one at a time through the total cells. The result columns 9 to 11 take the
// same path with factors of 0. The annual carbon, cost and CO2 follow in a second pass over the
// month results.
void RecalculateTotals(LedgerTable& table, const MonthRecords& records, const RateTexts& settings,
                       NumberFormat format) {
  DecimalCells cells(table, format);
  // What one month contributes to the current column. A null `rates` marks a column without rates,
  // a null `billed` a month without a bill for this kind. Both point into the records or the
  // settings, which must not change during the run.
  struct MonthRates {
    long double carbonFactor = 0.0L;
    long double unitPrice = 0.0L;
    long double baseCharge = 0.0L;
    const std::string* billed = nullptr;
    const RateTexts* rates = nullptr;
    int ownMonth = 0;  // the month, when the rates are its own record's
  };
  for (int column = 1; column <= CarbonDioxideColumn; ++column) {
    for (int row = QuantityTotalRow; row <= AmountTotalRow; ++row) table.SetCellText(column, row, "0");

    // Every month's rates are read before the first total is written: a bad
    // text stops the run there.
    std::array<MonthRates, kLastMonthRow> months{};
    const ResourceKind kind = KindOf(column);
    if (HasRates(column)) {
      for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
        const RateTexts& rates = records.RatesOf(row, settings);
        MonthRates& month = months[static_cast<std::size_t>(row - 1)];
        month.carbonFactor = RateValue(rates, RateGroup::CarbonFactor, kind, format);
        month.unitPrice = RateValue(rates, RateGroup::UnitPrice, kind, format);
        month.baseCharge = RateValue(rates, RateGroup::BaseCharge, kind, format);
        month.rates = &rates;
        month.ownMonth = records.Month(row).rates ? row : 0;
        if (IsBilledKind(kind) && !records.Month(row).Billed(kind).amount.empty()) {
          month.billed = &records.Month(row).Billed(kind).amount;
        }
      }
    }

    // Three records, because a quantity feeds all three sums while a rate or bill feeds just one,
    // and a failure must name a figure from its own sum.
    Figures quantityFigures(table, format);
    Figures carbonFigures(table, format);
    Figures moneyFigures(table, format);
    for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
      const MonthRates& month = months[static_cast<std::size_t>(row - 1)];
      const std::string& text = table.CellText(column, row);
      // An empty month adds nothing, not even a base charge, and leaves the loop before anything
      // is parsed.
      if (text.empty()) {
        table.SetCellText(column, row, "0");
        continue;
      }
      if (month.rates != nullptr) {
        carbonFigures.NoteRate(month.carbonFactor, *month.rates, RateNumber(RateGroup::CarbonFactor, kind),
                               month.ownMonth);
      }
      // The month text is parsed once: the same text gives the same value,
      // and a bad text stops the run before the first total is written.
      const bool used = !IsZeroText(text);
      const long double total = cells.Value(column, QuantityTotalRow);
      const long double value = quantityFigures.Cell(column, row);
      carbonFigures.NoteCell(value, column, row);
      moneyFigures.NoteCell(value, column, row);
      cells.Set(column, QuantityTotalRow, quantityFigures.Checked(total + value));
      // Two months of 300 and 200 of kind 1 at a factor of 0.12 bring this total to 36 and then to
      // 60.
      const long double carbon = cells.Value(column, CarbonTotalRow) + carbonFigures.Checked(value * month.carbonFactor);
      cells.Set(column, CarbonTotalRow, carbonFigures.Checked(carbon));
      // Set anew from the running carbon total each month and not added up, so after the last
      // month it matches the full carbon total.
      cells.Set(column, CarbonDioxideTotalRow,
                carbonFigures.Checked(cells.Value(column, CarbonTotalRow) * CarbonDioxideFactor));
      // The bill takes the place of price and base charge, so the month ends here for the cost;
      // its quantity and carbon are already counted above.
      if (month.billed != nullptr) {
        const long double paid = moneyFigures.Bill(*month.billed, row, kind);
        cells.Set(column, AmountTotalRow, moneyFigures.Checked(cells.Value(column, AmountTotalRow) + paid));
        continue;
      }
      if (month.rates != nullptr) {
        moneyFigures.NoteRate(month.unitPrice, *month.rates, RateNumber(RateGroup::UnitPrice, kind), month.ownMonth);
      }
      // At a price of 17 and a charge of 780, months of 300 and 200 give 5100, 5880, 9280 and
      // finally 10060.
      const long double money = cells.Value(column, AmountTotalRow) + moneyFigures.Checked(value * month.unitPrice);
      cells.Set(column, AmountTotalRow, moneyFigures.Checked(money));
      // The charge is noted only where it is added, so a failure cannot name the charge of a month
      // that does not pay it.
      if (used) {
        if (month.rates != nullptr) {
          moneyFigures.NoteRate(month.baseCharge, *month.rates, RateNumber(RateGroup::BaseCharge, kind),
                                month.ownMonth);
        }
        cells.Set(column, AmountTotalRow, moneyFigures.Checked(cells.Value(column, AmountTotalRow) + month.baseCharge));
      }
    }
  }

  // The loop has also summed the month rows of the carbon and CO2 columns into their quantity row;
  // these two sums are taken out again.
  table.SetCellText(CarbonColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonDioxideColumn, QuantityTotalRow, "0");
  table.SetCellText(CarbonColumn, CarbonDioxideTotalRow, "0");
  table.SetCellText(AmountColumn, AmountTotalRow, "0");

  // New records again: from here on the inputs are the months' results, so a failure names a
  // month's carbon or cost cell and not a rate.
  Figures carbonFigures(table, format);
  Figures moneyFigures(table, format);
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    if (!table.CellText(CarbonColumn, row).empty()) {
      // The loop left this total at 0, since a column without rates is multiplied by a factor of
      // 0, and so the annual sum starts from nothing.
      const long double carbon = cells.Value(CarbonColumn, CarbonTotalRow) + carbonFigures.Cell(CarbonColumn, row);
      cells.Set(CarbonColumn, CarbonTotalRow, carbonFigures.Checked(carbon));
    }
    if (!table.CellText(AmountColumn, row).empty()) {
      const long double money = cells.Value(AmountColumn, AmountTotalRow) + moneyFigures.Cell(AmountColumn, row);
      cells.Set(AmountColumn, AmountTotalRow, moneyFigures.Checked(money));
    }
  }

  // Taken from the annual carbon and not from the twelve CO2 cells, so the rounding in those cells
  // does not enter it.
  cells.Set(CarbonDioxideColumn, CarbonDioxideTotalRow,
            carbonFigures.Checked(cells.Value(CarbonColumn, CarbonTotalRow) * CarbonDioxideFactor));
}

LedgerTable NextYear(const LedgerTable& closed, const RateTexts& rates, NumberFormat format) {
  // Computed by position, the next year starts with its rows in month order
  // even when another program reordered the closed year's.
  LedgerTable next = OrderOfRows(closed) == RowOrder::OutOfOrder ? InMonthOrder(closed) : closed;
  next.ResetValues();
  // Every rate text is parsed even though the quantities are 0, so a text that is not a number
  // throws here and no new year is returned.
  RecalculateLedger(next, rates, format);
  return next;
}

}  // namespace nuvrel
