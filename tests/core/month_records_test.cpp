// A month keeps the rates it was computed with and what it was billed: a
// change of price from a chosen month reprices only the months from there,
// a bill stands for the resource's estimate, and either way the months'
// money and the resources' yearly rows add up to the same year.

#include "core/month_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/registration.h"

namespace nuvrel {
namespace {

constexpr int kElectricityPrice = 9;
const MonthQuantities kJanuary = {300, 20, 30, 0, 40, 0, 18, 4};

// A year with the same month entered in every month, each at the rates of
// its records.
LedgerTable Year(const MonthRecords& records, const RateTexts& settings) {
  LedgerTable table;
  table.FillInitial();
  for (int month = 1; month <= 12; ++month) {
    RegisterMonth(table, records.RatesOf(month, settings), MonthRow(month), kJanuary, {});
  }
  RecalculateYear(table, records, settings, {});
  return table;
}

// The year's money three ways: its cell, the sum of the months' cells, the
// sum of the resources' row.
void ExpectTheYearAgrees(const LedgerTable& table) {
  long double months = 0.0L;
  for (int row = 1; row <= 12; ++row) months += ParseDecimal(table.CellText(AmountColumn, row), {});
  long double resources = 0.0L;
  for (int column = 1; column <= kResourceCount; ++column) {
    resources += ParseDecimal(table.CellText(column, AmountTotalRow), {});
  }
  EXPECT_EQ(FormatDecimal(months, {}), table.CellText(AmountColumn, AmountTotalRow));
  EXPECT_EQ(FormatDecimal(resources, {}), table.CellText(AmountColumn, AmountTotalRow));
  long double carbon = 0.0L;
  for (int column = 1; column <= kResourceCount; ++column) {
    carbon += ParseDecimal(table.CellText(column, CarbonTotalRow), {});
  }
  EXPECT_EQ(FormatDecimal(carbon, {}), table.CellText(CarbonColumn, CarbonTotalRow));
}

TEST(MonthRecords, ARateChangeRepricesOnlyTheMonthsChosen) {
  struct Change {
    int number;
    const char* text;
    int first;
  };
  const struct {
    const char* name;
    std::vector<Change> changes;
    const char* january;  // January's money
    const char* december;
    const char* year;
  } cases[] = {
      // 300 kWh at 17 plus 780 is 5880 of January's 20300.
      {"no change", {}, "20300", "20300", "243600"},
      {"electricity from July", {{kElectricityPrice, "31", 7}}, "20300", "24500", "268800"},
      {"electricity for the whole year", {{kElectricityPrice, "31", 1}}, "24500", "24500", "294000"},
      {"two changes, the later from October",
       {{kElectricityPrice, "31", 7}, {kElectricityPrice, "35", 10}},
       "20300",
       "25700",
       "272400"},
      {"a base charge from March", {{16, "1000", 3}}, "20300", "20520", "245800"},
      {"a carbon factor leaves money alone", {{1, "0.5", 4}}, "20300", "20300", "243600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RateSettings settings;
    MonthRecords records;
    for (const Change& change : c.changes) {
      records = WithRateChanged(records, settings, change.number, change.text, change.first);
      settings.SetText(change.number, change.text);
    }
    const LedgerTable table = Year(records, settings);
    EXPECT_EQ(table.CellText(AmountColumn, 1), c.january);
    EXPECT_EQ(table.CellText(AmountColumn, 12), c.december);
    EXPECT_EQ(table.CellText(AmountColumn, AmountTotalRow), c.year);
    ExpectTheYearAgrees(table);
  }
}

TEST(MonthRecords, RateSpansNameTheMonthsOfEachText) {
  RateSettings settings;
  MonthRecords records = WithRateChanged({}, settings, kElectricityPrice, "31", 7);
  settings.SetText(kElectricityPrice, "31");
  EXPECT_EQ(RateSpans(records, settings, kElectricityPrice),
            (std::vector<RateSpan>{{"17", 1, 6}, {"31", 7, 12}}));
  EXPECT_EQ(RateSpans(records, settings, 10), (std::vector<RateSpan>{{"200", 1, 12}}));
  // A month without records follows the settings.
  EXPECT_EQ(RateSpans({}, settings, kElectricityPrice), (std::vector<RateSpan>{{"31", 1, 12}}));
}

TEST(MonthRecords, ARegistrationKeepsTheRatesOfItsDay) {
  RateSettings settings;
  MonthRecords records;
  records.KeepRates(1, settings);
  settings.SetText(kElectricityPrice, "31");
  records.KeepRates(1, settings);  // January had its own already
  records.KeepRates(2, settings);
  EXPECT_EQ(records.RatesOf(1, settings).Text(kElectricityPrice), "17");
  EXPECT_EQ(records.RatesOf(2, settings).Text(kElectricityPrice), "31");
  EXPECT_EQ(records.RatesOf(3, settings).Text(kElectricityPrice), "31");
  EXPECT_FALSE(records.Empty());
  EXPECT_TRUE(MonthRecords().Empty());
}

TEST(MonthRecords, ABillStandsForTheEstimateOfItsResource) {
  const struct {
    const char* name;
    ResourceKind kind;
    const char* bill;
    const char* january;
    const char* resourceYear;  // the billed resource's money row
  } cases[] = {
      // Without water's 20 x 200 + 1200 the month is 15100; the slip adds 4700,
      // and eleven estimated months of 5200 make the water row.
      {"water", ResourceKind::Water, "4700", "19800", "61900"},
      // Electricity's 5880 goes, the slip's 6012.5 comes.
      {"electricity with sen", ResourceKind::Electricity, "6012.5", "20432.5", "70692.5"},
      // LP gas unused but billed its base charge.
      {"a base charge billed for a month of no use", ResourceKind::LpGas, "1800", "22100", "1800"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RateSettings settings;
    MonthRecords records;
    records.Month(1).Billed(c.kind).amount = c.bill;
    const LedgerTable table = Year(records, settings);
    EXPECT_EQ(table.CellText(AmountColumn, 1), c.january);
    EXPECT_EQ(table.CellText(AmountColumn, 2), "20300") << "February is estimated";
    EXPECT_EQ(table.CellText(ColumnOf(c.kind), AmountTotalRow), c.resourceYear);
    ExpectTheYearAgrees(table);

    // A year set back to zero has paid nothing, and keeps its rates.
    const MonthRecords reset = records.WithoutBills();
    EXPECT_TRUE(reset.Month(1).Billed(c.kind).amount.empty());
    LedgerTable zero;
    zero.FillInitial();
    RecalculateYear(zero, reset, settings, {});
    EXPECT_EQ(zero.CellText(AmountColumn, AmountTotalRow), "0");
  }
}

TEST(MonthRecords, MonthsWithoutRecordedRatesKeepTheirStoredFigures) {
  // A year computed at 40 yen a kWh, then read without its records.
  RateSettings then;
  then.SetText(kElectricityPrice, "40");
  LedgerTable table = Year(MonthRecords(), then);
  for (int month = 7; month <= 12; ++month) {
    for (int column = 1; column <= 11; ++column) table.SetCellText(column, MonthRow(month), "0");
  }
  RecalculateYear(table, MonthRecords(), then, {});
  const LedgerTable stored = table;
  MonthRecords records;
  MarkStoredFigures(records, table);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(records.Month(month).keepsStoredFigures, month <= 6) << month;
  }
  EXPECT_TRUE(records.AnyStoredFigures());
  EXPECT_TRUE(records.Empty()) << "a mark alone is nothing to write";

  // Today's settings reprice nothing stored, and a rate change from
  // April leaves those months unrecorded.
  const RateSettings today;
  RecalculateYear(table, records, today, {});
  for (int month = 1; month <= 6; ++month) {
    EXPECT_EQ(table.CellText(AmountColumn, MonthRow(month)), stored.CellText(AmountColumn, MonthRow(month)));
  }
  EXPECT_EQ(table.CellText(AmountColumn, AmountTotalRow), stored.CellText(AmountColumn, AmountTotalRow));
  const MonthRecords changed = WithRateChanged(records, today, kElectricityPrice, "31", 4);
  EXPECT_FALSE(changed.Month(5).rates.has_value());
  EXPECT_TRUE(changed.Month(5).keepsStoredFigures);
  EXPECT_EQ(changed.Month(8).rates->Text(kElectricityPrice), "31");

  // Registered again, the month takes rates of its own and is computed.
  records.KeepRates(2, today);
  EXPECT_FALSE(records.Month(2).keepsStoredFigures);
  RecalculateYear(table, records, today, {});
  EXPECT_NE(table.CellText(AmountColumn, MonthRow(2)), stored.CellText(AmountColumn, MonthRow(2)));
  EXPECT_EQ(table.CellText(AmountColumn, MonthRow(3)), stored.CellText(AmountColumn, MonthRow(3)));
}

}  // namespace
}  // namespace nuvrel
