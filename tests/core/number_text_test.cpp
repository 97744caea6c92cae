/*
 * Checks the conversions between numbers and the texts that cells hold, in both directions and for
 * decimals and 32-bit integers. Fixed tables pin the rules at their edges, random values are
 * compared with a separate formatter built on the C library, and round trips show that a written
 * text reads back to the same text. Decimal calls are given their separator explicitly, while
 * integers have none. The extreme cases need a long double that reaches about 1E4932, as the
 * 80-bit format does; a 64-bit one cannot hold them.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace nuvrel {
namespace {

constexpr NumberFormat kPoint{'.'};
constexpr NumberFormat kComma{','};

struct FormatCase {
  long double value;
  const char* text;
};

TEST(FormatDecimal, WritesTheDocumentedTexts) {
  const FormatCase cases[] = {
      {12.0L, "12"},
      {0.5L, "0.5"},
      {-2.5L, "-2.5"},
      {1.0L / 3.0L, "0.333333333333333"},
      {2.0L / 3.0L, "0.666666666666667"},
      {0.0001L, "0.0001"},
      {0.00005L, "5E-5"},
      {0.000012345L, "1.2345E-5"},
      {123456789012345.0L, "123456789012345"},
      {1e15L, "1E15"},
      {1234567890123456.0L, "1.23456789012346E15"},
      {999999999999999.5L, "1E15"},
      {-0.0L, "0"},
      {0.0L, "0"},
      {101.22L, "101.22"},
      {20300.0L, "20300"},
      {1e10L * 999999999.0L, "9.99999999E18"},
      {-1e-20L, "-1E-20"},
      {1e300L, "1E300"},
      {LDBL_MAX, "1.18973149535723E4932"},
      {LDBL_MIN, "3.36210314311209E-4932"},
      {LDBL_MIN / 2, "0"},  // subnormal
      {std::numeric_limits<long double>::denorm_min(), "0"},
      {99999.99999999995L, "100000"},
      {0.00009999999999999999L, "0.0001"},
      {1e-4L * (1 - 1e-17L), "0.0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(c.value, kPoint), c.text) << static_cast<double>(c.value);
  }
}

TEST(FormatDecimal, CutsThroughCellTextBetweenFormulas) {
  // 3 x 0.1 is not 0.3 in binary, but its text is; 3.7 times the value read
  // back from that text gives 1.11 exactly as text.
  const long double three = 3 * ParseDecimal("0.1", kPoint);
  EXPECT_EQ(FormatDecimal(three, kPoint), "0.3");
  EXPECT_EQ(FormatDecimal(ParseDecimal(FormatDecimal(three, kPoint), kPoint) * 3.7L, kPoint), "1.11");
}

// An exception is needed because no cell text could stand for these values: ParseDecimal refuses
// "inf" and "nan".
TEST(FormatDecimal, RejectsNonFiniteValues) {
  EXPECT_THROW(FormatDecimal(std::numeric_limits<long double>::infinity(), kPoint), RangeError);
  EXPECT_THROW(FormatDecimal(-std::numeric_limits<long double>::infinity(), kPoint), RangeError);
  EXPECT_THROW(FormatDecimal(std::numeric_limits<long double>::quiet_NaN(), kPoint), RangeError);
}

TEST(FormatDecimal, UsesTheFormatsSeparator) {
  EXPECT_EQ(FormatDecimal(2.5L, kComma), "2,5");
  // A single digit before the exponent has no separator, so this text is the same under both
  // formats.
  EXPECT_EQ(FormatDecimal(0.00005L, kComma), "5E-5");
  EXPECT_EQ(FormatDecimal(0.000012345L, kComma), "1,2345E-5");
  EXPECT_EQ(ParseDecimal("1,5", kComma), 1.5L);
  EXPECT_THROW(ParseDecimal("1.5", kComma), ConversionError);
  EXPECT_EQ(FormatInteger(-1234), "-1234");  // integers never use it
}

// One text read under both separators: only the format's own separator
// splits a number; the other is a character like any letter, and never a
// digit group separator.
TEST(ParseDecimal, ReadsTheSameTextByEachFormatsSeparator) {
  const struct {
    const char* text;
    std::optional<long double> underPoint;  // nothing: ConversionError
    std::optional<long double> underComma;
  } cases[] = {
      {"1.5", 1.5L, std::nullopt},
      {"1,5", std::nullopt, 1.5L},
      {"12", 12.0L, 12.0L},
      {"1E3", 1000.0L, 1000.0L},
      {" -2.25E-1 ", -0.225L, std::nullopt},
      {" -2,25E-1 ", std::nullopt, -0.225L},
      {".5", 0.5L, std::nullopt},
      {",5", std::nullopt, 0.5L},
      {"5.", 5.0L, std::nullopt},
      {"5,", std::nullopt, 5.0L},
      {".", 0.0L, std::nullopt},
      {",", std::nullopt, 0.0L},
      {"1,000.5", std::nullopt, std::nullopt},  // never a group separator
      {"1.000,5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    for (const auto& [format, expected] : {std::pair{kPoint, c.underPoint}, std::pair{kComma, c.underComma}}) {
      SCOPED_TRACE(std::string("\"") + c.text + "\" under '" + format.decimalSeparator + "'");
      if (expected) {
        // The comparison is exact: the parser must give the very value that the compiler gives the
        // literal.
        EXPECT_EQ(ParseDecimal(c.text, format), *expected);
      } else {
        EXPECT_THROW(ParseDecimal(c.text, format), ConversionError);
      }
    }
  }
}

// Each format writes the text that it, and only it, reads back to the value.
TEST(FormatDecimal, WritesWhatTheSameFormatReadsBack) {
  const struct {
    long double value;
    const char* underPoint;
    const char* underComma;
  } cases[] = {
      {2.5L, "2.5", "2,5"},
      {-0.0001L, "-0.0001", "-0,0001"},
      {1234567890123456.0L, "1.23456789012346E15", "1,23456789012346E15"},
      {20300.0L, "20300", "20300"},
      {0.00005L, "5E-5", "5E-5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(c.value, kPoint), c.underPoint);
    EXPECT_EQ(FormatDecimal(c.value, kComma), c.underComma);
    // Reading under one format and writing under the other compares texts, not values, since
    // 1234567890123456 has already lost its last digit in 1.23456789012346E15.
    EXPECT_EQ(FormatDecimal(ParseDecimal(c.underComma, kComma), kPoint), c.underPoint);
    EXPECT_EQ(FormatDecimal(ParseDecimal(c.underPoint, kPoint), kComma), c.underComma);
  }
}

// An independent reference: the C library's correctly rounded 18 digits,
// then the cut to 15 done on the digit text.
std::string ReferenceFormat(long double value) {
  // Zero of either sign and subnormals are written as "0", so they leave before any digits are
  // made.
  if (value == 0 || std::fabs(value) < LDBL_MIN) return "0";
  char buf[64];
  // One digit before the point and 17 after it make 18 significant digits. The sign is dropped
  // here and put back when the text is assembled.
  std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
  std::string digits;
  const char* c = buf;
  for (; *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  // Adding one makes the exponent count the digits before the point: 20300 prints as 2.03...e+04
  // and gives 5, while 0.0001 gives -3.
  int exponent = std::atoi(c + 1) + 1;
  std::string kept = digits.substr(0, 15);
  // Only the 16th digit is looked at, so halves round away from zero.
  if (digits[15] >= '5') {
    // The carry runs leftwards, turning nines into zeros until it finds a digit it can raise.
    int i = 14;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    // All 15 digits were nines. For 999999999999999.5 the digits become 1 and 14 zeros and the
    // exponent goes from 15 to 16, which leads to the form 1E15.
    if (i < 0) {
      kept = "1" + kept.substr(0, 14);
      ++exponent;
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  // Counted after the trailing zeros are gone, since the count decides whether a point is needed.
  const int n = static_cast<int>(kept.size());
  std::string out = value < 0 ? "-" : "";
  // These bounds are 0.0001, with exponent -3, and the largest 15-digit whole number, with
  // exponent 15.
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) {
      out += "0." + std::string(static_cast<std::size_t>(-exponent), '0') + kept;
    } else if (n <= exponent) {
      // Puts back zeros that were trimmed from a whole number: 20300 was kept as 203 with exponent
      // 5, so two are added.
      out += kept + std::string(static_cast<std::size_t>(exponent - n), '0');
    } else {
      out += kept.substr(0, static_cast<std::size_t>(exponent)) + "." +
             kept.substr(static_cast<std::size_t>(exponent));
    }
  } else {
    out += kept.substr(0, 1);
    if (n > 1) out += "." + kept.substr(1);
    // The written exponent belongs to a point after the first digit, hence one less: 0.00005 has
    // exponent -4 here and gives 5E-5.
    out += "E" + std::to_string(exponent - 1);
  }
  return out;
}

TEST(FormatDecimal, MatchesAnExactReferenceOverRandomValues) {
  // The fixed seed repeats the same values on each run with the same library, so a failing index
  // can be looked at again.
  std::mt19937_64 rng(20261216);
  std::uniform_int_distribution<int> exponentOf2(-80, 80);
  std::uniform_int_distribution<int> wideExponentOf2(-16000, 16000);
  std::uniform_int_distribution<std::int64_t> cents(-10'000'000'000LL, 10'000'000'000LL);
  for (int i = 0; i < 300'000; ++i) {
    // Arbitrary bit patterns over the ledger's magnitudes and far beyond.
    const std::uint64_t m = rng() | (1ULL << 63);
    // With its top bit set, m scaled by 2 to the power e - 63 lies between 2^e and 2^(e+1). One
    // value in eight takes the wide range, which stays inside the normal numbers and so meets
    // neither infinity nor subnormals.
    const int e = (i % 8 == 0) ? wideExponentOf2(rng) : exponentOf2(rng);
    long double value = std::ldexp(static_cast<long double>(m), e - 63);
    if (i & 1) value = -value;
    // An ASSERT stops at the first mismatch instead of reporting up to 300,000 of them.
    ASSERT_EQ(FormatDecimal(value, kPoint), ReferenceFormat(value)) << i;
    // Values as the ledger makes them: short decimals times 3.7 and sums.
    const long double ledger = static_cast<long double>(cents(rng)) / 1000.0L * 3.7L;
    ASSERT_EQ(FormatDecimal(ledger, kPoint), ReferenceFormat(ledger)) << i;
  }
}

TEST(FormatDecimal, RoundsTo18DigitsBeforeCuttingTo15) {
  // The 16th digit alone decides the cut, but only after the 18-digit
  // rounding, so ...4999 first becomes ...500 and then rounds up.
  const struct {
    // The first text has 19 digits and rounds to 1.00000000000000500, whose 16th digit is 5, so it
    // goes up. 1.00000000000000499 has exactly 18, keeps its 4 and goes down.
    const char* text;
    const char* formatted;
  } cases[] = {
      {"1.000000000000004999", "1.00000000000001"},
      {"1.0000000000000049", "1"},
      {"1.00000000000000499", "1"},
      {"1.000000000000005", "1.00000000000001"},
      {"0.9999999999999995", "1"},
      {"999999999999999.4", "999999999999999"},
      {"-999999999999999.5", "-1E15"},
      {"0.00009999999999999995", "0.0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDecimal(ParseDecimal(c.text, kPoint), kPoint), c.formatted) << c.text;
  }
}

struct ParseCase {
  const char* text;
  long double value;
};

// The reader is lenient about missing digits: "1E" has exponent zero, and "." is zero. Zeros in
// front of an exponent do not count against its size. Digits after the 19th are replaced by zeros,
// so 123456789012345678901 reads as ...8900.
TEST(ParseDecimal, ReadsValidTexts) {
  const ParseCase cases[] = {
      {" 1.5 ", 1.5L},
      {"1e3", 1000.0L},
      {"1E", 1.0L},
      {"1E+", 1.0L},
      {"+.5", 0.5L},
      {".", 0.0L},
      {"5.", 5.0L},
      {"-.E5", 0.0L},
      {"5E-5", 0.00005L},
      {"0.0001", 0.0001L},
      {"12", 12.0L},
      {"-2.5", -2.5L},
      {"007", 7.0L},
      {"1E0000000000005", 1e5L},
      {"1E499", 1e499L},
      {"1E500", 1e500L},
      {"1E4932", 1e4932L},
      {"1E-4999", 0.0L},  // below the subnormals
      {"123456789012345678901", 123456789012345678900.0L},  // 19 digits kept
      {"0.000000000000000000000000000001", 1e-30L},
      {"9.99999999E18", 9.99999999e18L},
      {"0.12", 0.12L},
      {"3.7", 3.7L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDecimal(c.text, kPoint), c.value) << c.text;
  }
  // Negative zero compares equal to zero, so only the sign bit can show that the sign was kept.
  EXPECT_TRUE(std::signbit(ParseDecimal("-0", kPoint)));
}

// Spaces may surround a number but tabs may not, and full-width digits are refused here although
// the entry fields take them. An exponent of 5000 is refused in either direction, while 1E-4999
// still reads as zero; 2E4932 is refused because the value itself is too large.
TEST(ParseDecimal, RejectsInvalidTexts) {
  const char* cases[] = {
      "",      "-",     " ",      "+",     "1,5",    "1.5.",  "0x10",  "E5",    "1 5",
      "1e5x",  "inf",   "nan",    "\t1",   "1\t",    "１",    "1E5000", "1E-5000", "2E4932",
      "--1",   "+-1",   "1e++5",  "$10",   "1.5e3.", "12a",   "1E500 0",
  };
  for (const char* text : cases) {
    EXPECT_THROW(ParseDecimal(text, kPoint), ConversionError) << '"' << text << '"';
  }
}

TEST(ParseDecimal, ReadsBackEveryFormattedText) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100'000; ++i) {
    // The shift runs from -263 to 136, so the values lie between 2^-200 and 2^200.
    const long double value =
        std::ldexp(static_cast<long double>(rng() | (1ULL << 63)), static_cast<int>(rng() % 400) - 263);
    const std::string text = FormatDecimal(value, kPoint);
    // The texts are compared because the value may have lost digits when it was first written; the
    // text must not change again.
    ASSERT_EQ(FormatDecimal(ParseDecimal(text, kPoint), kPoint), text);
  }
}

struct IntegerCase {
  const char* text;
  std::int32_t value;
};

// A "$", "x" or "0x" in either case starts a hexadecimal number, which is read as a 32-bit
// pattern: $FFFFFFFF is -1 and $80000000 the smallest integer. Leading zeros do not count towards
// the length.
TEST(ParseInteger, ReadsValidTexts) {
  const IntegerCase cases[] = {
      {"007", 7},          {" 7", 7},           {"+7", 7},
      {"-0", 0},           {"$1F", 31},         {"0x1F", 31},
      {"x1f", 31},         {"X1F", 31},         {"0X1f", 31},
      {"$FFFFFFFF", -1},   {"$000000001", 1},   {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN}, {"0002147483647", 2147483647}, {"$80000000", INT32_MIN},
      {"0", 0},            {"-5", -5},          {"1000000000", 1000000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
  }
}

// Decimal texts must fit the signed range, so 2147483648 is refused although $80000000 is read. A
// sign cannot stand before a hexadecimal prefix, and a space is accepted in front but not behind,
// unlike in ParseDecimal.
TEST(ParseInteger, RejectsInvalidTexts) {
  const char* cases[] = {
      "",   " ",   "7 ",  "1.0",  "2147483648", "-2147483649", "$", "0x", "-$1", "+0x1",
      "$100000000", "\t7", "1e3", "abc", "+", "-", "７", "0x1G", "99999999999999999999",
  };
  for (const char* text : cases) {
    EXPECT_THROW(ParseInteger(text), ConversionError) << '"' << text << '"';
  }
}

TEST(FormatInteger, WritesPlainDigits) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(300), "300");
  EXPECT_EQ(FormatInteger(-5), "-5");
  // The smallest integer has no positive counterpart in 32 bits, so writing it by negating first
  // would overflow.
  EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
  EXPECT_EQ(FormatInteger(INT32_MAX), "2147483647");
}

// The text is compared, not its value, so "0.0" and "-0" do not count. FormatDecimal writes each
// zero as "0", so a computed zero passes.
TEST(IsZeroText, OnlyTheOneCharacterZero) {
  EXPECT_TRUE(IsZeroText("0"));
  for (const char* text : {"00", "0.0", "+0", " 0", "0 ", "", "-0", "O"}) {
    EXPECT_FALSE(IsZeroText(text)) << text;
  }
}

}  // namespace
}  // namespace nuvrel
