#include "chart/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nuvrel {
namespace {

// No axis gets more ticks than this, whatever it is asked.
constexpr long long kMaxTicks = 1000;
// The value format shows three decimals: finer steps would repeat labels.
constexpr double kFinestStep = 0.001;

long double NiceStep(long double range, int intervals) {
  const long double raw = range / std::max(intervals, 1);
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const long double magnitude = std::pow(10.0L, std::floor(std::log10(raw)));
  const long double r = raw / magnitude;
  // A hair of slack: 0.2 / 0.1 must count as 2, not as a little more.
  constexpr long double slack = 1 + 1e-9L;
  const long double m = r <= slack ? 1 : r <= 2 * slack ? 2 : r <= 5 * slack ? 5 : 10;
  return std::max<long double>(m * magnitude, kFinestStep);
}

// A count of steps that misses a whole number only by the rounding of
// the values it came from is that whole number: no extra step at an end.
long double Snapped(long double steps) {
  const long double whole = std::round(steps);
  return std::fabs(steps - whole) <= 1e-9L * std::fabs(whole) ? whole : steps;
}


std::vector<double> Ticks(long double first, long double count, long double step) {
  std::vector<double> ticks;
  const long long n = std::min(static_cast<long long>(count), kMaxTicks);
  for (long long k = 0; k <= n; ++k) {
    long double t = first + k * step;
    if (std::fabs(t) < step * 1e-9L) t = 0;  // no "-0" from rounding
    ticks.push_back(ToDouble(t));
  }
  return ticks;
}

}  // namespace

double ToDouble(long double v) {
  const long double top = std::numeric_limits<double>::max();
  return static_cast<double>(std::clamp(v, -top, top));
}

int MaxIntervals(double axisLength, double labelHeight) {
  if (!(labelHeight > 0) || !(axisLength > 0)) return 1;
  return std::clamp(static_cast<int>(axisLength / (labelHeight * 2)), 1, 20);
}

AxisScale AutoScale(std::span<const double> values, int maxIntervals) {
  long double lo = 0;
  long double hi = 0;
  for (double v : values) {
    if (!std::isfinite(v)) continue;
    lo = std::min<long double>(lo, v);
    hi = std::max<long double>(hi, v);
  }
  // Round ends and steps must stay doubles: beyond this the bars run off
  // the axis, as infinite ones do.
  const long double limit = std::numeric_limits<double>::max() / 10;
  lo = std::max(lo, -limit);
  hi = std::min(hi, limit);
  if (lo == hi) hi = 1;
  const long double step = NiceStep(hi - lo, maxIntervals);
  const long double first = std::floor(Snapped(lo / step));
  const long double last = std::ceil(Snapped(hi / step));
  AxisScale scale;
  scale.step = ToDouble(step);
  scale.min = ToDouble(first * step);
  scale.max = ToDouble(last * step);
  scale.ticks = Ticks(first * step, last - first, step);
  return scale;
}

AxisScale FixedScale(double min, double max, int maxIntervals) {
  AxisScale scale;
  if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) {
    scale.min = std::isfinite(min) ? min : 0;
    scale.max = scale.min + 1;
    return scale;
  }
  const long double step = NiceStep(static_cast<long double>(max) - min, maxIntervals);
  const long double first = std::ceil(Snapped(min / step));
  const long double last = std::floor(Snapped(max / step));
  scale.min = min;
  scale.max = max;
  scale.step = ToDouble(step);
  if (last >= first) scale.ticks = Ticks(first * step, last - first, step);
  return scale;
}

}  // namespace nuvrel
