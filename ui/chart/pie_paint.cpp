// Pies: a tilted ellipse filling the plot, its visible side darker, and a
// mark for every slice.

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/chart/chart_paint.h"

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

}  // namespace

QRectF PaintPie(QPainter& painter, const QRectF& area, const ChartContent& content, const ChartSeries& series) {
  const ChartSettings& settings = content.settings;
  const std::vector<double> values = series.Values();
  const std::vector<SliceAngle> slices = SliceAngles(values);
  const std::vector<double> markAngles = MarkAngles(slices);
  const QFontMetricsF metrics(settings.textFont, painter.device());
  const double line = series.MarkLineLength();

  std::vector<QString> texts;
  std::vector<double> widths;
  QSizeF room;
  if (series.MarksShown()) {
    for (int i = 0; i < series.Count(); ++i) {
      texts.push_back(PieMarkText(values[static_cast<std::size_t>(i)], series.Label(i), SlicePercent(values, i),
                                  content.separators));
      widths.push_back(metrics.horizontalAdvance(texts.back()));
      const QSizeF box = MarkBoxSize(metrics, widths.back());
      room = room.expandedTo(QSizeF(box.width() + line + 2, box.height() + line + 2));
    }
  }
  const double thickness = settings.view3D ? PieThickness(area.size(), settings.depthPercent) : 0;
  const QRectF top = PieEllipse(area, room, thickness);
  const bool empty = std::all_of(slices.begin(), slices.end(), [](const SliceAngle& s) { return s.span <= 0; });

  // Areas are filled without a pen and the outlines stroked once after:
  // stroking every slice's curves would cost more than all the filling.
  // The smooth outlines cover the fills' stepped edges, so only they are
  // antialiased.
  painter.setPen(Qt::NoPen);
  QVector<QLineF> edges;
  if (!empty) {
    for (std::size_t i = 0; i < slices.size(); ++i) {
      const double from = std::max(slices[i].start, 180.0);
      const double to = std::min(slices[i].start + slices[i].span, 360.0);
      if (thickness <= 0 || to <= from) continue;
      painter.setBrush(SideShade(series.Colour(static_cast<int>(i))));
      painter.drawPath(Rim(top, thickness, from, to));
      if (from > 180) edges.append(QLineF(EllipsePoint(top, from), EllipsePoint(top, from) + QPointF(0, thickness)));
    }
    for (std::size_t i = 0; i < slices.size(); ++i) {
      if (slices[i].span <= 0) continue;
      painter.setBrush(series.Colour(static_cast<int>(i)));
      painter.drawPath(Wedge(top, slices[i].start, slices[i].span));
      // A slice that is the whole pie has no edge of its own.
      if (slices[i].span < 360) {
        edges.append(QLineF(top.center(), EllipsePoint(top, slices[i].start)));
        edges.append(QLineF(top.center(), EllipsePoint(top, slices[i].start + slices[i].span)));
      }
    }
  }
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  if (thickness > 0) painter.drawPath(Rim(top, thickness, 180, 360));
  painter.drawEllipse(top);
  painter.drawLines(edges);
  painter.setRenderHint(QPainter::Antialiasing, false);

  if (texts.empty()) return top;
  std::vector<QPointF> anchors;
  std::vector<QRectF> boxes;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double angle = markAngles[i];
    QPointF anchor = EllipsePoint(top, angle);
    // On the near half the line starts at the rim's lower edge.
    if (std::sin(angle * std::numbers::pi / 180) < 0) anchor.ry() += thickness;
    const double a = angle * std::numbers::pi / 180;
    const QPointF end = anchor + QPointF(std::cos(a), -std::sin(a)) * line;
    anchors.push_back(anchor);
    boxes.push_back(PieMarkRect(end, MarkBoxSize(metrics, widths[i]), angle));
  }
  SeparatePieMarks(boxes, area);
  for (std::size_t i = 0; i < boxes.size(); ++i) PaintMarkLine(painter, anchors[i], boxes[i]);
  for (std::size_t i = 0; i < boxes.size(); ++i) PaintMarkBox(painter, boxes[i], texts[i], settings, metrics, widths[i]);
  return top;
}

}  // namespace nuvrel
