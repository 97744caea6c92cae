#include "chart/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nuvrel {
namespace {

// Beyond this many pixels outside an axis nothing shows, and QPainter stays
// fast and exact.
constexpr double kPixelBand = 10000;
}  // namespace

QRectF InsideMargins(const QRectF& chart, const MarginPercents& m) {
  const double h = chart.height();
  const double w = chart.width();
  return chart.adjusted(w * m.left / 100, h * m.top / 100, -w * m.right / 100, -h * m.bottom / 100);
}

PositionRange FullPositionRange(int pointCount) { return {-1, static_cast<double>(std::max(pointCount, 1))}; }

double SlotWidth(double axisLength, double positions) { return positions > 0 ? axisLength / positions : 0; }

double PointPosition(double axisStart, double slotWidth, int index) { return axisStart + (index + 1) * slotWidth; }

int BarWidth(double slotWidth, int widthPercent, int sideBySide) {
  const double share = slotWidth * widthPercent / 100 / std::max(sideBySide, 1);
  int width = share > 0 && share < kPixelBand ? static_cast<int>(share) : (share > 0 ? static_cast<int>(kPixelBand) : 0);
  if (width % 2 != 0) ++width;
  return width;
}

BarSpan BarSpanAt(double position, int barWidth, int seriesIndex, int seriesCount, int offsetPercent) {
  const double left = position - seriesCount * barWidth / 2.0 + seriesIndex * barWidth +
                      std::round(barWidth * offsetPercent / 100.0);
  return {left, left + barWidth};
}

double LinearMap::ToPixel(double value) const {
  if (std::isnan(value)) return pixel0;
  const double low = std::min(pixel0, pixel1) - kPixelBand;
  const double high = std::max(pixel0, pixel1) + kPixelBand;
  const long double span = static_cast<long double>(value1) - value0;
  if (span == 0 || !std::isfinite(span)) return pixel0;
  if (std::isinf(value)) {
    const bool towardEnd1 = (value > 0) == (span > 0);
    return towardEnd1 == (pixel1 > pixel0) ? high : low;
  }
  const long double pixel = pixel0 + (static_cast<long double>(value) - value0) / span * (pixel1 - pixel0);
  return static_cast<double>(std::clamp<long double>(pixel, low, high));
}

std::vector<QLineF> StepLineSegments(std::span<const double> values, const LinearMap& x, const LinearMap& y) {
  std::vector<QLineF> segments;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    const double position = static_cast<double>(i);
    const double level = y.ToPixel(values[i]);
    segments.emplace_back(x.ToPixel(position - 0.5), level, x.ToPixel(position + 0.5), level);
    if (i + 1 < values.size() && std::isfinite(values[i + 1]) && values[i + 1] != values[i]) {
      const double edge = x.ToPixel(position + 0.5);
      segments.emplace_back(edge, level, edge, y.ToPixel(values[i + 1]));
    }
  }
  return segments;
}

double LinearMap::ToValue(double pixel) const {
  if (pixel1 == pixel0) return value0;
  const long double v = value0 + (static_cast<long double>(pixel) - pixel0) / (pixel1 - pixel0) *
                                     (static_cast<long double>(value1) - value0);
  return ToDouble(v);
}

namespace {
double Depth(const QSizeF& area, int percent) {
  return std::max(0.0, std::min(area.width(), area.height())) * percent / 100;
}
}  // namespace

QPointF DepthOffset(const QSizeF& area, int percent) {
  const double d = std::round(Depth(area, percent) / 2 * std::numbers::sqrt2 / 2);
  return {d, -d};
}

double PieThickness(const QSizeF& area, int percent) {
  return std::round(Depth(area, percent) * std::numbers::sqrt2 / 2);
}

std::vector<SliceAngle> SliceAngles(std::span<const double> values) {
  std::vector<long double> weights;
  bool anyInfinite = false;
  for (double v : values) anyInfinite = anyInfinite || std::isinf(v);
  long double sum = 0;
  for (double v : values) {
    long double w = 0;
    if (anyInfinite) {
      w = std::isinf(v) ? 1 : 0;
    } else if (std::isfinite(v)) {
      w = std::fabs(static_cast<long double>(v));
    }
    weights.push_back(w);
    sum += w;
  }
  std::vector<SliceAngle> slices;
  long double start = 0;
  for (long double w : weights) {
    const long double span = sum > 0 ? w * 360 / sum : 0;
    slices.push_back({static_cast<double>(start), static_cast<double>(span)});
    start += span;
  }
  return slices;
}

std::vector<double> MarkAngles(const std::vector<SliceAngle>& slices) {
  bool empty = true;
  for (const SliceAngle& s : slices) empty = empty && s.span == 0;
  std::vector<double> angles;
  const double n = static_cast<double>(slices.size());
  for (std::size_t i = 0; i < slices.size(); ++i) {
    angles.push_back(empty ? (static_cast<double>(i) + 0.5) * 360 / n : slices[i].start + slices[i].span / 2);
  }
  return angles;
}

QPointF EllipsePoint(const QRectF& ellipse, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {ellipse.center().x() + ellipse.width() / 2 * std::cos(a),
          ellipse.center().y() - ellipse.height() / 2 * std::sin(a)};
}

