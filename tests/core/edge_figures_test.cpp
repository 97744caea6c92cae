// Figures at the edges of the extended range, as a settings file, a ledger
// or a month-records file can bring them: every figure turned into text
// gives a defined one ("—" where no figure makes sense), and a result
// beyond the range names the rate, the bill or the cell behind it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/bills.h"
#include "core/figure_range_error.h"
#include "core/grouped_number.h"
#include "core/registration.h"
#include "core/target_months.h"
#include "core/year_comparison.h"
#include "core/year_target.h"

namespace nuvrel {
namespace {

constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
const long double kNaN = std::nanl("");
constexpr long double kLargest = std::numeric_limits<long double>::max();
constexpr long double kSmallest = std::numeric_limits<long double>::denorm_min();

TEST(EdgeFigures, AWholeNumberIsDigitsOrADashForEveryValue) {
  const struct {
    long double value;
    const char* text;
  } cases[] = {
      {0.0L, "0"},          {-0.0L, "0"},          {0.4999L, "0"},
      {0.5L, "1"},          {-1234.5L, "1,235"},   {999999999999999.4L, "999,999,999,999,999"},
      {1E15L, "—"},         {-1E15L, "—"},         {kLargest, "—"},
      {kSmallest, "0"},     {kInfinity, "—"},      {-kInfinity, "—"},
      {kNaN, "—"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.value));
    EXPECT_EQ(GroupedWhole(c.value), c.text);
    EXPECT_EQ(WholeDigits(c.value).has_value(), std::string(c.text) != "—");
  }
}

TEST(EdgeFigures, TargetSentencesOfFiguresBeyondTheRangeShowADash) {
  const struct {
    const char* what;
    long double actual, target, outlook, yearTarget;
    std::string standing, outlookSentence;
  } cases[] = {
      {"our year is infinite", kInfinity, 100, kInfinity, 1200, "3月まで: 目標より — kg 多い",
       "残りの月が2025年と同じなら、年間 — kg（目標より — kg 多い）"},
      {"the base is infinite", 100, kInfinity, kInfinity, kInfinity, "3月まで: 目標より — kg 少ない",
       "残りの月が2025年と同じなら、年間 — kg（—）"},
      {"both are infinite", kInfinity, kInfinity, kInfinity, kInfinity, "3月まで: —",
       "残りの月が2025年と同じなら、年間 — kg（—）"},
      {"no figure at all", kNaN, 100, kNaN, 1200, "3月まで: —", "残りの月が2025年と同じなら、年間 — kg（—）"},
      {"the smallest figures", kSmallest, -kSmallest, kSmallest, 0, "3月まで: 目標どおり",
       "残りの月が2025年と同じなら、年間 0 kg（目標どおり）"},
      {"beyond the ledger's digits", 2E15L, 0, 2E15L, 0, "3月まで: 目標より — kg 多い",
       "残りの月が2025年と同じなら、年間 — kg（目標より — kg 多い）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TargetStanding standing;
    standing.throughMonth = 3;
    standing.monthsEntered = 3;
    standing.actualKg = c.actual;
    standing.targetKg = c.target;
    standing.outlookKg = c.outlook;
    standing.yearTargetKg = c.yearTarget;
    EXPECT_EQ(StandingSentence(standing), c.standing);
    EXPECT_EQ(OutlookSentence(standing, "2025年"), c.outlookSentence);
  }
}

TEST(EdgeFigures, AYearsChangeBeyondTheRangeIsNone) {
  const struct {
    long double current, past;
    std::optional<long double> percent;
  } cases[] = {
      {150, 100, 50.0L},           {0, 1E4000L, -100.0L},      {1E4000L, kSmallest, std::nullopt},
      {kLargest, -kLargest, std::nullopt}, {kInfinity, 100, std::nullopt}, {100, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.current));
    EXPECT_EQ((ComparedFigure{c.current, c.past}.ChangePercent()), c.percent);
  }
}

// A result beyond the range names the largest figure it was worked out
// from, where the household finds it.
struct NamedCase {
  const char* what;
  std::function<void(LedgerTable&, MonthRecords&, RateSettings&)> spoil;
  FigureRangeError::Where where;
  const char* text;
};

using Source = FigureRangeError::Source;

TEST(EdgeFigures, AResultBeyondTheRangeNamesTheFigureBehindIt) {
  const RateSettings defaults;
  const NamedCase cases[] = {
      {"a carbon factor of the settings",
       [](LedgerTable&, MonthRecords&, RateSettings& rates) { rates.SetText(1, "1E4932"); },
       {Source::SettingsRate, 1, 0, 0, 0}, "1E4932"},
      {"a negative unit price",
       [](LedgerTable&, MonthRecords&, RateSettings& rates) { rates.SetText(15, "-1E4932"); },
       {Source::SettingsRate, 15, 0, 0, 0}, "-1E4932"},
      {"a base charge added month after month",
       [](LedgerTable& table, MonthRecords&, RateSettings& rates) {
         rates.SetText(17, "1E4932");
         table.SetCellText(2, MonthRow(2), "5");
       },
       {Source::SettingsRate, 17, 0, 0, 0}, "1E4932"},
      {"January's own carbon factor",
       [&defaults](LedgerTable&, MonthRecords& records, RateSettings&) {
         records.KeepRates(1, defaults);
         records.Month(1).rates->SetText(5, "1E4932");
       },
       {Source::MonthRate, 5, 1, 0, 0}, "1E4932"},
      {"a quantity of another month",
       [](LedgerTable& table, MonthRecords&, RateSettings&) { table.SetCellText(7, MonthRow(2), "1E4932"); },
       {Source::Cell, 0, 0, 7, 2}, "1E4932"},
      {"two months' quantities together",
       [](LedgerTable& table, MonthRecords&, RateSettings&) {
         table.SetCellText(8, MonthRow(2), "2E4931");
         table.SetCellText(8, MonthRow(5), "1.5E4931");
       },
       {Source::Cell, 0, 0, 8, 2}, "2E4931"},
      {"two bills of a month",
       [](LedgerTable&, MonthRecords& records, RateSettings&) {
         records.Month(4).Billed(ResourceKind::Electricity).amount = "1E4932";
         records.Month(4).Billed(ResourceKind::Water).amount = "1.1E4932";
       },
       {Source::Bill, 0, 4, 2, 0}, "1.1E4932"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LedgerTable table;
    table.FillInitial();
    MonthRecords records;
    RateSettings rates;
    c.spoil(table, records, rates);
    try {
      RegisterMonth(table, records, rates, MonthRow(1), {300, 20, 30, 0, 40, 0, 18, 4}, NumberFormat{});
      RecalculateYear(table, records, rates, NumberFormat{});
      ADD_FAILURE() << "no failure";
    } catch (const FigureRangeError& error) {
      EXPECT_EQ(error.where(), c.where);
      EXPECT_EQ(error.text(), c.text);
    }
  }
}

// The tiniest figures the range holds compute as the nothing they are.
TEST(EdgeFigures, FiguresAtTheBottomOfTheRangeComputeAsNothing) {
  LedgerTable table;
  table.FillInitial();
  MonthRecords records;
  RateSettings rates;
  rates.SetText(9, "1E-4950");
  records.KeepRates(2, rates);
  records.Month(2).rates->SetText(1, "-1E-4950");
  table.SetCellText(11, MonthRow(3), "1E-4950");
  RegisterMonth(table, records, rates, MonthRow(1), {300, 20, 30, 0, 40, 0, 18, 4}, NumberFormat{});
  RegisterMonth(table, records, rates, MonthRow(2), {300, 0, 0, 0, 0, 0, 0, 0}, NumberFormat{});
  RecalculateYear(table, records, rates, NumberFormat{});
  EXPECT_EQ(table.CellText(11, 1), "15200");  // electricity at no price, its base charge still paid
  EXPECT_EQ(table.CellText(9, 2), "0");
  EXPECT_EQ(table.CellText(11, 3), "0");
  EXPECT_EQ(table.CellText(9, 14), "101.22");
}

TEST(EdgeFigures, BillAmountsBeyondWhatASlipCarriesAreNamedOrShownAsADash) {
  const struct {
    const char* electricity;
    const char* water;
    const char* note;
    bool named;  // BillsOf names the bill
  } cases[] = {
      {"1234", "66", "1300", false},
      {"1E4000", "", "1E4000", true},
      {"1E4932", "1E4932", "—", true},
      {"abc", "", "—", false},
      {"1E-4950", "", "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.electricity);
    MonthRecords records;
    records.Month(6).Billed(ResourceKind::Electricity).amount = c.electricity;
    records.Month(6).Billed(ResourceKind::Water).amount = c.water;
    EXPECT_EQ(BilledSumText(records.Month(6), NumberFormat{}), c.note);
    if (c.named) {
      EXPECT_THROW(BillsOf(records, 6, NumberFormat{}), FigureRangeError);
    } else if (std::string(c.electricity) != "abc") {
      EXPECT_NO_THROW(BillsOf(records, 6, NumberFormat{}));
    }
  }
}

// A factor from a year quantity at the bottom of the range is beyond it;
// the months without use still count nothing, never NaN.
TEST(EdgeFigures, MonthsWithoutUseCountNothingBesideAFactorBeyondTheRange) {
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(1, MonthRow(1), "1E-4950");
  table.SetCellText(1, QuantityTotalRow, "1E-4950");
  table.SetCellText(1, CarbonDioxideTotalRow, "1");
  const std::array<long double, 12> months = EnergyCo2Months(table, NumberFormat{});
  EXPECT_FALSE(std::isnan(months[0]));
  for (std::size_t i = 1; i < months.size(); ++i) EXPECT_EQ(months[i], 0.0L) << i;
}

}  // namespace
}  // namespace nuvrel
