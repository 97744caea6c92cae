// The number texts of marks, legends and value labels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/qt_printers.h"
#include "chart/chart_format.h"

namespace nuvrel {
namespace {

const NumberSeparators kPlain;  // "," and "."

// Grouping counts in threes from the right end of the leading digit run. In 1234,5678 that run
// ends at the comma, so only 1234 is split, into 1.234; in 1.5E20 it is one digit long and nothing
// changes. An empty separator gives the text back as it was.
TEST(GroupIntegerDigits, GroupsTheDigitsAsTheyStandInTheText) {
  const struct {
    const char* number;
    const char* group;
    const char* grouped;
  } cases[] = {
      {"0", ",", "0"},
      {"999", ",", "999"},
      {"1000", ",", "1,000"},
      {"-1234567.25", ",", "-1,234,567.25"},
      // More digits than a double holds: read through one, the last would
      // come back as ...568.
      {"12345678901234567.25", ",", "12,345,678,901,234,567.25"},
      {"-123456789012345678901234567890", ",", "-123,456,789,012,345,678,901,234,567,890"},
      {"1234,5678", ".", "1.234,5678"},
      {"1234567", "\u00a0", "1\u00a0234\u00a0567"},
      {"1234567", "", "1234567"},
      // Only the run of digits at the front, after one minus, is grouped.
      {"1.5E20", ",", "1.5E20"},
      {"12345E3", ",", "12,345E3"},
      {"+1234", ",", "+1234"},
      {"--1234", ",", "--1234"},
      {" 1234", ",", " 1234"},
      {"１２３４", ",", "１２３４"},
      {"-", ",", "-"},
      {"", ",", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GroupIntegerDigits(QString::fromUtf8(c.number), QString::fromUtf8(c.group)), QString::fromUtf8(c.grouped))
        << c.number;
  }
}

// Text is UTF-8, as the dash for a missing value is not ASCII, so the tests read it with fromUtf8.
struct ValueCase {
  double value;
  const char* text;
};

// Fifteen integer digits are still written out and grouped, while 1e15, with sixteen, takes the
// exponent form. That form is not cut to three decimals: the largest double keeps fifteen
// significant digits. Very small values get no exponent and round to 0.
TEST(FormatValue, GroupsThousandsAndKeepsAtMostThreeDecimals) {
  const double inf = std::numeric_limits<double>::infinity();
  const ValueCase cases[] = {
      {1234.5678, "1,234.568"},
      {0, "0"},
      {-0.0, "0"},
      {0.0005, "0.001"},   // half away from zero on the decimal text
      {0.0004, "0"},
      {-0.0004, "0"},      // never "-0"
      {-0.0005, "-0.001"},
      {1.0005, "1.001"},   // the double lies just below 1.0005; its text does not
      {1.2345, "1.235"},
      {999.9996, "1,000"},  // the carry reaches the integer part
      {0.1, "0.1"},
      {12.5, "12.5"},
      {100, "100"},
      {1000, "1,000"},
      {999999999, "999,999,999"},
      {-1234567.891, "-1,234,567.891"},
      {-250.5, "-250.5"},
      {123456789012345, "123,456,789,012,345"},
      {1e15, "1E15"},
      {-1.5e300, "-1.5E300"},
      {1e300, "1E300"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "0"},
      // A figure beyond the double range, or none: no value to show.
      {std::nan(""), "—"},
      {inf, "—"},
      {-inf, "—"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(FormatValue(c.value, kPlain), QString::fromUtf8(c.text)) << c.value;
}

// The decimal separator replaces the point in the exponent form too, so 1.5e300 reads 1,5E300.
TEST(FormatValue, UsesTheSeparatorsItIsGiven) {
  const struct {
    NumberSeparators separators;
    double value;
    const char* text;
  } cases[] = {
      {{".", ","}, 1234567.25, "1.234.567,25"},
      {{"\u00a0", ","}, 1234.5, "1\u00a0234,5"},
      {{"'", "."}, 1e6, "1'000'000"},
      {{".", ","}, 1.5e300, "1,5E300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatValue(c.value, c.separators), QString::fromUtf8(c.text)) << c.text;
}

// Halves round away from zero, as in FormatValue but one decimal earlier: 0.005 gives 0.01.
// Trailing zeros are dropped, so 100 shows no decimals.
TEST(FormatPercent, KeepsAtMostTwoDecimalsBeforeASpaceAndThePercentSign) {
  const ValueCase cases[] = {
      {45.27, "45.27 %"}, {100, "100 %"},  {33.333, "33.33 %"},  {66.666, "66.67 %"},
      {0, "0 %"},         {0.005, "0.01 %"}, {12.5, "12.5 %"}, {1234.5, "1234.5 %"},  // no grouping
  };
  for (const ValueCase& c : cases) EXPECT_EQ(FormatPercent(c.value, kPlain), QString::fromUtf8(c.text)) << c.value;
  EXPECT_EQ(FormatPercent(12.5, {".", ","}), "12,5 %");
}

// Infinities and NaN give the bare dash with no percent sign after it; 1e300 is finite and is
// still written out.
TEST(FormatPercent, ShowsADashForAShareThatIsNoNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const ValueCase cases[] = {{inf, "—"}, {-inf, "—"}, {std::nan(""), "—"}, {1e300, "1E300 %"}};
  for (const ValueCase& c : cases) EXPECT_EQ(FormatPercent(c.value, kPlain), QString::fromUtf8(c.text)) << c.value;
}

// The rounded text decides on the sign, not the raw value: -0.0004 shows as 0 and so carries none.
TEST(FormatSignedValue, SignsADifferenceUnlessItShowsAsNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const ValueCase cases[] = {
      {1234.5, "+1,234.5"}, {-0.25, "-0.25"}, {0, "0"},         {-0.0004, "0"},
      {1e300, "+1E300"},    {inf, "—"},       {-inf, "—"},      {std::nan(""), "—"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(FormatSignedValue(c.value, kPlain), QString::fromUtf8(c.text)) << c.value;
}

// A share is the absolute value over the sum of absolute values: -1 beside 3 gives 1 / 4, so 25.
// Once infinite values are present they split the whole evenly, 50 each for two, and finite ones
// get 0. An index past the end, such as 5 with two values, gives 0.
TEST(SlicePercent, IsTheShareOfTheAbsoluteValues) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<double> values;
    int index;
    double percent;
  } cases[] = {
      {{1, 1, 2}, 2, 50},
      {{-1, 3}, 0, 25},
      {{0, 0, 0}, 1, 100},  // nothing to share: every slice reads 100
      {{5}, 0, 100},
      {{1e308, 1e308}, 0, 50},  // the sum would overflow
      {{nan, 1, 3}, 1, 25},     // NaN counts as nothing
      {{inf, 1, inf}, 0, 50},
      {{inf, 1, inf}, 1, 0},
      {{1, 2}, 5, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(SlicePercent(c.values, c.index), c.percent) << c.index;
  // A NaN asked for its own share yields NaN, which FormatPercent shows as the dash. It needs its
  // own check, since NaN equals nothing and EXPECT_DOUBLE_EQ would fail.
  EXPECT_TRUE(std::isnan(SlicePercent(std::vector<double>{nan, 1}, 0)));
}

// In bar and pie marks a label takes the place of the value, while the legend shows both, value
// first.
TEST(MarkAndLegendTexts, ShowLabelValueAndPercentInTheirOrder) {
  EXPECT_EQ(BarMarkText(1234.5678, QString(), kPlain), "1,234.568");
  EXPECT_EQ(BarMarkText(1234.5678, "x", kPlain), "x");
  EXPECT_EQ(PieMarkText(4527, "電力", 45.27, kPlain), "電力 45.27 %");
  EXPECT_EQ(PieMarkText(0, "上水道", 100, kPlain), "上水道 100 %");
  EXPECT_EQ(PieMarkText(12.5, QString(), 33.333, kPlain), "12.5 33.33 %");
  EXPECT_EQ(PointLegendText(1234.5, "電力", kPlain), "1,234.5 電力");
  // The space after the value is written even when no label follows.
  EXPECT_EQ(PointLegendText(30315, QString(), kPlain), "30,315 ");
}

}  // namespace
}  // namespace nuvrel
