#pragma once

// The value axis of a chart as numbers only: its ends, its step and its
// ticks. No Qt here, so that whatever computes a chart's figures without a
// window can work out its axis too.

#include <span>
#include <vector>

namespace nuvrel {

struct AxisScale {
  double min = 0;
  double max = 1;
  double step = 1;
  std::vector<double> ticks;
};
// A long double as a double, held within the double range.
double ToDouble(long double value);

// How many label steps fit on an axis of that length.
int MaxIntervals(double axisLength, double labelHeight);
// Round steps (1, 2 or 5 times a power of ten, never below the 0.001 that
// the value format can show) over the data and 0, the ends on whole steps.
// Values that are not finite are left out, and those beyond a tenth of
// the double range count as that much; without any data the axis runs from
// 0 to 1.
AxisScale AutoScale(std::span<const double> values, int maxIntervals);
// Ticks on round steps inside a given range (a zoomed axis).
AxisScale FixedScale(double min, double max, int maxIntervals);

}  // namespace nuvrel
