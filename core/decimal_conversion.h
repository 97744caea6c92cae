#pragma once

// Exact conversions between extended-precision numbers and decimal digits.
// Each has a fast path in integer arithmetic for the magnitudes a ledger
// holds, and a slow path through the C library for everything else; both
// give the same result, which the tests check over many random values.

#include <cstdint>
#include <optional>

namespace nuvrel::detail {

// A magnitude written as 0.d1...d18 x 10^exponent; digits holds d1...d18 as
// one integer, so 10^17 <= digits < 10^18.
struct Digits18 {
  std::uint64_t digits;
  int exponent;
  bool operator==(const Digits18&) const = default;
};

// True for zero of either sign and for values below the smallest normal
// number; read from the bits, so it holds however the FPU is emulated.
bool IsZeroOrSubnormal(long double value);

// The magnitude (finite, at least the smallest normal number) rounded to 18
// significant digits, to nearest with ties to even.
Digits18 RoundTo18Digits(long double magnitude);
std::optional<Digits18> RoundTo18DigitsFast(long double magnitude);
Digits18 RoundTo18DigitsSlow(long double magnitude);

// The extended-precision number nearest to digits x 10^exponent; nullopt when
// that lies beyond the extended-precision range. An underflow gives the
// nearest subnormal or zero.
std::optional<long double> ScaleDecimal(std::uint64_t digits, std::int64_t exponent);
std::optional<long double> ScaleDecimalFast(std::uint64_t digits, std::int64_t exponent);
std::optional<long double> ScaleDecimalSlow(std::uint64_t digits, std::int64_t exponent);

}  // namespace nuvrel::detail
