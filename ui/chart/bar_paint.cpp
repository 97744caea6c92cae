// Bar charts: the value axis, the point labels, the boxes and their marks.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "ui/chart/chart_paint.h"

namespace nuvrel {
namespace {

struct Bar {
  const ChartSeries* series;
  int index;
  QRectF front;  // zero height for a value of 0
  bool downward;
};

// A bar's mark text, measured once for all layout passes.
struct MarkLabel {
  bool shown;
  QString text;
  double textWidth;
  QSizeF box;
};

struct Mark {
  QPointF anchor;
  QRectF box;
  const MarkLabel* label;
};

void PaintBox(QPainter& painter, const Bar& bar, const QPointF& depth) {
  const QColor colour = bar.series->Colour(bar.index);
  const QRectF& f = bar.front;
  const QPen outline(Qt::black, 0);
  painter.setPen(outline);
  if (depth.x() != 0 || depth.y() != 0) {
    painter.setBrush(SideShade(colour));
    const QPolygonF top({f.topLeft(), f.topLeft() + depth, f.topRight() + depth, f.topRight()});
    painter.drawPolygon(top);
    const QPolygonF side({f.topRight(), f.topRight() + depth, f.bottomRight() + depth, f.bottomRight()});
    painter.drawPolygon(side);
  }
  if (f.height() <= 0) return;
  // The bar's colour at its base (the zero end), white at its far end.
  const double base = bar.downward ? f.top() : f.bottom();
  const double end = bar.downward ? f.bottom() : f.top();
  QLinearGradient gradient(0, base, 0, end);
  gradient.setColorAt(0, colour);
  gradient.setColorAt(1, Qt::white);
  painter.setBrush(gradient);
  painter.drawRect(f);
}

std::vector<Bar> LayOutBars(const std::vector<const ChartSeries*>& bars, const LinearMap& x, const LinearMap& y,
                            double slot) {
  std::vector<Bar> laid;
  const int count = static_cast<int>(bars.size());
  int longest = 0;
  for (const ChartSeries* s : bars) longest = std::max(longest, s->Count());
  const double zero = y.ToPixel(0);
  // Position by position, left series first: later boxes cover the sides
  // of those to their left, as nearer things do.
  for (int i = 0; i < longest; ++i) {
    const double position = x.ToPixel(i);
    for (int j = 0; j < count; ++j) {
      const ChartSeries& s = *bars[static_cast<std::size_t>(j)];
      if (i >= s.Count()) continue;
      const int width = BarWidth(slot, s.BarWidthPercent(), count);
      const BarSpan span = BarSpanAt(position, width, j, count, s.OffsetPercent());
      const double value = s.Value(i);
      const double end = std::isnan(value) ? zero : y.ToPixel(value);
      laid.push_back({&s, i, QRectF(QPointF(span.left, std::min(end, zero)), QPointF(span.right, std::max(end, zero))),
                      value < 0});
    }
  }
  return laid;
}

std::vector<MarkLabel> MarkLabels(const std::vector<Bar>& bars, const QFontMetricsF& metrics,
                                  const NumberSeparators& separators) {
  std::vector<MarkLabel> labels;
  for (const Bar& bar : bars) {
    if (!bar.series->MarksShown()) {
      labels.push_back({false, QString(), 0, QSizeF()});
      continue;
    }
    const QString text = BarMarkText(bar.series->Value(bar.index), bar.series->Label(bar.index), separators);
    const double width = metrics.horizontalAdvance(text);
    labels.push_back({true, text, width, MarkBoxSize(metrics, width)});
  }
  return labels;
}

// Marks stand right of the value axis and inside the plot's width; those
// that would cover another move further out.
std::vector<Mark> PlaceMarks(const std::vector<Bar>& bars, const std::vector<MarkLabel>& labels,
                             const QPointF& depth, const QRectF& within) {
  std::vector<Mark> marks;
  std::vector<QRectF> boxes;
  std::vector<bool> downward;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    if (!labels[i].shown) continue;
    // From the middle of the box's far face: its top, or its bottom when it
    // hangs below 0.
    const QPointF anchor = bar.downward ? QPointF(bar.front.center().x(), bar.front.bottom())
                                        : QPointF(bar.front.center().x() + depth.x() / 2, bar.front.top() + depth.y() / 2);
    QRectF box = BarMarkRect(anchor, labels[i].box, bar.series->MarkLineLength(), bar.downward);
    box = KeptInside(box, QRectF(within.left(), box.top(), within.width(), box.height()));
    marks.push_back({anchor, box, &labels[i]});
    boxes.push_back(box);
    downward.push_back(bar.downward);
  }
  SeparateBarMarks(boxes, downward);
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i].box = boxes[i];
  return marks;
}

}  // namespace

