#include "core/number_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nuvrel {
namespace {

struct QuantityCase {
  const char* text;
  std::optional<std::int32_t> expected;
  char decimal = '.';
  const char* group = ",";
};

void PrintTo(const QuantityCase& c, std::ostream* os) { *os << '"' << c.text << "\" group \"" << c.group << '"'; }

class QuantityTexts : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityTexts, ReadAsAPersonMeantThem) {
  const QuantityCase& c = GetParam();
  EXPECT_EQ(ReadQuantityText(c.text, NumberFormat{c.decimal}, c.group), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, QuantityTexts,
    ::testing::Values(QuantityCase{"430", 430}, QuantityCase{"", 0}, QuantityCase{"0", 0},
                      QuantityCase{"\xEF\xBC\x94\xEF\xBC\x93\xEF\xBC\x90", 430},  // ４３０ from an input method
                      QuantityCase{" 431 ", 431}, QuantityCase{"\t431\xE3\x80\x80", 431},  // tab, ideographic space
                      QuantityCase{"\xC2\xA0" "12", 12},                                  // no-break space
                      QuantityCase{"1,234", 1234}, QuantityCase{"12,345,678", 12345678},
                      QuantityCase{"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94", 1234},  // １，２３４
                      QuantityCase{"+7", 7}, QuantityCase{"\xEF\xBC\x8B" "7", 7},  // ＋7
                      QuantityCase{"999999999", 999999999}, QuantityCase{"000000000012", 12},
                      QuantityCase{"1.234", 1234, ',', "."},  // a German locale groups with points
                      QuantityCase{"1\xE2\x80\xAF" "234", 1234, ',', "\xE2\x80\xAF"}));  // French narrow space

INSTANTIATE_TEST_SUITE_P(
    Refused, QuantityTexts,
    ::testing::Values(QuantityCase{"32.45", std::nullopt}, QuantityCase{"12.5", std::nullopt},
                      QuantityCase{"12.0", std::nullopt}, QuantityCase{"-5", std::nullopt},
                      QuantityCase{"\xEF\xBC\x8D" "5", std::nullopt},  // －5
                      QuantityCase{"\xE2\x88\x92" "5", std::nullopt},  // −5
                      QuantityCase{"abc", std::nullopt}, QuantityCase{"12a", std::nullopt},
                      QuantityCase{"1000000000", std::nullopt}, QuantityCase{"99999999999", std::nullopt},
                      QuantityCase{"+", std::nullopt}, QuantityCase{"1 2", std::nullopt},
                      QuantityCase{"1,23", std::nullopt}, QuantityCase{",123", std::nullopt},
                      QuantityCase{"1,2345", std::nullopt}, QuantityCase{"1,,234", std::nullopt},
                      QuantityCase{"$1F", std::nullopt}, QuantityCase{"0x10", std::nullopt},
                      QuantityCase{"1E3", std::nullopt}, QuantityCase{"32,45", std::nullopt, ','}));

struct NormaliseCase {
  const char* text;
  const char* expected;
  char decimal = '.';
  const char* group = ",";
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RateTexts : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(RateTexts, BecomePlain) {
  const NormaliseCase& c = GetParam();
  EXPECT_EQ(NormaliseNumberText(c.text, NumberFormat{c.decimal}, c.group), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, RateTexts,
    ::testing::Values(NormaliseCase{"17", "17"}, NormaliseCase{" 17 ", "17"},
                      NormaliseCase{"\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x91\xEF\xBC\x92", "0.12"},  // ０．１２
                      NormaliseCase{"1,200", "1200"}, NormaliseCase{"1,234.5", "1234.5"},
                      NormaliseCase{"-1,234.5", "-1234.5"}, NormaliseCase{"1.200,5", "1200,5", ',', "."},
                      NormaliseCase{"0,12", "0,12", ',', "."},
                      // Left for the reader to refuse: not groups of three.
                      NormaliseCase{"1,5", "1,5"}, NormaliseCase{"1,20", "1,20"}, NormaliseCase{"0.64kg", "0.64kg"},
                      // One character cannot be both separators.
                      NormaliseCase{"1,200", "1,200", ',', ","}, NormaliseCase{"", ""}));

}  // namespace
}  // namespace nuvrel
