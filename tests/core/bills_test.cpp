// A slip's amount stands for a resource's estimate, and a slip covering two
// months shares its quantity and amount between them, the earlier month
// taking the odd hundredth (or the odd yen, or the odd kWh).

#include "core/bills.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registration.h"

namespace nuvrel {
namespace {

TEST(Bills, SplitsGiveTheEarlierMonthTheOddUnit) {
  const struct {
    const char* name;
    std::int64_t total;  // hundredths
    bool amount;         // else a quantity of `kind`
    ResourceKind kind;
    std::int64_t first;
    std::int64_t second;
  } cases[] = {
      {"47 m3 of water", 4700, false, ResourceKind::Water, 2350, 2350},
      {"47.01 m3 of water", 4701, false, ResourceKind::Water, 2351, 2350},
      {"0.01 m3", 1, false, ResourceKind::Water, 1, 0},
      {"nothing", 0, false, ResourceKind::CityGas, 0, 0},
      {"461 kWh stay whole", 46100, false, ResourceKind::Electricity, 23100, 23000},
      {"4701 yen stay whole", 470100, true, ResourceKind::Water, 235100, 235000},
      {"9402 yen", 940200, true, ResourceKind::Water, 470100, 470100},
      {"4701.05 yen in sen", 470105, true, ResourceKind::Water, 235053, 235052},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Quantity total = Quantity::FromHundredths(c.total);
    const auto [first, second] = c.amount ? SplitAmount(total) : SplitQuantity(total, c.kind);
    EXPECT_EQ(first.Hundredths(), c.first);
    EXPECT_EQ(second.Hundredths(), c.second);
    EXPECT_EQ(first + second, total);
  }
}

// A year with water in February and March, electricity in March.
struct BillYear {
  BillYear() {
    m_table.FillInitial();
    m_table.SetCellText(ColumnOf(ResourceKind::Water), MonthRow(2), "47");
    m_table.SetCellText(ColumnOf(ResourceKind::Water), MonthRow(3), "20");
    m_table.SetCellText(ColumnOf(ResourceKind::Electricity), MonthRow(3), "300");
    RecalculateYear(m_table, m_records, m_settings, {});
  }
  void Enter(int month, ResourceKind kind, std::optional<Quantity> amount, bool twoMonths) {
    MonthBills bills = BillsOf(m_records, month, {});
    bills[static_cast<std::size_t>(ColumnOf(kind) - 1)] = {amount, twoMonths};
    EnterBills(m_table, m_records, month, bills, {});
    RecalculateYear(m_table, m_records, m_settings, {});
  }
  std::string Money(int month) const { return m_table.CellText(AmountColumn, MonthRow(month)); }
  std::string Water(int row) const { return m_table.CellText(ColumnOf(ResourceKind::Water), row); }
  void ExpectTheYearAgrees() const {
    long double months = 0.0L;
    long double resources = 0.0L;
    for (int row = 1; row <= 12; ++row) months += ParseDecimal(m_table.CellText(AmountColumn, row), {});
    for (int column = 1; column <= kResourceCount; ++column) {
      resources += ParseDecimal(m_table.CellText(column, AmountTotalRow), {});
    }
    EXPECT_EQ(FormatDecimal(months, {}), m_table.CellText(AmountColumn, AmountTotalRow));
    EXPECT_EQ(FormatDecimal(resources, {}), m_table.CellText(AmountColumn, AmountTotalRow));
  }

