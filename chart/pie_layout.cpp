// Where a pie's parts go: the ellipse, the slices and the rim under them,
// and the marks.

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/chart_paint.h"
#include "chart/pie_plot.h"

namespace nuvrel {
namespace {

// The slice's wedge on the top face.
QPainterPath Wedge(const QRectF& top, double start, double span) {
  QPainterPath path;
  path.moveTo(top.center());
  path.arcTo(top, start, span);
  path.closeSubpath();
  return path;
}

// The part of the rim between two angles of the near half (180 to 360).
QPainterPath Rim(const QRectF& top, double thickness, double from, double to) {
  const QRectF bottom = top.translated(0, thickness);
  QPainterPath path;
  path.arcMoveTo(top, from);
  path.arcTo(top, from, to - from);
  path.lineTo(EllipsePoint(bottom, to));
  path.arcTo(bottom, to, from - to);
  path.closeSubpath();
  return path;
}

// Every slice's mark text, measured; answers the room the widest and
// tallest mark needs round the pie, line included.
QSizeF MeasureMarks(PiePlot& plot, const std::vector<double>& values, const ChartSeries& series,
                    const ChartSettings& settings, const NumberSeparators& separators, const QFontMetricsF& metrics,
                    QPaintDevice* device) {
  QSizeF room;
  if (!series.MarksShown()) return room;
  const double line = series.MarkLineLength();
  for (int i = 0; i < series.Count(); ++i) {
    PieMark mark;
    const QString text =
        PieMarkText(values[static_cast<std::size_t>(i)], series.Label(i), SlicePercent(values, i), separators);
    mark.text = ShapedText(text, settings.textFont, metrics, device);
    const QSizeF box = MarkBoxSize(metrics, mark.text.Width());
    mark.box.setSize(box);
    room = room.expandedTo(QSizeF(box.width() + line + 2, box.height() + line + 2));
    plot.marks.push_back(mark);
  }
  return room;
}

// The slices' wedges and the rim under those on the near half, with the
// straight edges their outlines need.
void PlaceSlices(PiePlot& plot, const std::vector<SliceAngle>& angles, const ChartSeries& series) {
  plot.empty = std::all_of(angles.begin(), angles.end(), [](const SliceAngle& s) { return s.span <= 0; });
  for (std::size_t i = 0; i < angles.size(); ++i) {
    plot.slices.push_back({series.Colour(static_cast<int>(i)), angles[i].start, angles[i].span, QPainterPath()});
  }
  if (plot.thickness > 0) plot.rimOutline = Rim(plot.top, plot.thickness, 180, 360);
  if (plot.empty) return;
  for (const PieSlice& slice : plot.slices) {
    const double from = std::max(slice.start, 180.0);
    const double to = std::min(slice.start + slice.span, 360.0);
    if (plot.thickness <= 0 || to <= from) continue;
    plot.rims.push_back({SideShade(slice.colour), from, to, Rim(plot.top, plot.thickness, from, to)});
    if (from > 180) {
      plot.edges.append(
          QLineF(EllipsePoint(plot.top, from), EllipsePoint(plot.top, from) + QPointF(0, plot.thickness)));
    }
  }
  for (PieSlice& slice : plot.slices) {
    if (slice.span <= 0) continue;
    slice.wedge = Wedge(plot.top, slice.start, slice.span);
    // A slice that is the whole pie has no edge of its own.
    if (slice.span < 360) {
      plot.edges.append(QLineF(plot.top.center(), EllipsePoint(plot.top, slice.start)));
      plot.edges.append(QLineF(plot.top.center(), EllipsePoint(plot.top, slice.start + slice.span)));
    }
  }
}

// Each mark at the end of its line from the middle of its slice, then
// moved apart from the others and into the area.
void PlaceMarks(PiePlot& plot, const std::vector<SliceAngle>& angles, const QRectF& area, double line) {
  if (plot.marks.empty()) return;
  const std::vector<double> markAngles = MarkAngles(angles);
  std::vector<QRectF> boxes;
  for (std::size_t i = 0; i < plot.marks.size(); ++i) {
    const double angle = markAngles[i];
    QPointF anchor = EllipsePoint(plot.top, angle);
    // On the near half the line starts at the rim's lower edge.
    if (std::sin(angle * std::numbers::pi / 180) < 0) anchor.ry() += plot.thickness;
    const double a = angle * std::numbers::pi / 180;
    const QPointF end = anchor + QPointF(std::cos(a), -std::sin(a)) * line;
    plot.marks[i].anchor = anchor;
    boxes.push_back(PieMarkRect(end, plot.marks[i].box.size(), angle));
  }
  SeparatePieMarks(boxes, area);
  for (std::size_t i = 0; i < boxes.size(); ++i) plot.marks[i].box = boxes[i];
}

}  // namespace

PiePlot LayOutPiePlot(const QRectF& area, const ChartSettings& settings, const NumberSeparators& separators,
                      const ChartSeries& series, const QFontMetricsF& metrics, QPaintDevice* device) {
  PiePlot plot;
  const std::vector<double> values = series.Values();
  const std::vector<SliceAngle> angles = SliceAngles(values);
  const QSizeF room = MeasureMarks(plot, values, series, settings, separators, metrics, device);
  plot.thickness = settings.view3D ? PieThickness(area.size(), settings.depthPercent) : 0;
  plot.top = PieEllipse(area, room, plot.thickness);
  PlaceSlices(plot, angles, series);
  PlaceMarks(plot, angles, area, series.MarkLineLength());
  return plot;
}

}  // namespace nuvrel
