#pragma once

#include <QString>

#include <span>

namespace nuvrel {

// The two separators of chart numbers: digit grouping and the decimal
// separator.
struct NumberSeparators {
  QString group = QStringLiteral(",");
  QString decimal = QStringLiteral(".");
  bool operator==(const NumberSeparators&) const = default;
};

// `number` with the digits of its integer part grouped by three, `group`
// between the groups: "-1234567.25" gives "-1,234,567.25". The integer part
// is the run of ASCII digits at the front, after a minus sign if there is
// one; whatever follows it is kept as it is, and a text without such a run
// comes back unchanged. Worked on the text alone, so no digit is lost or
// rounded however long the number.
QString GroupIntegerDigits(QStringView number, QStringView group);

// "#,##0.###": digits grouped by three, at most three decimals without
// trailing zeros, rounded half away from zero on the shortest decimal text of
// the value (so 0.0005 gives 0.001). Never "-0". From 1E15 on, where a double
// holds no more digits worth grouping, the exponent form "1.5E300". Infinity
// and NaN, which a figure beyond the double range becomes, are no value to
// show: "—".
QString FormatValue(double value, const NumberSeparators& separators);

// "##0.## %": at most two decimals, a space and the percent sign. The number
// is already a percentage. "—" alone for infinity and NaN.
QString FormatPercent(double percent, const NumberSeparators& separators);

// A difference as FormatValue writes it, with "+" or "-" in front unless it
// shows as 0 or as "—".
QString FormatSignedValue(double value, const NumberSeparators& separators);

// A slice's share: |value| * 100 / sum of |values|, and 100 when that sum is
// 0. Safe against sums beyond the double range.
double SlicePercent(std::span<const double> values, int index);

// A bar's mark: its label, or its value when the label is empty.
QString BarMarkText(double value, const QString& label, const NumberSeparators& separators);

// A slice's mark: label (or value), a space, the percentage.
QString PieMarkText(double value, const QString& label, double percent,
                    const NumberSeparators& separators);

// One legend line for a point: value, a space, label.
QString PointLegendText(double value, const QString& label, const NumberSeparators& separators);

}  // namespace nuvrel
