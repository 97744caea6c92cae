// Where bars, slices, ticks, marks and the legend go, without pixels.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/qt_printers.h"
#include "chart/chart_geometry.h"

namespace nuvrel {
namespace {

// Twelve points take thirteen slots because the full range runs one whole position past the first
// and last point, from -1 to 12. On 650 pixels starting at 10 a slot is 50 wide, so point i stands
// at 10 + 50 * (i + 1).
TEST(BarGeometry, TwelveMonthsShareThirteenSlots) {
  EXPECT_DOUBLE_EQ(SlotWidth(650, 13), 50);
  const PositionRange full = FullPositionRange(12);
  EXPECT_DOUBLE_EQ(SlotWidth(650, full.last - full.first), 50);
  // Half a slot of margin at either end, each month in the middle of its slot.
  EXPECT_DOUBLE_EQ(PointPosition(10, 50, 0), 60);
  EXPECT_DOUBLE_EQ(PointPosition(10, 50, 11), 610);
  EXPECT_DOUBLE_EQ(PointPosition(10, 50, 11) + 50, 10 + 650);
  // The axis map of the full range puts the points at the same places.
  const LinearMap x{full.first, full.last, 10, 660};
  // Bars are placed by PointPosition and axes by LinearMap; if the two drifted apart, ticks would
  // no longer stand under their bars. The tolerance allows for the division in the map.
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(x.ToPixel(i), PointPosition(10, 50, i), 1e-9) << i;
}

// The share is slot * percent / 100, divided among the series side by side, cut to whole pixels
// and then raised to the next even number if odd. A slot of 46 at 40 percent for two series gives
// 9.2, then 9, then 10. A slot of zero or less gives no width.
TEST(BarGeometry, BarWidthIsAWholeEvenShareOfTheSlot) {
  const struct {
    double slot;
    int percent;
    int sideBySide;
    int width;
  } cases[] = {
      {50, 40, 2, 10},  // 20 percent each
      {55, 40, 2, 12},  // 11 is odd
      {46, 40, 2, 10},  // 9.2: whole pixels, then even
      {40, 40, 2, 8},
      {50, 40, 1, 20},  // one series: 40 percent
      {52.5, 40, 1, 22},
      {0, 40, 2, 0},
      {-5, 40, 2, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(BarWidth(c.slot, c.percent, c.sideBySide), c.width) << c.slot;
}

// The group of bars is centred on the position first, then each bar is shifted by its offset, a
// percent of the bar width. For series 0 of 2 with width 10 at 100, the group starts at 90 and -60
// percent takes off 6 more, so the bar spans 84 to 94.
TEST(BarGeometry, SideBySideBarsStandApartByTheirOffsets) {
  const struct {
    const char* what;
    int seriesIndex;
    int seriesCount;
    int offset;
    BarSpan span;
  } cases[] = {
      // Bar width 10 at position 100.
      {"C: one width left, then 60 percent further", 0, 2, -60, {84, 94}},
      {"CO2: at the position, then 60 percent right", 1, 2, 60, {106, 116}},
      {"a single series is centred", 0, 1, 0, {95, 105}},
      {"side by side without offsets touch", 1, 2, 0, {100, 110}},
  };
  for (const auto& c : cases) EXPECT_EQ(BarSpanAt(100, 10, c.seriesIndex, c.seriesCount, c.offset), c.span) << c.what;
  // The gap between C and CO2 is 1.2 bar widths, centred on the month.
  const BarSpan c = BarSpanAt(100, 10, 0, 2, -60);
  const BarSpan co2 = BarSpanAt(100, 10, 1, 2, 60);
  EXPECT_DOUBLE_EQ(co2.left - c.right, 12);
  EXPECT_DOUBLE_EQ((co2.left + c.right) / 2, 100);
}

// Each slice starts where the one before it ended, so a zero slice after a full one starts at 360
// with no span. Infinite values split the circle among themselves and leave finite ones a span of
// 0. With nothing but zeros every span is 0, although SlicePercent reads 100 for such slices.
TEST(SliceGeometry, SlicesFollowCounterClockwiseFromThreeOClock) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::vector<double> values;
    std::vector<SliceAngle> slices;
  } cases[] = {
      {{1, 1, 2}, {{0, 90}, {90, 90}, {180, 180}}},
      {{-1, 3}, {{0, 90}, {90, 270}}},  // shares of absolute values
      {{0, 5, 0}, {{0, 0}, {0, 360}, {360, 0}}},
      {{0, 0, 0}, {{0, 0}, {0, 0}, {0, 0}}},
      {{nan, 1}, {{0, 0}, {0, 360}}},
      {{inf, 5, inf}, {{0, 180}, {180, 0}, {180, 180}}},
      {{1e308, 1e308}, {{0, 180}, {180, 180}}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<SliceAngle> slices = SliceAngles(c.values);
    // This has to be an ASSERT: the loop below indexes c.slices by the size of the result and
    // would run past its end if the sizes differed.
    ASSERT_EQ(slices.size(), c.slices.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
      EXPECT_NEAR(slices[i].start, c.slices[i].start, 1e-9) << i;
      EXPECT_NEAR(slices[i].span, c.slices[i].span, 1e-9) << i;
    }
  }
}

// A mark sits at start + span / 2, so the slice from 180 with span 180 is marked at 270. When all
// spans are 0 that would stack the marks at one angle, so the circle is divided evenly instead:
// four marks get 90 degrees each and stand at the middles, from 45 on.
TEST(SliceGeometry, MarksPointAtSliceMiddlesOrSpreadRoundAnEmptyPie) {
  EXPECT_EQ(MarkAngles({{0, 90}, {90, 90}, {180, 180}}), (std::vector<double>{45, 135, 270}));
  EXPECT_EQ(MarkAngles({{0, 0}, {0, 0}, {0, 0}, {0, 0}}), (std::vector<double>{45, 135, 225, 315}));
  // Counter-clockwise on screen: 90 degrees is the top of the ellipse.
  const QRectF e(0, 0, 200, 100);
  // The ellipse is centred at (100, 50). Pixel y grows downwards, so the sine is subtracted from
  // the centre: 90 degrees gives y = 0 and 270 gives y = 100.
  EXPECT_NEAR(EllipsePoint(e, 0).x(), 200, 1e-9);
  EXPECT_NEAR(EllipsePoint(e, 0).y(), 50, 1e-9);
  EXPECT_NEAR(EllipsePoint(e, 90).y(), 0, 1e-9);
  EXPECT_NEAR(EllipsePoint(e, 180).x(), 0, 1e-9);
  EXPECT_NEAR(EllipsePoint(e, 270).y(), 100, 1e-9);
}

// Round ticks from min to max on equal steps, covering 0 and every finite
// value up to a tenth of the double range.
void ExpectSoundScale(const AxisScale& s, const std::vector<double>& values, int intervals) {
  // A failed ASSERT leaves only this helper, and the calling test goes on to its next case.
  ASSERT_TRUE(std::isfinite(s.min) && std::isfinite(s.max) && std::isfinite(s.step));
  EXPECT_GT(s.step, 0);
  EXPECT_LT(s.min, s.max);
  EXPECT_LE(s.min, 0);
  EXPECT_GE(s.max, 0);
  for (double v : values) {
    // Values this close to the end of the double range need not be covered, as a round maximum
    // above them might not be finite. The scale itself must still pass all the other checks.
    if (!std::isfinite(v) || std::fabs(v) > DBL_MAX / 10) continue;
    const double slack = std::fabs(v) * 1e-9;
    EXPECT_LE(s.min, v + slack);
    EXPECT_GE(s.max, v - slack);
  }
  // At least two ticks are needed before front() and back() may be read and a step compared.
  ASSERT_GE(s.ticks.size(), 2u);
  // n intervals have n + 1 ticks; one more is allowed because rounding both ends outwards to whole
  // steps can add an interval.
  EXPECT_LE(static_cast<int>(s.ticks.size()), intervals + 2);
  EXPECT_DOUBLE_EQ(s.ticks.front(), s.min);
  EXPECT_DOUBLE_EQ(s.ticks.back(), s.max);
  for (std::size_t k = 1; k < s.ticks.size(); ++k) EXPECT_NEAR(s.ticks[k] - s.ticks[k - 1], s.step, s.step * 1e-9);
}

// Both ends are moved outwards to multiples of the step. For -250.5 and 100 the step is 100, which
// gives -300 to 100. The range always takes in 0, so all-negative data ends at 0, and data with no
// extent falls back to 0 to 1.
TEST(AxisScale, RoundStepsCoverTheDataAndZero) {
  const struct {
    const char* what;
    std::vector<double> values;
    double min, max, step;
  } cases[] = {
      {"a household's CO2", {719.354, 655.936, 94.32, 0}, 0, 800, 200},
      {"all zero", {0, 0, 0}, 0, 1, 0.2},
      {"no data", {}, 0, 1, 0.2},
      {"negative and positive", {-250.5, 100}, -300, 100, 100},
      {"all negative", {-50, -10}, -50, 0, 10},
      {"999999999", {999999999, 5}, 0, 1e9, 2e8},
      {"tiny values stop at the format's 0.001", {1e-9}, 0, 0.001, 0.001},
      {"not finite values are left out", {std::nan(""), std::numeric_limits<double>::infinity(), 40}, 0, 40, 10},
  };
  for (const auto& c : cases) {
    const AxisScale s = AutoScale(c.values, 5);
    EXPECT_DOUBLE_EQ(s.min, c.min) << c.what;
    EXPECT_DOUBLE_EQ(s.max, c.max) << c.what;
    EXPECT_DOUBLE_EQ(s.step, c.step) << c.what;
    ExpectSoundScale(s, c.values, 5);
  }
}

// With -DBL_MAX and DBL_MAX the plain difference of the ends overflows to infinity, and with
// denormals a step taken from the data alone could vanish. Each set is tried with the lowest and
// highest interval counts that MaxIntervals gives, 1 and 20, and with 5 between them.
TEST(AxisScale, HugeAndTinyDataStaysFiniteAndBounded) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::vector<double> cases[] = {
      {1e300}, {-1e300, 1e300}, {DBL_MAX}, {-DBL_MAX, DBL_MAX}, {999999999, 1e300, -5},
      {tiny},  {-tiny, tiny},   {DBL_MIN, -DBL_MAX},
  };
  for (const auto& values : cases) {
    for (int intervals : {1, 5, 20}) ExpectSoundScale(AutoScale(values, intervals), values, intervals);
  }
}

TEST(AxisScale, AZoomedAxisKeepsItsRangeWithTicksOnRoundSteps) {
  const AxisScale s = FixedScale(0.5, 3.7, 5);
  EXPECT_EQ(s.min, 0.5);
  EXPECT_EQ(s.max, 3.7);
  EXPECT_EQ(s.ticks, (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(FixedScale(2, 2, 5).ticks.empty());
  // The count grows with the length but is held between 1 and 20, so a very short axis still gets
  // one interval.
  EXPECT_EQ(MaxIntervals(150, 15), 5);
  EXPECT_EQ(MaxIntervals(10, 15), 1);
  EXPECT_EQ(MaxIntervals(100000, 15), 20);
}

// The members are the value range followed by the pixel range, and a pixel range that runs
// backwards turns the axis over: 25 lands at 200 - 25 * 2 = 150. Unbounded, 1e300 would give a
// pixel near -2e300, so results stay within 20000 either way while keeping their side of the plot.
// NaN and a value range of no width both give the first pixel.
TEST(LinearMap, MapsBothWaysAndKeepsPixelsDrawable) {
  const LinearMap y{0, 100, 200, 0};  // values up, pixels down
  EXPECT_DOUBLE_EQ(y.ToPixel(0), 200);
  EXPECT_DOUBLE_EQ(y.ToPixel(25), 150);
  EXPECT_DOUBLE_EQ(y.ToValue(150), 25);
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {1e300, -1e300, DBL_MAX, -DBL_MAX, inf, -inf}) {
    const double p = y.ToPixel(v);
    EXPECT_TRUE(std::isfinite(p)) << v;
    EXPECT_LE(std::fabs(p), 20000) << v;
  }
  EXPECT_LT(y.ToPixel(inf), 0);
  EXPECT_GT(y.ToPixel(-inf), 200);
  EXPECT_DOUBLE_EQ(y.ToPixel(std::nan("")), 200);
  const LinearMap flat{5, 5, 0, 100};
  EXPECT_DOUBLE_EQ(flat.ToPixel(7), 0);
}

// Positions -1 to 3 over 0 to 400 pixels (100 a position), values 0 to 100
// over 200 to 0 pixels.
TEST(StepLine, EachPointIsALevelAcrossItsSlotJoinedToTheNext) {
  // Point i sits at pixel 100 * (i + 1) and its level reaches half a position to either side, so
  // point 0 covers 50 to 150.
  const LinearMap x{-1, 3, 0, 400};
  const LinearMap y{0, 100, 200, 0};
  const double nan = std::nan("");
  const struct {
    const char* what;
    std::vector<double> values;
    std::vector<QLineF> segments;
  } cases[] = {
      {"no points", {}, {}},
      {"one level", {50}, {{50, 100, 150, 100}}},
      {"a rise and a level held",
       {50, 75, 75},
       {{50, 100, 150, 100}, {150, 100, 150, 50}, {150, 50, 250, 50}, {250, 50, 350, 50}}},
      {"a gap where a value is none", {50, nan, 25}, {{50, 100, 150, 100}, {250, 150, 350, 150}}},
  };
  // A vertical joint is added only between neighbouring levels that differ, so 75 followed by 75
  // yields two level segments and no joint. A NaN drops its own level and the joints on both
  // sides.
  for (const auto& c : cases) EXPECT_EQ(StepLineSegments(c.values, x, y), c.segments) << c.what;
}

// Results are rounded to whole pixels: 27.75 / 2 * cos 45 is about 9.8 and becomes 10, and 27.75 *
// sin 45 is about 19.6 and becomes 20. The negative y means that bars recede upwards. A side of 0
// leaves no depth.
TEST(Depth, IsFifteenPercentOfTheSmallerSide) {
  // 15 percent of 185 is 27.75: bars recede half of it at 45 degrees, a pie
  // tilted by 45 degrees shows it times sin 45.
  EXPECT_EQ(DepthOffset(QSizeF(772, 185), 15), QPointF(10, -10));
  EXPECT_DOUBLE_EQ(PieThickness(QSizeF(772, 185), 15), 20);
  EXPECT_EQ(DepthOffset(QSizeF(0, 185), 15), QPointF(0, 0));
}

// The mark size is taken off on both sides and the pie's thickness once from the height: 400 - 2 *
// 80 = 240 and 200 - 2 * 30 - 10 = 130. In the squeezed case both results would be negative, and
// the pie still keeps at least half the width and a third of the height.
TEST(PieGeometry, ThePieFillsWhatTheMarksLeave) {
  EXPECT_EQ(PieEllipse(QRectF(0, 0, 400, 200), QSizeF(80, 30), 10), QRectF(80, 30, 240, 130));
  // Marks give way before the pie does.
  const QRectF squeezed = PieEllipse(QRectF(0, 0, 100, 60), QSizeF(80, 40), 10);
  EXPECT_GE(squeezed.width(), 50);
  EXPECT_GE(squeezed.height(), 20);
  EXPECT_TRUE(QRectF(0, 0, 100, 60).contains(squeezed));
}

// The box is centred on the point and the line length of 20 lies between them. Above, the top is
// 50 - 20 - 16 = 14; below, it is 50 + 20 = 70.
TEST(MarkGeometry, BarMarksStandAboveOrBelowTheirLines) {
  EXPECT_EQ(BarMarkRect(QPointF(100, 50), QSizeF(40, 16), 20, false), QRectF(80, 14, 40, 16));
  EXPECT_EQ(BarMarkRect(QPointF(100, 50), QSizeF(40, 16), 20, true), QRectF(80, 70, 40, 16));
}

// The flags say which marks hang below their bars: those step down, the others up. A mark that
// overlaps one already placed moves clear of it with a pixel between, so 100 - 16 - 1 = 83. Three
// on one spot going down end at 100, 117 and 134, so the third has stepped past both before it.
TEST(MarkGeometry, OverlappingBarMarksStepPastEachOther) {
  std::vector<QRectF> marks = {QRectF(0, 100, 40, 16), QRectF(20, 100, 40, 16), QRectF(100, 100, 40, 16),
                               QRectF(10, 200, 40, 16)};
  SeparateBarMarks(marks, {false, false, false, true});
  EXPECT_EQ(marks[0], QRectF(0, 100, 40, 16));
  EXPECT_EQ(marks[1], QRectF(20, 83, 40, 16));   // above the first
  EXPECT_EQ(marks[2], QRectF(100, 100, 40, 16));  // clear of both: stays
  EXPECT_EQ(marks[3], QRectF(10, 200, 40, 16));

  std::vector<QRectF> down = {QRectF(0, 100, 40, 16), QRectF(0, 100, 40, 16), QRectF(0, 100, 40, 16)};
  SeparateBarMarks(down, {true, true, true});
  EXPECT_EQ(down[1].top(), 117);
  EXPECT_EQ(down[2].top(), 134);
}

// The box is centred on the line's end across the line's direction: at 0 degrees its left edge is
// at 100 and its top at 100 - 16 / 2 = 92. The comparison is loose because the cosine of 90
// degrees is not exactly 0 in doubles.
TEST(MarkGeometry, SliceMarksTouchTheirLineOnItsSide) {
  const QPointF end(100, 100);
  const QSizeF box(40, 16);
  const struct {
    double angle;
    QRectF rect;
  } cases[] = {
      {0, QRectF(100, 92, 40, 16)},    // right of the end
      {90, QRectF(80, 84, 40, 16)},    // above
      {180, QRectF(60, 92, 40, 16)},   // left
      {270, QRectF(80, 100, 40, 16)},  // below
  };
  for (const auto& c : cases) {
    const QRectF r = PieMarkRect(end, box, c.angle);
    EXPECT_NEAR(r.left(), c.rect.left(), 1e-6) << c.angle;
    EXPECT_NEAR(r.top(), c.rect.top(), 1e-6) << c.angle;
  }
}

// The first three marks crowd one column, and the fourth sticks out at the right and the top, so
// moving it inside brings it into that column too. Four boxes of 16 need 64 of the 100 pixels of
// height, so a solution exists.
TEST(MarkGeometry, SliceMarksEndApartAndInside) {
  const QRectF bounds(0, 0, 300, 100);
  std::vector<QRectF> marks = {QRectF(200, 40, 60, 16), QRectF(210, 42, 60, 16), QRectF(205, 90, 60, 16),
                               QRectF(280, -10, 60, 16), QRectF(0, 40, 60, 16)};
  SeparatePieMarks(marks, bounds);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_TRUE(bounds.contains(marks[i])) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(marks[i].intersects(marks[j])) << i << " " << j;
  }
  EXPECT_EQ(marks[4], QRectF(0, 40, 60, 16));  // in nobody's way: stays
}

// The widest text, 50 here, sets the frame's width. The frame is centred in the height and stops 2
// pixels short of the area's right edge, and the plot gives up its width plus the gap.
TEST(LegendGeometry, StandsAtTheRightAndNarrowsThePlot) {
  const QRectF area(0, 20, 600, 180);
  const std::vector<double> widths = {30, 50};
  const LegendLayout legend = PlaceLegend(area, widths, 14);
  const double width = kLegendPadding + kLegendBoxWidth + kLegendPadding + 50 + kLegendPadding;
  EXPECT_DOUBLE_EQ(legend.frame.width(), width);
  EXPECT_DOUBLE_EQ(legend.frame.right(), 598);
  EXPECT_DOUBLE_EQ(legend.frame.center().y(), area.center().y());
  EXPECT_DOUBLE_EQ(legend.plot.right(), legend.frame.left() - kLegendGap);
  EXPECT_EQ(legend.plot.left(), 0);
  ASSERT_EQ(legend.texts.size(), 2u);
  EXPECT_DOUBLE_EQ(legend.texts[1].top() - legend.texts[0].top(), 14);
  EXPECT_LT(legend.boxes[0].right(), legend.texts[0].left());
}

// Lines that do not fit the height are left out whole: 92 / 14 is 6.57, so 6 of 20 remain. The
// frame is capped at 40 percent of the width, 240 of 600, however long the text. With no entries
// the plot keeps the whole area.
TEST(LegendGeometry, ShowsTheLinesThatFitWithinAShareOfTheWidth) {
  const std::vector<double> many(20, 40);
  EXPECT_EQ(PlaceLegend(QRectF(0, 0, 600, 100), many, 14).texts.size(), 6u);  // (100 - 8) / 14
  const std::vector<double> wide = {5000};
  EXPECT_DOUBLE_EQ(PlaceLegend(QRectF(0, 0, 600, 100), wide, 14).frame.width(), 240);
  EXPECT_EQ(PlaceLegend(QRectF(0, 0, 600, 100), {}, 14).plot, QRectF(0, 0, 600, 100));
}

// The first two numbers are percents of the height and the last two of the width. For 772 by 209,
// 4 percent of the height is 8.36 and 3 percent of the width is 23.16, each taken off at both
// ends, which leaves 192.28 and 725.68.
TEST(Margins, ArePercentsOfHeightAndWidth) {
  EXPECT_EQ(InsideMargins(QRectF(0, 0, 772, 209), {4, 4, 3, 3}), QRectF(23.16, 8.36, 725.68, 192.28));
  EXPECT_EQ(InsideMargins(QRectF(0, 0, 772, 209), {1, 1, 0, 0}), QRectF(0, 2.09, 772, 204.82));
}

}  // namespace
}  // namespace nuvrel
