#include "chart/chart_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace nuvrel {
namespace {

// A finite magnitude as decimal digits without a leading zero: the value is
// 0.d1d2d3... times 10^point, i.e. `point` digits stand before the
// separator (none when point <= 0).
struct Digits {
  std::string digits;
  int point = 1;
  bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

void DropTrailingZeros(Digits& d) {
  const auto last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) {
    d = {"0", 1};
  } else {
    d.digits.resize(last + 1);
  }
}

// The shortest digits that read back as the same double: what the value
// "shows as".
Digits ShortestDigits(double magnitude) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  Digits d;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits += text[i];
  }
  d.point = std::stoi(text.substr(e + 1)) + 1;
  DropTrailingZeros(d);
  return d;
}

// Keeps `count` digits, rounding half away from zero on the decimal digits.
void KeepDigits(Digits& d, int count) {
  if (count < 0) {
    d = {"0", 1};
    return;
  }
  if (count >= static_cast<int>(d.digits.size())) return;
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  if (d.digits.empty()) d = {"0", 1};
  DropTrailingZeros(d);
}

// Digits that a double cannot tell apart any more are not worth grouping.
constexpr int kFixedDigits = 15;

const QString kNoValue = QStringLiteral("—");

QString Format(double value, int decimals, const QString* group, const QString& decimal) {
  if (!std::isfinite(value)) return kNoValue;
  Digits d = ShortestDigits(std::fabs(value));
  Digits fixed = d;
  KeepDigits(fixed, fixed.point + decimals);
  QString sign = (value < 0 && !fixed.IsZero()) ? QStringLiteral("-") : QString();
  if (fixed.point > kFixedDigits) {
    KeepDigits(d, kFixedDigits);
    QString out = sign + QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) out += decimal + QString::fromLatin1(d.digits.substr(1));
    return out + QStringLiteral("E") + QString::number(d.point - 1);
  }
  const int length = static_cast<int>(fixed.digits.size());
  std::string integer;
  std::string fraction;
  if (fixed.point <= 0) {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-fixed.point), '0') + fixed.digits;
  } else if (fixed.point >= length) {
    integer = fixed.digits + std::string(static_cast<std::size_t>(fixed.point - length), '0');
  } else {
    integer = fixed.digits.substr(0, static_cast<std::size_t>(fixed.point));
    fraction = fixed.digits.substr(static_cast<std::size_t>(fixed.point));
  }
  if (fixed.IsZero()) {
    integer = "0";
    fraction.clear();
  }
  const QString digits = QString::fromLatin1(integer);
  QString out = sign + (group ? GroupIntegerDigits(digits, *group) : digits);
  if (!fraction.empty()) out += decimal + QString::fromLatin1(fraction);
  return out;
}

}  // namespace

QString GroupIntegerDigits(QStringView number, QStringView group) {
  const qsizetype first = number.startsWith(QLatin1Char('-')) ? 1 : 0;
  qsizetype end = first;
  while (end < number.size() && number[end] >= QLatin1Char('0') && number[end] <= QLatin1Char('9')) ++end;
  QString out = number.left(first).toString();
  for (qsizetype i = first; i < end; ++i) {
    if (i > first && (end - i) % 3 == 0) out += group;
    out += number[i];
  }
  out += number.mid(end);
  return out;
}

QString FormatValue(double value, const NumberSeparators& separators) {
  return Format(value, 3, &separators.group, separators.decimal);
}

QString FormatPercent(double percent, const NumberSeparators& separators) {
  if (!std::isfinite(percent)) return kNoValue;
  return Format(percent, 2, nullptr, separators.decimal) + QStringLiteral(" %");
}

QString FormatSignedValue(double value, const NumberSeparators& separators) {
  const QString text = FormatValue(std::fabs(value), separators);
  if (!std::isfinite(value) || text == FormatValue(0, separators)) return text;
  return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + text;
}

double SlicePercent(std::span<const double> values, int index) {
  if (index < 0 || index >= static_cast<int>(values.size())) return 0;
  // NaN counts as nothing, as it draws no slice.
  const double mine = std::fabs(values[static_cast<std::size_t>(index)]);
  if (std::isnan(mine)) return mine;
  // Scaled by the largest magnitude first, so that a sum of huge values
  // does not overflow into infinity.
  double largest = 0;
  for (double v : values) largest = std::fmax(largest, std::fabs(v));
  if (largest == 0) return 100;
  if (std::isinf(largest)) {
    int infinite = 0;
    for (double v : values) infinite += std::isinf(v) ? 1 : 0;
    return std::isinf(mine) ? 100.0 / infinite : 0;
  }
  double sum = 0;
  for (double v : values) sum += std::isnan(v) ? 0 : std::fabs(v) / largest;
  return mine / largest * 100 / sum;
}

QString BarMarkText(double value, const QString& label, const NumberSeparators& separators) {
  return label.isEmpty() ? FormatValue(value, separators) : label;
}

QString PieMarkText(double value, const QString& label, double percent,
                    const NumberSeparators& separators) {
  return BarMarkText(value, label, separators) + QLatin1Char(' ') + FormatPercent(percent, separators);
}

QString PointLegendText(double value, const QString& label, const NumberSeparators& separators) {
  return FormatValue(value, separators) + QLatin1Char(' ') + label;
}

}  // namespace nuvrel
