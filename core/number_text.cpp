#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/decimal_conversion.h"

namespace nuvrel {
namespace {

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
constexpr int kShownDigits = 15;
constexpr int kSignificantDigits = 19;  // fit an unsigned 64-bit integer
constexpr int kExponentLimit = 500;

// A magnitude as at most 15 significant digits d1...dn (no trailing zeros)
// times 10^(exponent - n): 0.d1...dn x 10^exponent.
struct ShownDigits {
  char digits[kShownDigits];
  int count;
  int exponent;
};

// 18 digits first, then a cut to 15 that looks at the 16th digit alone, so
// that a value just below ...5 in binary still shows as its decimal text
// suggests.
ShownDigits RoundTo15Digits(long double magnitude) {
  const detail::Digits18 rounded = detail::RoundTo18Digits(magnitude);
  std::uint64_t kept = rounded.digits / 1000;
  ShownDigits shown{};
  shown.exponent = rounded.exponent;
  if (rounded.digits % 1000 >= 500) {
    ++kept;
    if (kept == k1e15) {
      kept = k1e14;
      ++shown.exponent;
    }
  }
  for (int k = kShownDigits - 1; k >= 0; --k) {
    shown.digits[k] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  shown.count = kShownDigits;
  while (shown.digits[shown.count - 1] == '0') --shown.count;
  return shown;
}

// Appends to a local buffer: the usual texts then fit the string's own
// storage and cost no allocation.
class TextBuffer {
 public:
  void Put(char c) { *m_end++ = c; }
  void Put(const char* from, int n) {
    std::memcpy(m_end, from, static_cast<std::size_t>(n));
    m_end += n;
  }
  void Zeros(int n) {
    std::memset(m_end, '0', static_cast<std::size_t>(n));
    m_end += n;
  }
  void PutNumber(int value) { m_end = std::to_chars(m_end, m_buffer + sizeof m_buffer, value).ptr; }
  std::string Text() const { return std::string(m_buffer, static_cast<std::size_t>(m_end - m_buffer)); }

 private:
  char m_buffer[40];
  char* m_end = m_buffer;
};

// 0.0001 <= magnitude < 1E15: "0.000ddd", "ddd000" or "ddd.ddd".
void WriteFixed(TextBuffer& out, const ShownDigits& shown, char separator) {
  const int exponent = shown.exponent;
  if (exponent <= 0) {
    out.Put('0');
    out.Put(separator);
    out.Zeros(-exponent);
    out.Put(shown.digits, shown.count);
  } else if (shown.count <= exponent) {
    out.Put(shown.digits, shown.count);
    out.Zeros(exponent - shown.count);
  } else {
    out.Put(shown.digits, exponent);
    out.Put(separator);
    out.Put(shown.digits + exponent, shown.count - exponent);
  }
}

// Everything else: "d.dddE-5", "dE15".
void WriteExponentForm(TextBuffer& out, const ShownDigits& shown, char separator) {
  out.Put(shown.digits[0]);
  if (shown.count > 1) {
    out.Put(separator);
    out.Put(shown.digits + 1, shown.count - 1);
  }
  out.Put('E');
  int power = shown.exponent - 1;
  if (power < 0) {
    out.Put('-');
    power = -power;
  }
  out.PutNumber(power);
}

// A position in a text being read.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : m_text(text) {}
  bool AtEnd() const { return m_at == m_text.size(); }
  bool Sees(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }
  bool SeesDigit() const { return m_at < m_text.size() && IsDigit(m_text[m_at]); }
  // Steps over c when it is next.
  bool Take(char c) {
    if (!Sees(c)) return false;
    ++m_at;
    return true;
  }
  unsigned TakeDigit() { return static_cast<unsigned>(m_text[m_at++] - '0'); }
  void SkipSpaces() {
    while (Take(' ')) {
    }
  }
  // An optional "+" or "-"; true for "-".
  bool TakeSign() { return !Take('+') && Take('-'); }

 private:
  std::string_view m_text;
  std::size_t m_at = 0;
};

// The digits before the exponent: up to 19 significant ones form one
// integer; further integer digits only scale it, further fraction digits
// are dropped.
struct Mantissa {
  std::uint64_t digits = 0;
  std::int64_t scale = 0;  // the value is digits x 10^scale
  bool any = false;        // a digit or the separator was there
};

Mantissa ScanMantissa(Scanner& in, char separator) {
  Mantissa m;
  int taken = 0;
  while (in.SeesDigit()) {
    m.any = true;
    const unsigned d = in.TakeDigit();
    if (taken == 0 && d == 0) continue;
    if (taken < kSignificantDigits) {
      m.digits = m.digits * 10 + d;
      ++taken;
    } else {
      ++m.scale;
    }
  }
  if (in.Take(separator)) {
    m.any = true;
    while (in.SeesDigit()) {
      const unsigned d = in.TakeDigit();
      if (taken == 0 && d == 0) {
        --m.scale;
      } else if (taken < kSignificantDigits) {
        m.digits = m.digits * 10 + d;
        ++taken;
        --m.scale;
      }
    }
  }
  return m;
}

// "E" or "e", an optional sign and digits, all optional after the letter;
// 0 without the letter. Reading stops once the exponent reaches the limit:
// a digit left over then makes the text invalid, since only spaces may
// follow.
int ScanExponent(Scanner& in) {
  if (!in.Take('E') && !in.Take('e')) return 0;
  const bool negative = in.TakeSign();
  int exponent = 0;
  while (in.SeesDigit() && exponent < kExponentLimit) exponent = exponent * 10 + static_cast<int>(in.TakeDigit());
  return negative ? -exponent : exponent;
}

}  // namespace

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

std::string FormatDecimal(long double value, NumberFormat format) {
  if (!std::isfinite(value)) throw RangeError("value beyond the extended range");
  if (detail::IsZeroOrSubnormal(value)) return "0";
  const ShownDigits shown = RoundTo15Digits(std::fabs(value));
  TextBuffer out;
  if (std::signbit(value)) out.Put('-');
  if (shown.exponent >= -3 && shown.exponent <= 15) {
    WriteFixed(out, shown, format.decimalSeparator);
  } else {
    WriteExponentForm(out, shown, format.decimalSeparator);
  }
  return out.Text();
}

long double ParseDecimal(std::string_view text, NumberFormat format) {
  Scanner in(text);
  in.SkipSpaces();
  const bool negative = in.TakeSign();
  Mantissa mantissa = ScanMantissa(in, format.decimalSeparator);
  if (!mantissa.any) Reject("no digits");
  mantissa.scale += ScanExponent(in);
  in.SkipSpaces();
  if (!in.AtEnd()) Reject("unexpected character");

  const auto value = detail::ScaleDecimal(mantissa.digits, mantissa.scale);
  if (!value) Reject("value beyond the extended range");
  return negative ? -*value : *value;
}

}  // namespace nuvrel
