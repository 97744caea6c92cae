#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/decimal_conversion.h"

namespace nuvrel {
namespace {

char g_decimalSeparator = '.';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

[[noreturn]] void Reject(const char* what) { throw ConversionError(what); }

constexpr std::uint64_t k1e14 = 100000000000000ULL;
constexpr std::uint64_t k1e15 = 1000000000000000ULL;
constexpr int kSignificantDigits = 19;  // fit an unsigned 64-bit integer
constexpr int kExponentLimit = 500;

}  // namespace

void SetDecimalSeparator(char separator) { g_decimalSeparator = separator; }
char DecimalSeparator() { return g_decimalSeparator; }

bool IsZeroText(std::string_view text) { return text == "0"; }

std::string FormatInteger(std::int32_t value) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::int32_t ParseInteger(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) Reject("empty integer text");

  const char c = text[i];
  std::size_t hexStart = 0;
  if (c == '$' || c == 'x' || c == 'X') {
    hexStart = i + 1;
  } else if (c == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hexStart = i + 2;
  }
  if (hexStart != 0) {
    if (hexStart == n) Reject("hexadecimal prefix without digits");
    std::uint64_t value = 0;
    for (std::size_t j = hexStart; j < n; ++j) {
      const int d = HexDigitValue(text[j]);
      if (d < 0) Reject("not a hexadecimal digit");
      value = value * 16 + static_cast<unsigned>(d);
      if (value > 0xFFFFFFFFULL) Reject("more than 8 significant hexadecimal digits");
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    ++i;
  }
  if (i == n) Reject("sign without digits");
  const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  std::uint64_t value = 0;
  for (; i < n; ++i) {
    if (!IsDigit(text[i])) Reject("not a decimal digit");
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > limit) Reject("integer out of range");
  }
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                  : static_cast<std::int32_t>(value);
}

std::string FormatDecimal(long double value) {
  if (!std::isfinite(value)) throw RangeError("value beyond the extended range");
  if (detail::IsZeroOrSubnormal(value)) return "0";

  // 18 digits first, then a cut to 15 that looks at the 16th digit alone.
  const detail::Digits18 rounded = detail::RoundTo18Digits(std::fabs(value));
  std::uint64_t kept = rounded.digits / 1000;
  int exponent = rounded.exponent;
  if (rounded.digits % 1000 >= 500) {
    ++kept;
    if (kept == k1e15) {
      kept = k1e14;
      ++exponent;
    }
  }
  char digits[15];
  for (int k = 14; k >= 0; --k) {
    digits[k] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  int count = 15;
  while (digits[count - 1] == '0') --count;

  // Built in a local buffer: the usual texts then fit the string's own
  // storage and cost no allocation.
  const char separator = g_decimalSeparator;
  char buf[40];
  char* out = buf;
  auto put = [&out](const char* from, int n) {
    std::memcpy(out, from, static_cast<std::size_t>(n));
    out += n;
  };
  auto zeros = [&out](int n) {
    std::memset(out, '0', static_cast<std::size_t>(n));
    out += n;
  };
  if (std::signbit(value)) *out++ = '-';
  if (exponent >= -3 && exponent <= 15) {
    if (exponent <= 0) {
      *out++ = '0';
      *out++ = separator;
      zeros(-exponent);
      put(digits, count);
    } else if (count <= exponent) {
      put(digits, count);
      zeros(exponent - count);
    } else {
      put(digits, exponent);
      *out++ = separator;
      put(digits + exponent, count - exponent);
    }
  } else {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = separator;
      put(digits + 1, count - 1);
    }
    *out++ = 'E';
    int shown = exponent - 1;
    if (shown < 0) {
      *out++ = '-';
      shown = -shown;
    }
    out = std::to_chars(out, buf + sizeof buf, shown).ptr;
  }
  return std::string(buf, out);
}

long double ParseDecimal(std::string_view text) {
  const char separator = g_decimalSeparator;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // Up to 19 significant digits form one integer; further integer digits
  // only scale it, further fraction digits are dropped.
  std::uint64_t digits = 0;
  int taken = 0;
  std::int64_t scale = 0;
  bool any = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    any = true;
    const unsigned d = static_cast<unsigned>(text[i] - '0');
    if (taken == 0 && d == 0) continue;
    if (taken < kSignificantDigits) {
      digits = digits * 10 + d;
      ++taken;
    } else {
      ++scale;
    }
  }
  if (i < n && text[i] == separator) {
    any = true;
    for (++i; i < n && IsDigit(text[i]); ++i) {
      const unsigned d = static_cast<unsigned>(text[i] - '0');
      if (taken == 0 && d == 0) {
        --scale;
      } else if (taken < kSignificantDigits) {
        digits = digits * 10 + d;
        ++taken;
        --scale;
      }
    }
  }
  if (!any) Reject("no digits");

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    int exponent = 0;
    // A digit left over once the exponent reaches the limit makes the text
    // invalid below, since only spaces may follow.
    for (; i < n && IsDigit(text[i]) && exponent < kExponentLimit; ++i) {
      exponent = exponent * 10 + (text[i] - '0');
    }
    scale += negativeExponent ? -exponent : exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) Reject("unexpected character");

  const auto value = detail::ScaleDecimal(digits, scale);
  if (!value) Reject("value beyond the extended range");
  return negative ? -*value : *value;
}

}  // namespace nuvrel
