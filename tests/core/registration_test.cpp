/*
 * Checks how a month's quantities become carbon, carbon dioxide and yen texts, and how the year's
 * totals follow from them. RegisterMonth fills one month row; RecalculateTotals then reads the
 * cells back as text and fills rows 13 to 16, so it has to run second and with the same number
 * format. RecalculateLedger also works out the month rows again at the current rates, which keeps
 * months and resources in agreement after a price change. Further tests fix what is already
 * written when a bad text stops the work halfway.
 */
#include "core/registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace nuvrel {
namespace {

// Both end columns are included. The row comes first here, while CellText takes the column first.
std::vector<std::string> Row(const LedgerTable& table, int row, int firstColumn, int lastColumn) {
  std::vector<std::string> texts;
  for (int column = firstColumn; column <= lastColumn; ++column) texts.push_back(table.CellText(column, row));
  return texts;
}

using Texts = std::vector<std::string>;

class Registration : public ::testing::Test {
 protected:
  Registration() { table.FillInitial(); }
  // Only the given month is worked out at the current rates; the other months keep the results of
  // their own registration. WholeYear::Register differs in this.
  void Register(int month, const MonthQuantities& quantities) {
    RegisterMonth(table, rates, MonthRow(month), quantities, NumberFormat{});
    RecalculateTotals(table, rates, NumberFormat{});
  }
  LedgerTable table;
  RateSettings rates;
};

// In kind order, matching columns 1 to 8: electricity, water, city gas, LP gas, petrol, diesel,
// kerosene, bags. LP gas is 0 although it has a base charge, so the examples also show that an
// unused kind does not pay it.
const MonthQuantities kJanuary = {300, 20, 30, 0, 40, 0, 18, 4};

TEST_F(Registration, WorkedExampleWithDefaultRates) {
  std::vector<std::string> amountSteps;
  // Records the amount cell after each write to it, because the steps between are part of what is
  // checked and not just the final text.
  table.SetChangeListener([&](const CellRange& r) {
    if (r.firstColumn == AmountColumn && r.firstRow == 1) amountSteps.push_back(table.CellText(11, 1));
  });
  Register(1, kJanuary);
  // Carbon is 36 + 3.2 + 19.2 + 25.6 + 12.42 + 4.8 = 101.22, and times 3.7 that is 374.514.
  EXPECT_EQ(Row(table, 1, 1, 11),
            (Texts{"300", "20", "30", "0", "40", "0", "18", "4", "101.22", "374.514", "20300"}));
  // The first write holds use alone: 5100 + 4000 + 3810 + 4000 + 720 = 17630. The base charges of
  // the used kinds follow one at a time: 780, 1200 and 690. LP gas's 1800 is left out.
  EXPECT_EQ(amountSteps, (Texts{"17630", "18410", "19610", "20300"}));
  EXPECT_EQ(Row(table, 13, 1, 10), (Texts{"300", "20", "30", "0", "40", "0", "18", "4", "0", "0"}));
  EXPECT_EQ(Row(table, 14, 1, 10),
            (Texts{"36", "3.2", "19.2", "0", "25.6", "0", "12.42", "4.8", "101.22", "0"}));
  EXPECT_EQ(Row(table, 15, 1, 10),
            (Texts{"133.2", "11.84", "71.04", "0", "94.72", "0", "45.954", "17.76", "0", "374.514"}));
  // Each resource's yearly amount includes its base charge for each month of use, as in 300 x 17 +
  // 780 = 5880 for electricity.
  EXPECT_EQ(Row(table, 16, 1, 11),
            (Texts{"5880", "5200", "4500", "0", "4000", "0", "720", "0", "0", "0", "20300"}));
  EXPECT_EQ(Row(table, 13, 11, 11), Texts{"0"});
  EXPECT_EQ(Row(table, 14, 11, 11), Texts{"0"});
  EXPECT_EQ(Row(table, 15, 11, 11), Texts{"0"});
}

// Under a comma locale the rates are typed with commas and every result is
// written with them; each step that reads a cell or a rate must read it in
// the same format, or the registration stops at the first decimal.
TEST_F(Registration, WorkedExampleUnderACommaFormat) {
  const NumberFormat comma{','};
  for (int number = 1; number <= kRateCount; ++number) {
    std::string text = rates.Text(number);
    std::replace(text.begin(), text.end(), '.', ',');
    rates.SetText(number, text);
  }
  RegisterMonth(table, rates, MonthRow(1), kJanuary, comma);
  RecalculateTotals(table, rates, comma);
  EXPECT_EQ(Row(table, 1, 1, 11),
            (Texts{"300", "20", "30", "0", "40", "0", "18", "4", "101,22", "374,514", "20300"}));
  EXPECT_EQ(Row(table, 14, 1, 10),
            (Texts{"36", "3,2", "19,2", "0", "25,6", "0", "12,42", "4,8", "101,22", "0"}));
  EXPECT_EQ(Row(table, 15, 1, 10),
            (Texts{"133,2", "11,84", "71,04", "0", "94,72", "0", "45,954", "17,76", "0", "374,514"}));
  EXPECT_EQ(Row(table, 16, 1, 11),
            (Texts{"5880", "5200", "4500", "0", "4000", "0", "720", "0", "0", "0", "20300"}));

  // The same texts read under the other format stop at the first decimal.
  EXPECT_THROW(RecalculateTotals(table, rates, NumberFormat{'.'}), ConversionError);
}

// Receipts in hundredths: water 12.5 m3, petrol 32.45 L and kerosene
// 18.05 L in March, petrol 0.55 L in April, worked out by hand with the
// default rates (water 0.16 and 200 yen plus 1200, petrol 0.64 and 100 yen,
// kerosene 0.69 and 40 yen). Every figure comes out exact through the cell
// texts, under either separator.
TEST(DecimalRegistration, WorkedExampleWithReceiptDecimals) {
  const auto hundredths = [](std::int64_t h) { return Quantity::FromHundredths(h); };
  const MonthQuantities march = {0, hundredths(1250), 0, 0, hundredths(3245), 0, hundredths(1805), 0};
  const MonthQuantities april = {0, 0, 0, 0, hundredths(55), 0, 0, 0};
  struct Expected {
    int row;
    int firstColumn;
    Texts texts;
  };
  // April's petrol is 0.55 x 100 = 55 yen with no base charge, so the year comes to 7667 + 55 =
  // 7722. The petrol total of 32.45 + 0.55 must print as 33, without decimals.
  const std::vector<Expected> expected = {
      // 12.5 x 0.16 + 32.45 x 0.64 + 18.05 x 0.69 = 2 + 20.768 + 12.4545;
      // 2500 + 3245 + 722 + water's base charge; x 3.7.
      {3, 1, {"0", "12.5", "0", "0", "32.45", "0", "18.05", "0", "35.2225", "130.32325", "7667"}},
      {4, 1, {"0", "0", "0", "0", "0.55", "0", "0", "0", "0.352", "1.3024", "55"}},
      {13, 1, {"0", "12.5", "0", "0", "33", "0", "18.05", "0", "0", "0"}},
      {14, 1, {"0", "2", "0", "0", "21.12", "0", "12.4545", "0", "35.5745", "0"}},
      {15, 1, {"0", "7.4", "0", "0", "78.144", "0", "46.08165", "0", "0", "131.62565"}},
      {16, 1, {"0", "3700", "0", "0", "3300", "0", "722", "0", "0", "0", "7722"}},
  };
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    const NumberFormat format{separator};
    // Table and rates are made anew for each separator, so no text written in one format is read
    // in the other.
    LedgerTable table;
    table.FillInitial();
    RateSettings rates;
    for (int number = 1; number <= kRateCount; ++number) {
      std::string text = rates.Text(number);
      std::replace(text.begin(), text.end(), '.', separator);
      rates.SetText(number, text);
    }
    RegisterMonth(table, rates, MonthRow(3), march, format);
    RegisterMonth(table, rates, MonthRow(4), april, format);
    RecalculateLedger(table, rates, format);
    for (const Expected& e : expected) {
      Texts texts = e.texts;
      // The expected texts are written with points and converted here; for the point itself this
      // changes nothing.
      for (std::string& text : texts) std::replace(text.begin(), text.end(), '.', separator);
      EXPECT_EQ(Row(table, e.row, e.firstColumn, e.firstColumn + static_cast<int>(texts.size()) - 1), texts)
          << "row " << e.row;
    }
  }
}