PaintedFrame PaintBars(QPainter& painter, const QRectF& area, const ChartContent& content) {
  const ChartSettings& settings = content.settings;
  std::vector<const ChartSeries*> bars;
  std::vector<double> values;
  int longest = 0;
  for (const ChartSeries* s : content.series) {
    if (s->Kind() != SeriesKind::Bar) continue;
    bars.push_back(s);
    longest = std::max(longest, s->Count());
    for (int i = 0; i < s->Count(); ++i) values.push_back(s->Value(i));
  }
  const QFontMetricsF metrics(settings.textFont, painter.device());
  const double lineHeight = metrics.height();
  const QPointF depth = settings.view3D ? DepthOffset(area.size(), settings.depthPercent) : QPointF();
  const bool axes = settings.axesVisible;
  const double bottomLabels = axes ? std::ceil(lineHeight) + 5 : 0;
  // Half a label's height stays free above the top value label.
  const double labelReserve = axes ? std::ceil(lineHeight / 2) : 0;
  double markHeight = 0;
  for (const ChartSeries* s : bars) {
    if (s->MarksShown()) markHeight = std::max(markHeight, s->MarkLineLength() + lineHeight + 2);
  }

  // Front plane: the back plane is it moved by `depth`, up and right.
  QRectF front(area.left(), area.top() + labelReserve - depth.y(), area.width() - depth.x(),
               area.height() - labelReserve + depth.y() - bottomLabels);
  const int intervals = MaxIntervals(front.height() - markHeight, lineHeight);
  const AxisScale scale = content.zoom ? FixedScale(content.zoom->yMin, content.zoom->yMax, intervals)
                                       : AutoScale(values, intervals);
  if (axes) {
    double labelWidth = 0;
    for (double tick : scale.ticks) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(FormatValue(tick, content.separators)));
    const double needed = std::ceil(labelWidth) + 6 - depth.x();
    front.setLeft(area.left() + std::clamp(needed, 0.0, area.width() / 2));
  }
  const double backLeft = front.left() + depth.x();
  const QRectF bounds(QPointF(front.left(), area.top() + labelReserve), QPointF(area.right(), front.bottom()));
  const QRectF markBounds(QPointF(backLeft, bounds.top()), bounds.bottomRight());

  const PositionRange positions = content.zoom ? PositionRange{content.zoom->xMin, content.zoom->xMax}
                                               : FullPositionRange(longest);
  const LinearMap x{positions.first, positions.last, front.left(), front.right()};
  const double slot = SlotWidth(front.width(), positions.last - positions.first);

  // Unzoomed, the value axis leaves room above (and below) the bars for
  // their marks, as much as the marks turn out to need, up to a limit.
  LinearMap y{scale.min, scale.max, front.bottom(), front.top()};
  std::vector<Bar> laid = LayOutBars(bars, x, y, slot);
  const std::vector<MarkLabel> labels = MarkLabels(laid, metrics, content.separators);
  std::vector<Mark> marks;
  double roomTop = 0;
  double roomBottom = 0;
  const double roomLimit = front.height() * 0.4;
  for (int pass = 0; pass < 4; ++pass) {
    if (!content.zoom) y = {scale.min, scale.max, front.bottom() - roomBottom, front.top() + roomTop};
    laid = LayOutBars(bars, x, y, slot);
    marks = PlaceMarks(laid, labels, depth, markBounds);
    if (content.zoom) break;
    double over = 0;
    double under = 0;
    for (const Mark& m : marks) {
      over = std::max(over, markBounds.top() - m.box.top());
      under = std::max(under, m.box.bottom() - markBounds.bottom());
    }
    const double newTop = std::min(roomLimit, roomTop + std::ceil(over));
    const double newBottom = std::min(roomLimit, roomBottom + std::ceil(under));
    if (newTop == roomTop && newBottom == roomBottom) break;
    roomTop = newTop;
    roomBottom = newBottom;
  }
  // Marks that found no room left overlap rather than leave the plot.
  for (Mark& m : marks) m.box = KeptInside(m.box, markBounds);

  // Left labels, on steps that suit the height the values finally got;
  // each passes the handler once, as it will be drawn.
  std::vector<double> ticks = scale.ticks;
  if (!content.zoom) {
    const int fitting = MaxIntervals(std::fabs(y.ToPixel(scale.min) - y.ToPixel(scale.max)), lineHeight);
    if (fitting < intervals) ticks = FixedScale(scale.min, scale.max, fitting).ticks;
  }
  std::vector<QString> tickTexts;
  if (axes) {
    for (double tick : ticks) {
      QString text = FormatValue(tick, content.separators);
      if (content.labelHandler) content.labelHandler({content.chart, AxisPosition::Left}, nullptr, -1, text);
      tickTexts.push_back(text);
    }
  }

  painter.setFont(settings.textFont);
  if (axes) {
    // Grid on the back plane, value labels beside its left edge.
    QPen grid(QColor(128, 128, 128), 0, Qt::DotLine);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      const double ty = y.ToPixel(ticks[k]) + depth.y();
      if (ty < bounds.top() - 0.5 || ty > front.bottom() + depth.y() + 0.5) continue;
      painter.setPen(grid);
      painter.drawLine(QPointF(backLeft, ty), QPointF(area.right(), ty));
      painter.setPen(settings.textColour);
      const QRectF textRect(area.left(), ty - lineHeight / 2, backLeft - 4 - area.left(), lineHeight);
      PaintTextLine(painter, metrics, textRect, Qt::AlignRight | Qt::AlignVCenter, tickTexts[k]);
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(QPointF(backLeft, bounds.top()), QPointF(backLeft, front.bottom() + depth.y()));
    painter.drawLine(QPointF(backLeft, front.bottom() + depth.y()), front.bottomLeft());
    painter.drawLine(front.bottomLeft(), front.bottomRight());

    // Point labels under the front edge; one that would run into the label
    // before it is left out.
    double lastRight = -1e300;
    const int first = std::max(0, static_cast<int>(std::ceil(positions.first)));
    const int last = std::min(longest - 1, static_cast<int>(std::floor(positions.last)));
    for (int i = first; i <= last; ++i) {
      const ChartSeries* owner = nullptr;
      for (const ChartSeries* s : bars) {
        if (i < s->Count()) {
          owner = s;
          break;
        }
      }
      QString text = owner ? owner->Label(i) : QString();
      if (content.labelHandler) content.labelHandler({content.chart, AxisPosition::Bottom}, owner, i, text);
      if (text.isEmpty()) continue;
      const double width = metrics.horizontalAdvance(text);
      const double cx = x.ToPixel(i);
      if (cx - width / 2 <= lastRight + 2) continue;
      painter.setPen(QPen(Qt::black, 0));
      painter.drawLine(QPointF(cx, front.bottom()), QPointF(cx, front.bottom() + 3));
      painter.setPen(settings.textColour);
      PaintTextLine(painter, metrics, QRectF(cx - width / 2 - 1, front.bottom() + 4, width + 2, lineHeight),
                    Qt::AlignCenter, text, width);
      lastRight = cx + width / 2;
    }
  }

  {
    const SavedPainter saved(painter);
    if (settings.clipSeries) painter.setClipRect(bounds, Qt::IntersectClip);
    for (const Bar& bar : laid) PaintBox(painter, bar, depth);
    for (const Mark& m : marks) PaintMarkLine(painter, m.anchor, m.box);
    for (const Mark& m : marks) PaintMarkBox(painter, m.box, m.label->text, settings, metrics, m.label->textWidth);
  }

  PaintedFrame frame;
  frame.bars = true;
  frame.plot = front;
  frame.x = x;
  frame.y = y;
  return frame;
}

}  // namespace nuvrel
