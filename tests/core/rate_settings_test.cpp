/*
 * Checks the rate texts, which are addressed by a number from 1 to 19 and kept raw until a value
 * is asked for. RateNumber turns a group and a kind into that number, or 0 where no such rate
 * exists. RateValue goes through it and parses the current text in the format of the call, so a
 * bad text is reported only there.
 */
#include "core/rate_settings.h"

#include <gtest/gtest.h>

#include "core/number_text.h"

namespace nuvrel {
namespace {

TEST(RateSettings, StartsWithTheDefaultTextsUnderTheirKeys) {
  const char* expected[][2] = {
      {"E", "0.12"},  {"W", "0.16"},    {"G", "0.64"},  {"L", "1.8"},   {"Gas", "0.64"},
      {"K", "0.72"},  {"T", "0.69"},    {"Gomi", "1.2"}, {"E_m", "17"},  {"W_m", "200"},
      {"G_m", "127"}, {"L_m", "330"},   {"Gas_m", "100"}, {"K_m", "70"}, {"T_m", "40"},
      {"E_k", "780"}, {"W_k", "1200"},  {"G_k", "690"}, {"L_k", "1800"},
  };
  RateSettings rates;
  for (int number = 1; number <= kRateCount; ++number) {
    // The info array starts at 0 while rate numbers start at 1.
    EXPECT_EQ(kRateInfo[static_cast<std::size_t>(number - 1)].key, expected[number - 1][0]);
    EXPECT_EQ(rates.Text(number), expected[number - 1][1]);
  }
}

TEST(RateSettings, KeepsTextsExactlyAsGiven) {
  RateSettings rates;
  rates.SetText(9, " 17 ");
  rates.SetText(10, "abc");
  rates.SetText(11, "");
  EXPECT_EQ(rates.Text(9), " 17 ");
  EXPECT_EQ(rates.Text(10), "abc");
  EXPECT_EQ(rates.Text(11), "");
  // 0 and 20 lie just outside the range. RateNumber gives 0 for a missing rate, so its result must
  // be checked before it is passed to Text.
  EXPECT_THROW(rates.Text(0), std::out_of_range);
  EXPECT_THROW(rates.SetText(20, "1"), std::out_of_range);
}

TEST(RateSettings, NumbersRatesByGroupAndKind) {
  // carbon factor, unit price, base charge per kind; 0 where there is none
  const int expected[8][3] = {{1, 9, 16}, {2, 10, 17}, {3, 11, 18}, {4, 12, 19},
                              {5, 13, 0}, {6, 14, 0},  {7, 15, 0},  {8, 0, 0}};
  for (ResourceKind kind : kResourceKinds) {
    const auto& row = expected[ColumnOf(kind) - 1];
    EXPECT_EQ(RateNumber(RateGroup::CarbonFactor, kind), row[0]);
    EXPECT_EQ(RateNumber(RateGroup::UnitPrice, kind), row[1]);
    EXPECT_EQ(RateNumber(RateGroup::BaseCharge, kind), row[2]);
  }
}

TEST(RateSettings, CaptionsEachRateAsTheSettingsTabShowsIt) {
  const struct {
    int number;
    const char* caption;
  } cases[] = {
      {1, "C係数 電力（kwh）"},  {8, "C係数 ゴミ（45L袋）"},       {9, "単価 電力（kwh）"},
      {15, "単価 灯油(L)"},       {16, "基本料金／月 電力（kwh）"}, {19, "基本料金／月 LPガス(m3)"},
      {0, ""},                    {20, ""},
  };
  // Unlike Text, a number out of range gives an empty caption and does not throw.
  for (const auto& c : cases) EXPECT_EQ(RateCaptionText(c.number), c.caption) << c.number;
}

TEST(RateValue, ParsesTheCurrentTextAndTakesMissingRatesAsZero) {
  RateSettings rates;
  EXPECT_EQ(RateValue(rates, RateGroup::UnitPrice, ResourceKind::Gasoline, NumberFormat{}), 100.0L);
  // Rate 13 is petrol's unit price. The same text fails with a point as separator and reads as 1.5
  // with a comma.
  rates.SetText(13, "1,5");
  EXPECT_THROW(RateValue(rates, RateGroup::UnitPrice, ResourceKind::Gasoline, NumberFormat{}), ConversionError);
  EXPECT_EQ(RateValue(rates, RateGroup::UnitPrice, ResourceKind::Gasoline, NumberFormat{','}), 1.5L);
  EXPECT_EQ(RateValue(rates, RateGroup::UnitPrice, ResourceKind::Garbage, NumberFormat{}), 0.0L);
  EXPECT_EQ(RateValue(rates, RateGroup::BaseCharge, ResourceKind::Diesel, NumberFormat{}), 0.0L);
}

}  // namespace
}  // namespace nuvrel
