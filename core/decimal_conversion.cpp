#include "core/decimal_conversion.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace nuvrel::detail {
namespace {

// The ledger computes in the x87 80-bit type; the bit layout read below and
// the exactness of the fast paths depend on it.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended type (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384);

using U128 = unsigned __int128;

constexpr int kMaxPow = 27;  // 5^27 < 2^63 and 10^27 is exact in long double

constexpr std::array<std::uint64_t, kMaxPow + 1> MakePow5() {
  std::array<std::uint64_t, kMaxPow + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPow; ++i) p[i] = p[i - 1] * 5;
  return p;
}
constexpr auto kPow5 = MakePow5();

constexpr std::array<long double, kMaxPow + 1> MakePow10() {
  std::array<long double, kMaxPow + 1> p{};
  p[0] = 1.0L;
  for (int i = 1; i <= kMaxPow; ++i) p[i] = p[i - 1] * 10.0L;
  return p;
}
constexpr auto kPow10 = MakePow10();

constexpr std::uint64_t k1e17 = 100000000000000000ULL;
constexpr std::uint64_t k1e18 = 1000000000000000000ULL;

}  // namespace

namespace {

int BiasedExponent(long double value) {
  std::uint16_t signExp;
  std::memcpy(&signExp, reinterpret_cast<const char*>(&value) + 8, sizeof signExp);
  return signExp & 0x7fff;
}

}  // namespace

bool IsZeroOrSubnormal(long double value) { return BiasedExponent(value) == 0; }

std::optional<Digits18> RoundTo18DigitsFast(long double magnitude) {
  std::uint64_t m;
  std::memcpy(&m, &magnitude, sizeof m);
  const int biased = BiasedExponent(magnitude);
  if (biased == 0 || biased == 0x7fff || (m >> 63) == 0) return std::nullopt;
  const int q2 = biased - 16383 - 63;  // magnitude = m * 2^q2
  const int b = q2 + 63;               // magnitude lies in [2^b, 2^(b+1))
  // floor(b * log10(2)); exact for |b| well beyond the range taken here
  int p = 17 - ((b * 78913) >> 18);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (p < 0 || p > kMaxPow) return std::nullopt;
    const int s = q2 + p;  // magnitude * 10^p = m * 5^p * 2^s
    if (s >= 0 || s <= -128) return std::nullopt;
    const U128 product = static_cast<U128>(m) * kPow5[p];
    const int r = -s;
    const U128 whole = product >> r;
    if (whole >= k1e18) {
      --p;
      continue;
    }
    if (whole < k1e17) {
      ++p;
      continue;
    }
    const U128 rest = product & ((static_cast<U128>(1) << r) - 1);
    const U128 half = static_cast<U128>(1) << (r - 1);
    auto digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1))) ++digits;
    int exponent = 18 - p;
    if (digits == k1e18) {
      digits = k1e17;
      ++exponent;
    }
    return Digits18{digits, exponent};
  }
  return std::nullopt;
}

Digits18 RoundTo18DigitsSlow(long double magnitude) {
  // glibc prints the exact binary value correctly rounded (ties to even).
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17Le", magnitude);
  std::uint64_t digits = 0;
  const char* c = buf;
  // The separator follows the C locale of the process; skip whatever it is.
  for (; *c != '\0' && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits = digits * 10 + static_cast<std::uint64_t>(*c - '0');
  }
  const int exponent10 = (*c == 'e') ? std::atoi(c + 1) : 0;
  return Digits18{digits, exponent10 + 1};
}

Digits18 RoundTo18Digits(long double magnitude) {
  if (auto fast = RoundTo18DigitsFast(magnitude)) return *fast;
  return RoundTo18DigitsSlow(magnitude);
}

std::optional<long double> ScaleDecimalFast(std::uint64_t digits, std::int64_t exponent) {
  if (exponent < -kMaxPow || exponent > kMaxPow) return std::nullopt;
  // Both operands are exact, so one rounded operation gives the nearest value.
  const auto value = static_cast<long double>(digits);
  if (exponent >= 0) return value * kPow10[static_cast<std::size_t>(exponent)];
  return value / kPow10[static_cast<std::size_t>(-exponent)];
}

std::optional<long double> ScaleDecimalSlow(std::uint64_t digits, std::int64_t exponent) {
  if (digits == 0) return 0.0L;
  // Far outside the range either way; keeps the text short.
  exponent = std::clamp<std::int64_t>(exponent, -100000, 100000);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%" PRIu64 "e%" PRId64, digits, exponent);
  errno = 0;
  const long double value = std::strtold(buf, nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<long double> ScaleDecimal(std::uint64_t digits, std::int64_t exponent) {
  if (auto fast = ScaleDecimalFast(digits, exponent)) return fast;
  return ScaleDecimalSlow(digits, exponent);
}

}  // namespace nuvrel::detail
