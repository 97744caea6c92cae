// When a month's figure is so far from the household's own that the
// registration asks first: never for a first month, a winter compared with
// winters, a month away from home, or 0.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/usual_range.h"

namespace nuvrel {
namespace {

Quantity Q(const char* text) {
  const std::string t(text);
  const std::size_t point = t.find('.');
  if (point == std::string::npos) return Quantity(std::stoi(t));
  std::string fraction = t.substr(point + 1);
  fraction.resize(2, '0');
  return Quantity::FromHundredths(std::stoll(t.substr(0, point)) * 100 + std::stoll(fraction));
}

std::vector<Quantity> Qs(std::initializer_list<const char*> texts) {
  std::vector<Quantity> out;
  for (const char* text : texts) out.push_back(Q(text));
  return out;
}

struct RuleCase {
  const char* what;
  std::vector<Quantity> otherMonths;
  std::vector<Quantity> keptSameMonth;
  const char* figure;
  bool asked;
};

const std::vector<RuleCase> kRuleCases = {
    {"ten times a year of 280 to 520 kWh", Qs({"300", "280", "350", "520", "410"}), {}, "3655", true},
    {"a winter within four times the largest", Qs({"300", "280", "350"}), {}, "1400", false},
    {"just over four times the largest", Qs({"300", "280", "350"}), {}, "1401", true},
    {"the first month of a ledger", Qs({"0", "0", "0"}), {}, "3655", false},
    {"two months known are too few", Qs({"300", "320", "0"}), {}, "3655", false},
    {"zeros are no months known", Qs({"300", "0", "320", "0"}), Qs({"310"}), "3655", false},
    {"kept years alone are too few", Qs({"300"}), Qs({"310", "330", "290"}), "3655", false},
    {"summer gas against a first winter", Qs({"12", "10", "14", "15"}), {}, "70", true},
    {"last December widens this December's range", Qs({"12", "10", "14", "15"}), Qs({"55"}), "70", false},
    {"a month away still runs the fridge", Qs({"280", "300", "350"}), {}, "40", false},
    {"a digit dropped twice", Qs({"280", "300", "350"}), {}, "27", true},
    {"a tenth of the smallest is not below it", Qs({"280", "300", "350"}), {}, "28", false},
    {"a month away from water", Qs({"20", "22", "18"}), {}, "2", false},
    {"a point slipped in water", Qs({"20", "22", "18"}), {}, "1.5", true},
    {"kept years widen downwards too", Qs({"20", "22", "18"}), Qs({"1.2"}), "1.5", false},
    {"0 is a month away, never asked", Qs({"280", "300", "350"}), {}, "0", false},
    {"receipt litres with a point lost", Qs({"32.45", "40", "28.5"}), {}, "3245", true},
    {"a long drive", Qs({"32.45", "40", "28.5"}), {}, "150", false},
};

class FarOutsideTheUsual : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FarOutsideTheUsual, AsksOnlyWhereASlipIsLikelierThanTheMonth) {
  const RuleCase& c = GetParam();
  const std::optional<UsualRange> range = UsualRangeOf(c.otherMonths, c.keptSameMonth);
  EXPECT_EQ(range.has_value() && FarOutside(Q(c.figure), *range), c.asked);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarOutsideTheUsual, ::testing::ValuesIn(kRuleCases), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
});

// A ledger whose January to May hold 300 to 520 kWh and 20 m3 of water; a
// kept year whose June held 610 kWh.
class UnusualInALedger : public ::testing::Test {
 protected:
  UnusualInALedger() {
    year.FillInitial();
    kept.FillInitial();
    const char* electricity[] = {"300", "280", "520", "410", "350"};
    for (int month = 1; month <= 5; ++month) {
      year.SetCellText(1, MonthRow(month), electricity[month - 1]);
      year.SetCellText(2, MonthRow(month), "20");
    }
    kept.SetCellText(1, MonthRow(6), "610");
  }
  MonthQuantities June(const char* electricity, const char* water) const {
    MonthQuantities quantities{};
    quantities[0] = Q(electricity);
    quantities[1] = Q(water);
    return quantities;
  }

  LedgerTable year;
  LedgerTable kept;
};

TEST_F(UnusualInALedger, NamesTheFigureAndWhatItWasWeighedAgainst) {
  const std::vector<UnusualFigure> found =
      UnusualFigures(year, 6, June("3655", "21"), {{"2025年", &kept}, {"2024年", nullptr}}, NumberFormat{});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].kind, ResourceKind::Electricity);
  EXPECT_EQ(found[0].figure, Q("3655"));
  EXPECT_EQ(found[0].thisYear, (UsualRange{Q("280"), Q("520")}));
  EXPECT_EQ(found[0].range, (UsualRange{Q("280"), Q("610")}));
  EXPECT_EQ(found[0].keptSameMonth, (std::vector<UnusualFigure::Kept>{{"2025年", Q("610")}}));

  EXPECT_EQ(UnusualFigures(year, 6, June("3655", "210"), {}, NumberFormat{}).size(), 2u) << "both, in order";
  EXPECT_TRUE(UnusualFigures(year, 6, June("365", "21"), {}, NumberFormat{}).empty());
}

TEST_F(UnusualInALedger, AFigureTheMonthHoldsIsNotAskedAgain) {
  year.SetCellText(1, MonthRow(6), "3655");
  EXPECT_TRUE(UnusualFigures(year, 6, June("3655", "20"), {}, NumberFormat{}).empty());
  EXPECT_EQ(UnusualFigures(year, 6, June("3656", "20"), {}, NumberFormat{}).size(), 1u);
}

TEST_F(UnusualInALedger, ACellThatHoldsNoQuantityIsNoFigure) {
  year.SetCellText(1, MonthRow(3), "abc");
  year.SetCellText(1, MonthRow(4), "");
  // Only January, February and May remain: still three.
  EXPECT_EQ(UnusualFigures(year, 6, June("3655", "20"), {}, NumberFormat{}).size(), 1u);
  year.SetCellText(1, MonthRow(5), "1E3");
  EXPECT_TRUE(UnusualFigures(year, 6, June("3655", "20"), {}, NumberFormat{}).empty());
}

}  // namespace
}  // namespace nuvrel