TEST_F(Registration, RepeatingARegistrationGivesTheSameTexts) {
  Register(1, kJanuary);
  Register(6, {123, 45, 6, 7, 89, 10, 11, 12});
  std::vector<Texts> before;
  // The snapshot takes in the heading row and the label column, so a stray write there would show
  // too. Equal totals also prove that they are summed afresh and not added to the previous ones.
  for (int row = 0; row < kLedgerRows; ++row) before.push_back(Row(table, row, 0, 11));
  Register(6, {123, 45, 6, 7, 89, 10, 11, 12});
  for (int row = 0; row < kLedgerRows; ++row) EXPECT_EQ(Row(table, row, 0, 11), before[static_cast<std::size_t>(row)]);
}

TEST_F(Registration, AMonthWithoutUseGetsNoBaseCharge) {
  Register(4, {0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Row(table, 4, 9, 11), (Texts{"0", "0", "0"}));
  Register(5, {0, 50, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(table.CellText(11, 5), "11200");  // 50 x 200 + water's 1200, no electricity charge
}

TEST_F(Registration, RefuseBagsAddCarbonButNeverMoney) {
  // Rate 9 is electricity's unit price. With no electricity used, even 1000 must leave the amount
  // at 0, while ten bags still give 10 x 1.2 = 12 of carbon.
  rates.SetText(9, "1000");
  Register(2, {0, 0, 0, 0, 0, 0, 0, 10});
  EXPECT_EQ(Row(table, 2, 9, 11), (Texts{"12", "44.4", "0"}));
  EXPECT_EQ(table.CellText(8, 16), "0");
}

TEST_F(Registration, ZeroTextsFromTheFileCountAsUse) {
  table.SetCellText(1, 2, "0.0");  // not the text "0", so February pays the base charge
  Register(1, {0, 0, 0, 0, 0, 0, 0, 0});
  // The total is formed from the number, so it prints as 0. The base charge depends on the cell's
  // text instead, which gives 0 x 17 + 780 in row 16.
  EXPECT_EQ(table.CellText(1, 13), "0");
  EXPECT_EQ(table.CellText(1, 16), "780");
}

TEST_F(Registration, EmptyMonthCellsFromTheFile) {
  table.SetCellText(2, 3, "");   // becomes "0" and adds nothing, not even a base charge
  table.SetCellText(11, 4, "");  // stays empty and is left out of the year's amount
  table.SetCellText(11, 5, "100");
  Register(1, {0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(table.CellText(2, 3), "0");
  EXPECT_EQ(table.CellText(2, 16), "0");
  EXPECT_EQ(table.CellText(11, 4), "");
  // The amount total adds the month cells as they stand, so May's typed 100 counts although no
  // quantity backs it.
  EXPECT_EQ(table.CellText(11, 16), "100");
}

TEST_F(Registration, RecalculationAloneLeavesTheMonthsAlone) {
  Register(1, kJanuary);
  table.SetCellText(9, 7, "");
  table.SetCellText(3, 8, "12.5");
  RecalculateTotals(table, rates, NumberFormat{});
  EXPECT_EQ(Row(table, 1, 1, 11),
            (Texts{"300", "20", "30", "0", "40", "0", "18", "4", "101.22", "374.514", "20300"}));
  // An empty carbon cell is turned into 0, whereas an empty amount cell stays empty, as the test
  // before this one shows.
  EXPECT_EQ(table.CellText(9, 7), "0");
  EXPECT_EQ(table.CellText(3, 8), "12.5");
  // August's typed 12.5 enters the resource totals, 30 + 12.5 = 42.5, although August itself was
  // never registered.
  EXPECT_EQ(table.CellText(3, 13), "42.5");
  EXPECT_EQ(table.CellText(3, 16), "6777.5");  // (30 + 12.5) x 127 + 2 x 690
}

TEST_F(Registration, ChangedRatesReachOnlyTheRegisteredMonthAndTheTotals) {
  Register(1, kJanuary);
  Register(2, kJanuary);
  rates.SetText(1, "0.24");  // electricity's carbon factor doubles
  // February's electricity carbon rises from 36 to 72, so its row goes from 101.22 to 137.22 while
  // January keeps the old figure. Row 14 then mixes two views: electricity is the year's 600 x
  // 0.24 = 144, but the carbon column adds the month cells, 101.22 + 137.22 = 238.44. The eight
  // resources therefore no longer add up to the months until the whole ledger is recalculated.
  Register(2, kJanuary);
  EXPECT_EQ(table.CellText(9, 1), "101.22");
  EXPECT_EQ(table.CellText(10, 1), "374.514");
  EXPECT_EQ(table.CellText(9, 2), "137.22");
  EXPECT_EQ(table.CellText(10, 2), "507.714");
  EXPECT_EQ(table.CellText(1, 14), "144");  // both months at the new factor
  EXPECT_EQ(table.CellText(9, 14), "238.44");
  EXPECT_EQ(table.CellText(10, 15), "882.228");
}

TEST_F(Registration, ExponentFormTextsReadBack) {
  rates.SetText(1, "1E10");
  // 999999999 x 1E10 is written in exponent form, and the totals must parse that very text again
  // from the month cell.
  Register(3, {999999999, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(table.CellText(9, 3), "9.99999999E18");
  EXPECT_EQ(table.CellText(9, 14), "9.99999999E18");
  EXPECT_EQ(table.CellText(10, 15), "3.6999999963E19");
}

TEST_F(Registration, RateTextsWithSpacesAreAccepted) {
  rates.SetText(9, " 17 ");
  Register(1, kJanuary);
  EXPECT_EQ(table.CellText(11, 1), "20300");
}

TEST_F(Registration, MovedRowsAreUsedByPosition) {
  table.MoveRow(QuantityTotalRow, 5);  // "計" now stands where May stood
  table.SetCellText(1, 13, "7");       // December's row, now at position 13
  // Position 5 is used whatever label stands there. Moving row 13 up pushed the rows from May to
  // December down by one, so December now sits where the quantity total is written and loses its
  // 7.
  Register(5, {1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(table.CellText(0, 5), "計");
  EXPECT_EQ(table.CellText(1, 5), "1");
  EXPECT_EQ(table.CellText(0, 13), "１２月");
  EXPECT_EQ(table.CellText(1, 13), "1");  // overwritten with the quantity total
}

TEST_F(Registration, ResultsBeyondTheRangeFail) {
  rates.SetText(1, "1E4931");
  // The rate alone still fits an extended long double, whose limit is near 1.19E4932; multiplied
  // by 999999999 it does not.
  EXPECT_THROW(RegisterMonth(table, rates, 1, {999999999, 0, 0, 0, 0, 0, 0, 0}, NumberFormat{}), RangeError);
  // The quantities are written before any carbon is worked out, so they stay after the failure
  // while the carbon cell keeps its initial 0.
  EXPECT_EQ(table.CellText(1, 1), "999999999");
  EXPECT_EQ(table.CellText(9, 1), "0");
}

// Where each kind of bad text stops a registration of January. Totals start
// from the marker "5" so that a cell not yet reached can be told apart.
struct StopCase {
  const char* name;
  // Runs after the markers are set, so it may overwrite a marked cell.
  std::function<void(LedgerTable&, RateSettings&)> spoil;
  // When false, the totals are calculated directly, with no month registered first.
  bool registerMonth;
  std::vector<std::tuple<int, int, std::string>> expected;  // column, row, text
  // GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes
  // of the struct.
  friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class StopPoints : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopPoints, KeepWhatWasWrittenAndStopThere) {
  const StopCase& c = GetParam();
  LedgerTable table;
  RateSettings rates;
  table.FillInitial();
  // Only the result columns of the months get the marker; their quantities stay 0. The markers
  // count as real amounts in the last case: the year's amount reaches 20300 + 5 = 20305 after
  // February and stops at March, while carbon already holds 101.22 + 5 + 5 = 111.22, because a
  // month's carbon is added before its amount is read.
  for (int row = 1; row <= 12; ++row) {
    for (int column = 9; column <= 11; ++column) table.SetCellText(column, row, "5");
  }
  for (int row = 13; row <= 16; ++row) {
    for (int column = 1; column <= 11; ++column) table.SetCellText(column, row, "5");
  }
  c.spoil(table, rates);
  // Both calls share one block, so a throw in RegisterMonth skips the totals and rows 13 to 16
  // keep their markers.
  EXPECT_THROW(
      {
        if (c.registerMonth) RegisterMonth(table, rates, 1, kJanuary, NumberFormat{});
        RecalculateTotals(table, rates, NumberFormat{});
      },
      ConversionError);
  for (const auto& [column, row, text] : c.expected) {
    EXPECT_EQ(table.CellText(column, row), text) << "cell (" << column << ", " << row << ")";
  }
}

void SetRate(RateSettings& rates, int number, const char* text) { rates.SetText(number, text); }

// A month is written in the order quantities, carbon, amount, carbon dioxide. A bad unit price
// therefore leaves carbon at 101.22 and carbon dioxide at 5, and a bad base charge for water stops
// at 17630 + 780 = 18410. LP gas is unused in January, so its bad base charge lets the month
// finish and stops only the totals, which go resource by resource and read that charge even
// without use.
INSTANTIATE_TEST_SUITE_P(
    Registration, StopPoints,
    ::testing::Values(
        StopCase{"CarbonFactor", [](auto&, auto& r) { SetRate(r, 2, "x"); }, true,
                 {{1, 1, "300"}, {8, 1, "4"}, {9, 1, "5"}, {11, 1, "5"}, {1, 13, "5"}}},
        StopCase{"UnitPrice", [](auto&, auto& r) { SetRate(r, 15, "1,5"); }, true,
                 {{8, 1, "4"}, {9, 1, "101.22"}, {11, 1, "5"}, {10, 1, "5"}}},
        StopCase{"BaseChargeOfAUsedKind", [](auto&, auto& r) { SetRate(r, 17, ""); }, true,
                 {{11, 1, "18410"}, {10, 1, "5"}, {1, 13, "5"}}},
        StopCase{"BaseChargeOfAnUnusedKind", [](auto&, auto& r) { SetRate(r, 19, "abc"); }, true,
                 {{10, 1, "374.514"},
                  {11, 1, "20300"},
                  {3, 16, "4500"},
                  {4, 13, "0"},
                  {4, 16, "0"},
                  {5, 13, "5"}}},
        StopCase{"RateWithoutAMonth", [](auto&, auto& r) { SetRate(r, 3, "0.64kg"); }, false,
                 {{1, 1, "0"}, {2, 14, "0"}, {3, 13, "0"}, {3, 16, "0"}, {4, 13, "5"}}},
        StopCase{"MonthCellOfAResource",
                 [](auto& t, auto&) {
                   // June's 9 is added before July stops the sum, so the petrol totals show 40 + 9
                   // = 49 and 49 x 0.64 = 31.36: the cells are updated month by month. July's
                   // blank is not a number, whereas an empty cell would count as 0.
                   t.SetCellText(5, 6, "9");
                   t.SetCellText(5, 7, " ");
                 },
                 true,
                 {{4, 16, "0"}, {5, 13, "49"}, {5, 14, "31.36"}, {6, 13, "5"}}},
        StopCase{"MonthCellOfTheAmountColumn", [](auto& t, auto&) { t.SetCellText(11, 3, "x"); }, true,
                 {{10, 15, "0"},
                  {9, 13, "0"},
                  {11, 16, "20305"},
                  {9, 14, "111.22"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// Adds the numbers parsed from the cell texts, both end columns included, so the sum rests on what
// the cells show.
long double Sum(const LedgerTable& table, int row, int firstColumn, int lastColumn) {
  long double sum = 0.0L;
  for (int column = firstColumn; column <= lastColumn; ++column) sum += ParseDecimal(table.CellText(column, row), {});
  return sum;
}

// Goes over the month rows only; the total rows below would otherwise be counted as well.
long double MonthSum(const LedgerTable& table, int column) {
  long double sum = 0.0L;
  for (int row = kFirstMonthRow; row <= kLastMonthRow; ++row) sum += ParseDecimal(table.CellText(column, row), {});
  return sum;
}

// A household's year with the prices changing twice; every month is
// registered through the whole-year recalculation, as the window does.
class WholeYear : public ::testing::Test {
 protected:
  WholeYear() { table.FillInitial(); }
  // Every month row is worked out again at the current rates, so earlier months also move to a new
  // price.
  void Register(int month, const MonthQuantities& quantities) {
    RegisterMonth(table, rates, MonthRow(month), quantities, NumberFormat{});
    RecalculateLedger(table, rates, NumberFormat{});
  }
  // Holds only after RecalculateLedger, since RecalculateTotals alone leaves older months at older
  // rates. The sums are compared as formatted texts, the same form in which the cells hold them.
  void ExpectOneSetOfRates() const {
    // The twelve months and the eight resources add up to the same year.
    EXPECT_EQ(FormatDecimal(Sum(table, CarbonTotalRow, 1, 8), {}), table.CellText(CarbonColumn, CarbonTotalRow));
    EXPECT_EQ(FormatDecimal(Sum(table, AmountTotalRow, 1, 8), {}), table.CellText(AmountColumn, AmountTotalRow));
    EXPECT_EQ(FormatDecimal(MonthSum(table, CarbonColumn), {}), table.CellText(CarbonColumn, CarbonTotalRow));
    EXPECT_EQ(FormatDecimal(MonthSum(table, AmountColumn), {}), table.CellText(AmountColumn, AmountTotalRow));
    EXPECT_EQ(FormatDecimal(Sum(table, CarbonDioxideTotalRow, 1, 8), {}),
              table.CellText(CarbonDioxideColumn, CarbonDioxideTotalRow));
  }
  LedgerTable table;
  RateSettings rates;
};

TEST_F(WholeYear, MonthsAndResourcesAlwaysAgreeAfterRateChanges) {
  const MonthQuantities months[12] = {
      {412, 18, 31, 0, 38, 0, 54, 6}, {398, 17, 35, 0, 41, 0, 60, 5}, {351, 19, 28, 0, 36, 0, 41, 6},
      {290, 20, 22, 0, 44, 0, 12, 7}, {265, 21, 17, 0, 39, 0, 0, 6},  {301, 23, 14, 0, 47, 0, 0, 8},
      {402, 26, 12, 0, 52, 0, 0, 7},  {455, 27, 11, 0, 61, 0, 0, 9},  {338, 24, 13, 0, 40, 0, 0, 6},
      {287, 21, 18, 0, 37, 0, 8, 6},  {322, 19, 25, 0, 35, 0, 33, 5}, {430, 18, 33, 0, 42, 0, 58, 7},
  };
  for (int month = 1; month <= 12; ++month) {
    if (month == 4) rates.SetText(9, "31");     // electricity from 17 to 31 yen
    if (month == 8) rates.SetText(13, "174");   // petrol
    if (month == 10) rates.SetText(1, "0.441");  // a new carbon factor
    Register(month, months[month - 1]);
    SCOPED_TRACE(month);
    // Checked after each month and not just at the end, so a failure names the first month where
    // the two sums part.
    ExpectOneSetOfRates();
  }
  // January was computed again with the prices of December.
  EXPECT_EQ(table.CellText(AmountColumn, 1), FormatDecimal(412.0L * 31 + 18 * 200 + 31 * 127 + 38 * 174 + 54 * 40 +
                                                               780 + 1200 + 690,
                                                           {}));
}

TEST_F(WholeYear, ATableComputedWithTheseRatesComesOutUnchanged) {
  Register(1, kJanuary);
  Register(6, {120, 9, 0, 3, 0, 22, 0, 2});
  const LedgerTable before = table;
  RecalculateLedger(table, rates, NumberFormat{});
  // With unchanged rates a recalculation reproduces every text exactly, so comparing the table
  // before and after tells whether its figures match the current rates.
  EXPECT_TRUE(table.HasSameCells(before));

  rates.SetText(10, "210");  // water's price
  RecalculateLedger(table, rates, NumberFormat{});
  EXPECT_EQ(table.CellText(AmountColumn, 1), "20500");  // 20300 + 20 x 10
  EXPECT_FALSE(table.HasSameCells(before));
}

TEST_F(WholeYear, FailuresNameTheCellOrTheRate) {
  table.SetCellText(4, 7, "1,5");
  try {
    RecalculateLedger(table, rates, NumberFormat{});
    // Without this line a call that does not throw would pass the test unnoticed.
    ADD_FAILURE() << "a month cell that is no number went through";
  } catch (const CellTextError& error) {
    EXPECT_EQ(error.column(), 4);
    EXPECT_EQ(error.row(), 7);
    EXPECT_EQ(error.text(), "1,5");
  }
  // Puts back a readable cell so that the rate below is the only bad text left.
  table.SetCellText(4, 7, "0");
  // Rate 12 is LP gas's unit price. No month uses LP gas here, yet the rate is still read and must
  // be a number.
  rates.SetText(12, "330yen");
  try {
    RecalculateLedger(table, rates, NumberFormat{});
    ADD_FAILURE() << "a rate that is no number went through";
  } catch (const RateTextError& error) {
    EXPECT_EQ(error.number(), 12);
    EXPECT_EQ(error.text(), "330yen");
  }
}

TEST_F(WholeYear, TheNextYearKeepsTheLabelsAndStartsFromNothing) {
  Register(1, kJanuary);
  Register(6, {120, 9, 0, 3, 0, 22, 0, 2});
  const LedgerTable closed = table;
  const LedgerTable next = NextYear(table, rates, NumberFormat{});
  EXPECT_TRUE(table.HasSameCells(closed)) << "the closed year is left as it is";
  LedgerTable fresh;
  fresh.FillInitial();
  // The new year is compared with an empty table that went through the same recalculation, so both
  // hold texts written by the same steps.
  RecalculateLedger(fresh, rates, NumberFormat{});
  EXPECT_TRUE(next.HasSameCells(fresh));
  EXPECT_EQ(next.CellText(0, MonthRow(6)), closed.CellText(0, MonthRow(6)));
  EXPECT_EQ(next.CellText(AmountColumn, AmountTotalRow), "0");

  // A closed year whose rows another program reordered starts the next in
  // month order, its totals in the total rows.
  table.MoveRow(QuantityTotalRow, 5);
  // Now a total row stands among the months and February stands further down. Equality with the
  // fresh table covers labels as well as figures, so NextYear must not carry over the order of the
  // rows.
  table.MoveRow(2, 9);
  EXPECT_TRUE(NextYear(table, rates, NumberFormat{}).HasSameCells(fresh));
}

}  // namespace
}  // namespace nuvrel
