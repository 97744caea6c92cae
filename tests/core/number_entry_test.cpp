/*
 * Checks how typed numbers are taken in: ReadQuantityText turns a text into an exact quantity or a
 * fault, and NormaliseNumberText turns a rate's text into plain digits without judging it. Small
 * builder functions fill in the cases for whole-unit and two-decimal fields, and the instantiated
 * suites feed them one at a time to a parametrised test. The decimal and group separators travel
 * with each case, so the same text can be tried under several locales. The cases share no state
 * and can run in any order.
 */
#include "core/number_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace nuvrel {
namespace {

// A case reads `text` in a field with `places` decimal places; the
// quantity is given in hundredths, or the reading's fault.
struct QuantityCase {
  const char* text;
  // Hundredths in an integer keep the comparison exact: 32.45 is 3245 and a whole 430 is 43000.
  // Empty means that the text must be refused.
  std::optional<std::int64_t> hundredths;
  QuantityFault fault = QuantityFault::None;
  int places = 0;
  char decimal = '.';
  const char* group = ",";
};

// NotAQuantity covers signs, letters, bad grouping and numbers that are too large. The other two
// faults are for texts that would be numbers but have decimals the field does not take.
constexpr QuantityFault kNotAQuantity = QuantityFault::NotAQuantity;
constexpr QuantityFault kWholeOnly = QuantityFault::WholeOnly;
constexpr QuantityFault kTooManyDecimals = QuantityFault::TooManyDecimals;

// Whole units, as the fields of electricity and refuse bags take them.
QuantityCase Whole(const char* text, std::int64_t units, char decimal = '.', const char* group = ",") {
  // The largest accepted entry, 999999999, becomes 99999999900 here, which needs more than 32
  // bits.
  return {text, units * 100, QuantityFault::None, 0, decimal, group};
}
QuantityCase WholeRefused(const char* text, QuantityFault fault, char decimal = '.') {
  // The group separator is left at its default comma, so a case with a decimal comma has the same
  // character in both roles.
  return {text, std::nullopt, fault, 0, decimal};
}
// Up to two decimals, as the fields of water, gas and the fuels take them.
QuantityCase Decimal(const char* text, std::int64_t hundredths, char decimal = '.', const char* group = ",") {
  return {text, hundredths, QuantityFault::None, 2, decimal, group};
}
QuantityCase DecimalRefused(const char* text, QuantityFault fault, char decimal = '.') {
  return {text, std::nullopt, fault, 2, decimal};
}

// GoogleTest finds this function by the argument's type, so it must stay in the same namespace as
// QuantityCase. It prints the separators and places because the same text, such as 32.45, occurs
// with different settings.
void PrintTo(const QuantityCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" places " << c.places << " decimal '" << c.decimal << "' group \"" << c.group << '"';
}

// The fixture is empty; it only ties the case type to the test and to the suites instantiated
// below.
class QuantityTexts : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityTexts, ReadAsAPersonMeantThem) {
  const QuantityCase& c = GetParam();
  const QuantityReading reading = ReadQuantityText(c.text, NumberFormat{c.decimal}, c.group, c.places);
  // Fault and quantity are both compared, so a refusal that still carries a quantity fails, and so
  // does a quantity that comes with a fault.
  EXPECT_EQ(reading.fault, c.fault);
  // Wrapping the first arm in an optional gives both arms of the conditional a common type.
  const std::optional<Quantity> expected =
      c.hundredths ? std::optional(Quantity::FromHundredths(*c.hundredths)) : std::nullopt;
  EXPECT_EQ(reading.quantity, expected);
}

// An empty field reads as zero. Leading zeros do not count towards the nine digits allowed, so
// 000000000012 is 12. Some literals are split in two because a hex escape would otherwise swallow
// the digits that follow it.
INSTANTIATE_TEST_SUITE_P(
    WholeAccepted, QuantityTexts,
    ::testing::Values(Whole("430", 430), Whole("", 0), Whole("0", 0),
                      Whole("\xEF\xBC\x94\xEF\xBC\x93\xEF\xBC\x90", 430),  // ４３０ from an input method
                      Whole(" 431 ", 431), Whole("\t431\xE3\x80\x80", 431),  // tab, ideographic space
                      Whole("\xC2\xA0" "12", 12),                              // no-break space
                      Whole("1,234", 1234), Whole("12,345,678", 12345678),
                      Whole("\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94", 1234),  // １，２３４
                      Whole("+7", 7), Whole("\xEF\xBC\x8B" "7", 7),  // ＋7
                      Whole("999999999", 999999999), Whole("000000000012", 12),
                      Whole("1.234", 1234, ',', "."),                            // a German locale groups with points
                      Whole("1\xE2\x80\xAF" "234", 1234, ',', "\xE2\x80\xAF")));  // French narrow space