QRectF PieEllipse(const QRectF& area, const QSizeF& markRoom, double thickness) {
  double dx = markRoom.width();
  double dy = markRoom.height();
  // Marks give way before the pie does: it keeps at least half the area.
  dx = std::min(dx, area.width() / 4);
  dy = std::min(dy, std::max(0.0, (area.height() / 2 - thickness) / 2));
  QRectF pie = area.adjusted(dx, dy, -dx, -dy - thickness);
  if (pie.height() < 1) pie.setHeight(1);
  if (pie.width() < 1) pie.setWidth(1);
  return pie;
}

QRectF BarMarkRect(const QPointF& anchor, const QSizeF& box, double lineLength, bool downward) {
  const double left = anchor.x() - box.width() / 2;
  const double top = downward ? anchor.y() + lineLength : anchor.y() - lineLength - box.height();
  return {left, top, box.width(), box.height()};
}

void SeparateBarMarks(std::vector<QRectF>& marks, const std::vector<bool>& downward) {
  for (std::size_t i = 1; i < marks.size(); ++i) {
    // Each move passes a placed mark for good, so this ends within i moves.
    for (std::size_t moves = 0; moves <= i; ++moves) {
      const QRectF* blocker = nullptr;
      for (std::size_t j = 0; j < i; ++j) {
        if (marks[i].intersects(marks[j])) {
          blocker = &marks[j];
          break;
        }
      }
      if (!blocker) break;
      if (i < downward.size() && downward[i]) {
        marks[i].moveTop(blocker->bottom() + 1);
      } else {
        marks[i].moveBottom(blocker->top() - 1);
      }
    }
  }
}

QRectF PieMarkRect(const QPointF& lineEnd, const QSizeF& box, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  const double c = std::cos(a);
  const double s = -std::sin(a);
  // Out along the line until the box just touches its end.
  const double tx = std::fabs(c) > 1e-9 ? box.width() / 2 / std::fabs(c) : std::numeric_limits<double>::max();
  const double ty = std::fabs(s) > 1e-9 ? box.height() / 2 / std::fabs(s) : std::numeric_limits<double>::max();
  const double t = std::min(tx, ty);
  const QPointF centre(lineEnd.x() + c * t, lineEnd.y() + s * t);
  return {centre.x() - box.width() / 2, centre.y() - box.height() / 2, box.width(), box.height()};
}

QRectF KeptInside(const QRectF& rect, const QRectF& bounds) {
  QRectF r = rect;
  if (r.right() > bounds.right()) r.moveRight(bounds.right());
  if (r.left() < bounds.left()) r.moveLeft(bounds.left());
  if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
  if (r.top() < bounds.top()) r.moveTop(bounds.top());
  return r;
}

void SeparatePieMarks(std::vector<QRectF>& marks, const QRectF& bounds) {
  for (QRectF& m : marks) m = KeptInside(m, bounds);
  std::vector<std::size_t> order(marks.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return marks[a].center().y() < marks[b].center().y(); });
  // Downwards, each below the marks above it that it would cover ...
  for (std::size_t k = 1; k < order.size(); ++k) {
    QRectF& m = marks[order[k]];
    for (std::size_t moves = 0; moves <= k; ++moves) {
      bool moved = false;
      for (std::size_t j = 0; j < k; ++j) {
        const QRectF& other = marks[order[j]];
        if (m.intersects(other)) {
          m.moveTop(other.bottom() + 1);
          moved = true;
        }
      }
      if (!moved) break;
    }
  }
  // ... then upwards from the bottom edge for those pushed out of it.
  for (std::size_t k = order.size(); k-- > 0;) {
    QRectF& m = marks[order[k]];
    if (m.bottom() > bounds.bottom()) m.moveBottom(bounds.bottom());
    for (std::size_t j = k + 1; j < order.size(); ++j) {
      const QRectF& other = marks[order[j]];
      if (m.intersects(other) && m.bottom() > other.top() - 1) m.moveBottom(other.top() - 1);
    }
    if (m.top() < bounds.top()) m.moveTop(bounds.top());
  }
}

LegendLayout PlaceLegend(const QRectF& area, std::span<const double> textWidths, double lineHeight) {
  LegendLayout legend;
  legend.plot = area;
  if (textWidths.empty() || !(lineHeight > 0)) return legend;
  double widest = 0;
  for (double w : textWidths) widest = std::max(widest, w);
  const double inner = kLegendPadding + kLegendBoxWidth + kLegendPadding;
  const double width = std::min(inner + widest + kLegendPadding, area.width() * 0.4);
  const int fit = static_cast<int>((area.height() - 2 * kLegendPadding) / lineHeight);
  const int shown = std::clamp(fit, 0, static_cast<int>(textWidths.size()));
  const double height = shown * lineHeight + 2 * kLegendPadding;
  // Two pixels stay free at the right for the frame's shadow.
  legend.frame = QRectF(area.right() - 2 - width, area.center().y() - height / 2, width, height);
  for (int i = 0; i < shown; ++i) {
    const double top = legend.frame.top() + kLegendPadding + i * lineHeight;
    const double boxHeight = std::max(2.0, lineHeight - 6);
    legend.boxes.push_back(QRectF(legend.frame.left() + kLegendPadding, top + (lineHeight - boxHeight) / 2,
                                  kLegendBoxWidth, boxHeight));
    legend.texts.push_back(QRectF(legend.frame.left() + inner, top,
                                  std::max(0.0, legend.frame.right() - kLegendPadding - legend.frame.left() - inner),
                                  lineHeight));
  }
  legend.plot.setRight(legend.frame.left() - kLegendGap);
  return legend;
}

}  // namespace nuvrel
