#include "core/decimal_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace nuvrel::detail {
namespace {

// The fast paths must give exactly what the C library gives, and must be the
// ones that serve the magnitudes a ledger holds.

TEST(RoundTo18Digits, FastPathAgreesWithTheCLibrary) {
  std::mt19937_64 rng(1);
  std::uniform_int_distribution<int> exponentOf2(-40, 64);
  int fastCount = 0;
  constexpr int kValues = 2'000'000;
  for (int i = 0; i < kValues; ++i) {
    const std::uint64_t m = rng() | (1ULL << 63);
    const long double value = std::ldexp(static_cast<long double>(m), exponentOf2(rng) - 63);
    const auto fast = RoundTo18DigitsFast(value);
    if (!fast) continue;
    ++fastCount;
    ASSERT_EQ(*fast, RoundTo18DigitsSlow(value)) << static_cast<double>(value);
  }
  EXPECT_GT(fastCount, kValues / 2);
}

TEST(RoundTo18Digits, FastPathServesLedgerMagnitudes) {
  std::mt19937_64 rng(2);
  for (int i = 0; i < 200'000; ++i) {
    // Decimal texts of four fraction digits and up to 15 digits in all.
    const auto units = static_cast<long double>(rng() % 1'000'000'000'000'000ULL + 1);
    const long double value = units / 10000.0L;
    const auto fast = RoundTo18DigitsFast(value);
    ASSERT_TRUE(fast.has_value()) << static_cast<double>(value);
    ASSERT_EQ(*fast, RoundTo18DigitsSlow(value));
  }
}

TEST(RoundTo18Digits, CarriesIntoTheNextPowerOfTen) {
  // Just below 10: eighteen nines and more round up to 1 followed by zeros.
  const long double below = std::nextafter(10.0L, 0.0L);
  EXPECT_EQ(RoundTo18Digits(below), (Digits18{100000000000000000ULL, 2}));
  EXPECT_EQ(RoundTo18DigitsSlow(below), (Digits18{100000000000000000ULL, 2}));
}

TEST(ScaleDecimal, FastPathAgreesWithTheCLibrary) {
  std::mt19937_64 rng(3);
  std::uniform_int_distribution<int> exponent(-27, 27);
  std::uniform_int_distribution<int> length(1, 19);
  for (int i = 0; i < 2'000'000; ++i) {
    std::uint64_t digits = 0;
    for (int d = length(rng); d > 0; --d) digits = digits * 10 + rng() % 10;
    const int e = exponent(rng);
    const auto fast = ScaleDecimalFast(digits, e);
    ASSERT_TRUE(fast.has_value());
    ASSERT_EQ(*fast, *ScaleDecimalSlow(digits, e)) << digits << "e" << e;
  }
}

TEST(ScaleDecimal, ReportsOverflowAndKeepsUnderflow) {
  EXPECT_FALSE(ScaleDecimal(2, 4932).has_value());
  EXPECT_TRUE(ScaleDecimal(1, 4932).has_value());
  EXPECT_EQ(*ScaleDecimal(1, -5000), 0.0L);
  EXPECT_GT(*ScaleDecimal(1, -4940), 0.0L);  // a subnormal
  EXPECT_EQ(*ScaleDecimal(0, 100000), 0.0L);
}

}  // namespace
}  // namespace nuvrel::detail
