#include "core/year_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/rate_settings.h"
#include "core/registration.h"

namespace nuvrel {
namespace {

constexpr NumberFormat kFormat{};

// A year as the program saves it: the given months registered with `rates`,
// every other month 0, all computed with one set of rates.
LedgerTable Year(const std::vector<std::pair<int, MonthQuantities>>& months, const RateTexts& rates) {
  LedgerTable table;
  table.FillInitial();
  for (const auto& [month, quantities] : months) RegisterMonth(table, rates, MonthRow(month), quantities, kFormat);
  RecalculateLedger(table, rates, kFormat);
  return table;
}

const MonthQuantities kWinter = {300, 20, 30, 0, 40, 0, 18, 4};
const MonthQuantities kSummer = {420, 28, 12, 0, 55, 0, 0, 5};

std::vector<std::pair<int, MonthQuantities>> WholeYear() {
  std::vector<std::pair<int, MonthQuantities>> months;
  for (int month = 1; month <= 12; ++month) months.push_back({month, month >= 6 && month <= 9 ? kSummer : kWinter});
  return months;
}

long double Cell(const LedgerTable& table, int column, int row) { return ParseDecimal(table.CellText(column, row), kFormat); }

TEST(YearComparison, TheSameYearTwiceChangesNothingAndKeepsEveryStoredFigure) {
  const RateSettings rates;
  const LedgerTable year = Year(WholeYear(), rates);
  const YearComparison comparison = CompareYears(year, year, kFormat);

  EXPECT_EQ(comparison.ComparedMonthCount(), 12);
  EXPECT_EQ(comparison.co2.current, Cell(year, CarbonDioxideColumn, CarbonDioxideTotalRow));
  EXPECT_EQ(comparison.co2.past, comparison.co2.current);
  EXPECT_EQ(comparison.money.current, Cell(year, AmountColumn, AmountTotalRow));
  for (ResourceKind kind : kResourceKinds) {
    const ResourceComparison& resource = comparison.resources[static_cast<std::size_t>(ColumnOf(kind) - 1)];
    // A whole year compares the stored figures themselves, not a product.
    EXPECT_EQ(resource.co2.current, Cell(year, ColumnOf(kind), CarbonDioxideTotalRow));
    ASSERT_TRUE(resource.money.has_value());
    EXPECT_EQ(resource.money->current, Cell(year, ColumnOf(kind), AmountTotalRow));
    EXPECT_EQ(resource.quantity.Difference(), 0.0L);
  }
  ASSERT_TRUE(comparison.co2.ChangePercent().has_value());
  EXPECT_EQ(*comparison.co2.ChangePercent(), 0.0L);
}

TEST(YearComparison, AYearJustBegunIsComparedOnItsOwnMonthsWithEachYearsOwnRates) {
  RateSettings pastRates;
  pastRates.SetText(1, "0.24");  // electricity's carbon factor was twice today's
  const LedgerTable past = Year(WholeYear(), pastRates);
  const RateSettings rates;
  const LedgerTable current = Year({{1, kWinter}, {2, kWinter}, {3, kSummer}}, rates);

  const YearComparison comparison = CompareYears(current, past, kFormat);

  EXPECT_EQ(ComparedMonthsText(comparison.compared), "1〜3月");
  EXPECT_EQ(comparison.ComparedMonthCount(), 3);
  // The totals cover January to March of both years, not a whole past year.
  const long double pastCarbon = Cell(past, CarbonColumn, 1) + Cell(past, CarbonColumn, 2) + Cell(past, CarbonColumn, 3);
  EXPECT_EQ(comparison.co2.past, pastCarbon * CarbonDioxideFactor);
  EXPECT_EQ(comparison.money.past, Cell(past, AmountColumn, 1) + Cell(past, AmountColumn, 2) + Cell(past, AmountColumn, 3));
  // This year's figures are the ones its ledger shows.
  EXPECT_EQ(comparison.co2.current, Cell(current, CarbonDioxideColumn, CarbonDioxideTotalRow));
  EXPECT_EQ(comparison.money.current, Cell(current, AmountColumn, AmountTotalRow));
  EXPECT_GT(*comparison.co2.ChangePercent(), -50.0L);

  const ResourceComparison& electricity = comparison.resources[0];
  EXPECT_EQ(electricity.quantity.current, 300.0L + 300.0L + 420.0L);
  EXPECT_EQ(electricity.quantity.past, 300.0L + 300.0L + 300.0L);
  // Each year's CO2 by its own factor: 0.24 and 0.12 kg C per kWh, 3.7 kg CO2 per kg C.
  EXPECT_NEAR(static_cast<double>(electricity.co2.past), 900 * 0.24 * 3.7, 1e-9);
  EXPECT_NEAR(static_cast<double>(electricity.co2.current), 1020 * 0.12 * 3.7, 1e-9);
  // A resource's money is stored for the whole year only.
  EXPECT_FALSE(electricity.money.has_value());
  // The months not entered still stand in the paired bars.
  EXPECT_EQ(comparison.co2PerMonth[11].current, 0.0L);
  EXPECT_EQ(comparison.co2PerMonth[11].past, Cell(past, CarbonDioxideColumn, 12));
}

TEST(YearComparison, NoUseInThePastYearHasNoChange) {
  const RateSettings rates;
  MonthQuantities noKerosene = kWinter;
  noKerosene[6] = 0;
  const LedgerTable past = Year({{1, noKerosene}}, rates);
  const LedgerTable current = Year({{1, kWinter}}, rates);

  const YearComparison comparison = CompareYears(current, past, kFormat);

  const ResourceComparison& kerosene = comparison.resources[6];
  EXPECT_EQ(kerosene.quantity.current, 18.0L);
  EXPECT_FALSE(kerosene.quantity.ChangePercent().has_value());
  EXPECT_FALSE(kerosene.co2.ChangePercent().has_value());
  // Neither year used LP gas: still no change, not 0 % of nothing.
  EXPECT_FALSE(comparison.resources[3].quantity.ChangePercent().has_value());
  EXPECT_EQ(comparison.resources[3].co2.current, 0.0L);
}

TEST(YearComparison, AnEmptyYearComparesNoMonths) {
  const RateSettings rates;
  const LedgerTable past = Year(WholeYear(), rates);
  const LedgerTable current = Year({}, rates);

  const YearComparison comparison = CompareYears(current, past, kFormat);

  EXPECT_EQ(comparison.ComparedMonthCount(), 0);
  EXPECT_EQ(ComparedMonthsText(comparison.compared), "");
  EXPECT_EQ(comparison.co2.past, 0.0L);
  EXPECT_FALSE(comparison.co2.ChangePercent().has_value());
}

TEST(YearComparison, AFigureThatIsNoNumberIsNamed) {
  const RateSettings rates;
  LedgerTable past = Year(WholeYear(), rates);
  const LedgerTable current = Year({{1, kWinter}}, rates);
  past.SetCellText(AmountColumn, 4, "12a");
  try {
    CompareYears(current, past, kFormat);
    FAIL() << "the unreadable money of April was compared";
  } catch (const CellTextError& error) {
    EXPECT_EQ(error.column(), AmountColumn);
    EXPECT_EQ(error.row(), 4);
    EXPECT_EQ(error.text(), "12a");
  }
}

TEST(YearComparison, MonthsAreNamedAsRuns) {
  const struct {
    std::vector<int> months;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{1}, "1月"},
      {{1, 2}, "1・2月"},
      {{1, 2, 3}, "1〜3月"},
      {{1, 2, 3, 5}, "1〜3・5月"},
      {{2, 4, 6}, "2・4・6月"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "1〜12月"},
      {{11, 12}, "11・12月"},
  };
  for (const auto& c : cases) {
    std::array<bool, 12> compared{};
    for (int month : c.months) compared[static_cast<std::size_t>(month - 1)] = true;
    EXPECT_EQ(ComparedMonthsText(compared), c.text) << c.months.size() << " months";
  }
}

}  // namespace
}  // namespace nuvrel
