#pragma once

// Where the parts of a chart go, as numbers only: the painting code asks
// these functions and draws what they answer.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <span>
#include <vector>

#include "chart/axis_scale.h"

namespace nuvrel {

// Space kept free around a chart: percents of its height (top, bottom) and
// of its width (left, right).
struct MarginPercents {
  double top = 0;
  double bottom = 0;
  double left = 0;
  double right = 0;
};
QRectF InsideMargins(const QRectF& chart, const MarginPercents& margins);

// --- Bars along the bottom axis ---

// The bottom axis runs from position -1 to position `pointCount`: the points
// stand at 0 .. pointCount - 1, and one slot more is shared out as half a
// slot of margin at either end.
struct PositionRange {
  double first;
  double last;
};
PositionRange FullPositionRange(int pointCount);

// Axis length per point position: for twelve months, a thirteenth of it.
double SlotWidth(double axisLength, double positions);
// The pixel position of point `index` on an unzoomed axis starting at
// `axisStart`: half a slot of margin, then the middle of the index's slot.
double PointPosition(double axisStart, double slotWidth, int index);
// A bar's width in whole pixels, even: its series' share of the slot.
int BarWidth(double slotWidth, int widthPercent, int sideBySide);

struct BarSpan {
  double left;
  double right;
  bool operator==(const BarSpan&) const = default;
};
// Bars of one point stand side by side around the point's position, each
// then moved by its offset (percent of the bar width, positive to the
// right).
BarSpan BarSpanAt(double position, int barWidth, int seriesIndex, int seriesCount, int offsetPercent);

// A linear map from values to pixels. Pixels are held within a band around
// the two ends, so infinite or huge values still give drawable coordinates;
// NaN maps to the first end.
struct LinearMap {
  double value0 = 0;
  double value1 = 1;
  double pixel0 = 0;
  double pixel1 = 1;
  double ToPixel(double value) const;
  double ToValue(double pixel) const;
};

// --- Step lines over the bars ---

// A line series' segments: each point's level across its whole slot, from
// half a position before it to half a position after, and a riser at the
// slot's edge to the next point's level. A point that is no finite number
// leaves a gap, with no riser on either side.
std::vector<QLineF> StepLineSegments(std::span<const double> values, const LinearMap& x, const LinearMap& y);

// The 3D depth of a chart is `percent` of the smaller side of its area.
// Bars recede obliquely, at 45 degrees and drawn at half that depth (a
// cabinet projection): the offset of the back plane from the front, up and
// to the right.
QPointF DepthOffset(const QSizeF& area, int percent);
// A pie tilted by 45 degrees shows its rim at that depth times sin 45.
double PieThickness(const QSizeF& area, int percent);

// --- Slices ---

struct SliceAngle {
  double start;  // degrees counter-clockwise from 3 o'clock
  double span;
};
// Each slice's share of the sum of absolute values, in point order, the
// first starting at 0. NaN counts as 0; infinite values share the whole
// pie. When all are 0 every span is 0.
std::vector<SliceAngle> SliceAngles(std::span<const double> values);
// Where each slice's mark points: the middle of the slice, or, when every
// span is 0, evenly spread round the pie.
std::vector<double> MarkAngles(const std::vector<SliceAngle>& slices);
// A point on an ellipse at a parametric angle (degrees, counter-clockwise,
// y downwards as on screen).
QPointF EllipsePoint(const QRectF& ellipse, double degrees);

// The top face of a tilted pie with its side `thickness` below it, filling
// the area except room for the marks around it.
QRectF PieEllipse(const QRectF& area, const QSizeF& markRoom, double thickness);

// --- Marks ---

// A bar's mark stands `lineLength` above the bar's top (below its end for a
// downward bar), centred on it.
QRectF BarMarkRect(const QPointF& anchor, const QSizeF& box, double lineLength, bool downward);
// Moves marks that would cover one placed before them further away from
// their bars, each past the marks in its way.
void SeparateBarMarks(std::vector<QRectF>& marks, const std::vector<bool>& downward);
// A slice's mark touches the end of its line, on the side the line points
// to.
QRectF PieMarkRect(const QPointF& lineEnd, const QSizeF& box, double degrees);
// Moves overlapping slice marks apart vertically and keeps them inside the
// bounds as far as they fit.
void SeparatePieMarks(std::vector<QRectF>& marks, const QRectF& bounds);
// Shifts a rectangle into the bounds where it fits.
QRectF KeptInside(const QRectF& rect, const QRectF& bounds);

// --- Legend ---

struct LegendLayout {
  QRectF frame;
  std::vector<QRectF> boxes;  // colour boxes, one per line shown
  std::vector<QRectF> texts;
  QRectF plot;                // what is left for the plot, at the left
};
inline constexpr double kLegendPadding = 4;
inline constexpr double kLegendBoxWidth = 12;
inline constexpr double kLegendGap = 8;
// The legend at the right of the area, vertically centred, as wide as its
// widest text (at most 40 percent of the area) and holding as many lines as
// fit; the plot narrows to what is left.
LegendLayout PlaceLegend(const QRectF& area, std::span<const double> textWidths, double lineHeight);

}  // namespace nuvrel