// The separator decides, not the value: 12.0 and 2. are refused as not whole although they equal
// whole numbers. A minus sign outranks that, so -2.5 is not a quantity at all. 1000000000 is the
// first number beyond the limit, and the hexadecimal forms that ParseInteger accepts are refused
// here.
INSTANTIATE_TEST_SUITE_P(
    WholeRefused, QuantityTexts,
    ::testing::Values(WholeRefused("32.45", kWholeOnly), WholeRefused("12.5", kWholeOnly),
                      WholeRefused("12.0", kWholeOnly), WholeRefused("2.", kWholeOnly), WholeRefused(".5", kWholeOnly),
                      WholeRefused("\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x95", kWholeOnly),  // ２．５
                      WholeRefused("32,45", kWholeOnly, ','), WholeRefused("-5", kNotAQuantity),
                      WholeRefused("\xEF\xBC\x8D" "5", kNotAQuantity),  // －5
                      WholeRefused("\xE2\x88\x92" "5", kNotAQuantity),  // −5
                      WholeRefused("-2.5", kNotAQuantity), WholeRefused("abc", kNotAQuantity),
                      WholeRefused("12a", kNotAQuantity), WholeRefused("1000000000", kNotAQuantity),
                      WholeRefused("99999999999", kNotAQuantity), WholeRefused("+", kNotAQuantity),
                      WholeRefused("1 2", kNotAQuantity), WholeRefused("1,23", kNotAQuantity),
                      WholeRefused(",123", kNotAQuantity), WholeRefused("1,2345", kNotAQuantity),
                      WholeRefused("1,,234", kNotAQuantity), WholeRefused("$1F", kNotAQuantity),
                      WholeRefused("0x10", kNotAQuantity), WholeRefused("1E3", kNotAQuantity)));

// Digits may be missing on one side of the separator, so "32." is 3200 hundredths and ".5" is 50.
// Full-width digits and separators count as their ordinary forms: with a decimal comma, ３２，４ gives
// 3240.
INSTANTIATE_TEST_SUITE_P(
    DecimalAccepted, QuantityTexts,
    ::testing::Values(Decimal("32.45", 3245), Decimal("32.5", 3250), Decimal("32.50", 3250), Decimal("0.05", 5),
                      Decimal("32", 3200), Decimal("", 0), Decimal("32.", 3200), Decimal(".5", 50),
                      Decimal("+.05", 5), Decimal("0032.40", 3240),
                      Decimal("\xEF\xBC\x93\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x94\xEF\xBC\x95", 3245),  // ３２．４５
                      Decimal("1,234.5", 123450), Decimal("12,345,678.05", 1234567805),
                      Decimal(" 32.45\xE3\x80\x80", 3245), Decimal("999999999.99", 99999999999),
                      Decimal("32,45", 3245, ','), Decimal("1.234,5", 123450, ',', "."),
                      Decimal("\xEF\xBC\x93\xEF\xBC\x92\xEF\xBC\x8C\xEF\xBC\x94", 3240, ',', "."),  // ３２，４
                      // One character cannot be both separators: it is the decimal one.
                      Decimal("1,5", 150, ',', ",")));

// Decimals are counted as typed, so 32.450 is refused even though its last zero changes nothing. A
// separator without any digit is not zero, unlike an empty field.
INSTANTIATE_TEST_SUITE_P(
    DecimalRefused, QuantityTexts,
    ::testing::Values(DecimalRefused("32.456", kTooManyDecimals), DecimalRefused("32.450", kTooManyDecimals),
                      DecimalRefused("0.001", kTooManyDecimals), DecimalRefused("1,234.567", kTooManyDecimals),
                      DecimalRefused("\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93",
                                     kTooManyDecimals),  // ０．１２３
                      DecimalRefused("1000000000.5", kNotAQuantity), DecimalRefused("1000000000", kNotAQuantity),
                      DecimalRefused(".", kNotAQuantity), DecimalRefused("+.", kNotAQuantity),
                      DecimalRefused("-0.5", kNotAQuantity), DecimalRefused("1.2.3", kNotAQuantity),
                      DecimalRefused("1.5e2", kNotAQuantity), DecimalRefused("32.4a", kNotAQuantity),
                      DecimalRefused("1,23.5", kNotAQuantity),
                      // A point where the comma is the separator is no decimal.
                      DecimalRefused("32.45", kNotAQuantity, ',')));

// The expected value is a text, not a number, because the result still has to be read by a parser.
struct NormaliseCase {
  const char* text;
  const char* expected;
  char decimal = '.';
  const char* group = ",";
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class RateTexts : public ::testing::TestWithParam<NormaliseCase> {};

// Unlike a quantity, a rate text is never refused here: what cannot be tidied comes back for the
// reader to judge. The decimal separator stays that of the format, so 1.200,5 becomes 1200,5 and
// not 1200.5.
TEST_P(RateTexts, BecomePlain) {
  const NormaliseCase& c = GetParam();
  EXPECT_EQ(NormaliseNumberText(c.text, NumberFormat{c.decimal}, c.group), c.expected);
}

// Group separators go only when the groups are sound: 1,200 becomes 1200 while 1,20 stays as it
// is. A minus sign is kept, although quantities refuse it.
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