  RateSettings m_settings;
  MonthRecords m_records;
  LedgerTable m_table;
};

// Default rates: water 200 yen a m3 and 1200 a month's base charge,
// electricity 17 yen a kWh and 780. Before any bill: February
// 47 * 200 + 1200 = 10600, March 20 * 200 + 1200 + 300 * 17 + 780 = 11080.
TEST(EnteredBills, TokyoWaterEveryTwoMonths) {
  const struct {
    const char* name;
    std::optional<Quantity> amount;
    const char* january;
    const char* february;
    const char* janWater;
    const char* febWater;
    BilledAmount janBill;
    BilledAmount febBill;
  } cases[] = {
      // 23.5 * 200 + 1200 each: both months used water, both pay the base.
      {"quantity only", std::nullopt, "5900", "5900", "23.5", "23.5", {"", 2}, {"", 1}},
      {"9402 yen", Quantity(9402), "4701", "4701", "23.5", "23.5", {"4701", 2}, {"4701", 1}},
      {"4701 yen", Quantity(4701), "2351", "2350", "23.5", "23.5", {"2351", 2}, {"2350", 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BillYear fresh;
    fresh.Enter(2, ResourceKind::Water, c.amount, true);
    EXPECT_EQ(fresh.Money(1), c.january);
    EXPECT_EQ(fresh.Money(2), c.february);
    EXPECT_EQ(fresh.Water(1), c.janWater);
    EXPECT_EQ(fresh.Water(2), c.febWater);
    EXPECT_EQ(fresh.m_records.Month(1).Billed(ResourceKind::Water), c.janBill);
    EXPECT_EQ(fresh.m_records.Month(2).Billed(ResourceKind::Water), c.febBill);
    EXPECT_EQ(fresh.Water(QuantityTotalRow), "67") << "the year keeps the slip's 47 and March's 20";
    fresh.ExpectTheYearAgrees();

    // Entered again, the bill is shared from the two months' sum, not halved again.
    fresh.Enter(2, ResourceKind::Water, c.amount, true);
    EXPECT_EQ(fresh.Water(1), c.janWater);
    EXPECT_EQ(fresh.Water(2), c.febWater);
    EXPECT_EQ(BillsOf(fresh.m_records, 2, {})[1].amount, c.amount);
  }
}

TEST(EnteredBills, OneMonthsBillStandsForItsEstimate) {
  BillYear year;
  year.Enter(3, ResourceKind::Water, Quantity::FromHundredths(523456), false);
  // 5234.56 for water, 300 * 17 + 780 for electricity.
  EXPECT_EQ(year.Money(3), "11114.56");
  EXPECT_EQ(year.m_records.Month(3).Billed(ResourceKind::Water), (BilledAmount{"5234.56", 0}));
  year.ExpectTheYearAgrees();
  year.Enter(3, ResourceKind::Water, std::nullopt, false);
  EXPECT_EQ(year.Money(3), "11080") << "an empty amount is the estimate again";
  EXPECT_TRUE(year.m_records.Month(3).Billed(ResourceKind::Water).amount.empty());
}

TEST(EnteredBills, ASharedBillTakenBackLeavesNoHalfBehind) {
  BillYear year;
  year.Enter(3, ResourceKind::Water, Quantity(4000), true);
  EXPECT_EQ(year.m_records.Month(2).Billed(ResourceKind::Water), (BilledAmount{"2000", 3}));
  year.Enter(3, ResourceKind::Water, Quantity(2500), false);
  EXPECT_EQ(year.m_records.Month(2).Billed(ResourceKind::Water), BilledAmount{});
  EXPECT_EQ(year.m_records.Month(3).Billed(ResourceKind::Water), (BilledAmount{"2500", 0}));
  EXPECT_EQ(year.Water(MonthRow(2)), "10") << "the quantities stay as shared";
}

TEST(EnteredBills, JanuaryHasNoMonthBeforeInItsYear) {
  BillYear year;
  year.m_table.SetCellText(ColumnOf(ResourceKind::Water), MonthRow(1), "30");
  year.Enter(1, ResourceKind::Water, Quantity(5000), true);
  EXPECT_EQ(year.Water(MonthRow(1)), "30");
  EXPECT_EQ(year.m_records.Month(1).Billed(ResourceKind::Water), (BilledAmount{"5000", 0}));
}

TEST(EnteredBills, ASlipOverAMonthsOwnQuantityIsNamedBeforeItIsShared) {
  const auto twoMonths = [](ResourceKind kind) {
    MonthBills bills{};
    bills[static_cast<std::size_t>(ColumnOf(kind) - 1)] = {std::nullopt, true};
    return bills;
  };
  BillYear year;
  // February holds 47 of its own: March's 20 shared would put 10 in each.
  EXPECT_EQ(QuantitiesOverwritten(year.m_table, year.m_records, 3, twoMonths(ResourceKind::Water), {}),
            (std::vector<SharedQuantity>{{ResourceKind::Water, "47", "10", "20", "10"}}));
  // Nothing is asked where the month before holds nothing of that
  // resource, for January, for a bill of one month, or for a bill shared
  // already, which is shared again from the two months' sum.
  EXPECT_TRUE(QuantitiesOverwritten(year.m_table, year.m_records, 3, twoMonths(ResourceKind::Electricity), {}).empty());
  EXPECT_TRUE(QuantitiesOverwritten(year.m_table, year.m_records, 1, twoMonths(ResourceKind::Water), {}).empty());
  EXPECT_TRUE(QuantitiesOverwritten(year.m_table, year.m_records, 3, MonthBills{}, {}).empty());
  year.Enter(3, ResourceKind::Water, std::nullopt, true);
  EXPECT_TRUE(QuantitiesOverwritten(year.m_table, year.m_records, 3, twoMonths(ResourceKind::Water), {}).empty());
  EXPECT_EQ(year.Water(MonthRow(2)), "10") << "asking changes nothing";
}

TEST(EnteredBills, TheNoteNamesTheBilledMonthsAndResources) {
  BillYear year;
  EXPECT_EQ(BilledNote(year.m_records), "");
  year.Enter(3, ResourceKind::Water, Quantity(4000), true);
  year.Enter(3, ResourceKind::Electricity, Quantity(6000), false);
  EXPECT_EQ(BilledNote(year.m_records), "請求額を含む月: 2月（上水道）、3月（電力・上水道）");
}

TEST(Bills, EstimatedMoneyIsPriceAndBaseWhereUsed) {
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(ColumnOf(ResourceKind::Water), MonthRow(4), "23.5");
  const RateSettings rates;
  EXPECT_EQ(EstimatedMoney(table, rates, 4, ResourceKind::Water, {}), 5900.0L);
  EXPECT_EQ(EstimatedMoney(table, rates, 4, ResourceKind::Electricity, {}), 0.0L);
}

}  // namespace
}  // namespace nuvrel
