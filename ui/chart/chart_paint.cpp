/*
 * Paints a whole chart from the outside in: PaintChart takes the margins, the title and the legend
 * off the rectangle in turn, then gives what is left to PaintBars or PaintPie. Each stage narrows
 * the area the next one uses, so their order decides the layout. The returned PaintedFrame says
 * where the plot landed and keeps its defaults if nothing was plotted. The text and mark helpers
 * leave their pen, brush and font set on the painter, so each drawing step sets its own first;
 * PaintTextLine in particular draws with whatever pen and font it finds.
 */
#include "ui/chart/chart_paint.h"

#include <QFontMetricsF>

#include <algorithm>

namespace nuvrel {
namespace {

struct LegendLine {
  QColor colour;
  QString text;
};

// Two or more series: one line per series. One series: one per point.
std::vector<LegendLine> LegendLines(const ChartContent& content) {
  std::vector<LegendLine> lines;
  // Two series of 12 points give 2 lines, a single pie of 5 points gives 5, and no series gives
  // none, which makes PaintLegend return its area unchanged.
  if (content.series.size() >= 2) {
    for (const ChartSeries* s : content.series) lines.push_back({s->SeriesColour(), s->Title()});
  } else if (content.series.size() == 1) {
    const ChartSeries& s = *content.series.front();
    for (int i = 0; i < s.Count(); ++i) {
      lines.push_back({s.Colour(i), PointLegendText(s.Value(i), s.Label(i), content.separators)});
    }
  }
  return lines;
}

QRectF PaintLegend(QPainter& painter, const QRectF& area, const ChartContent& content) {
  const std::vector<LegendLine> lines = LegendLines(content);
  if (lines.empty()) return area;
  const QFontMetricsF metrics(content.settings.textFont, painter.device());
  std::vector<double> widths;
  for (const LegendLine& line : lines) widths.push_back(metrics.horizontalAdvance(line.text));
  const LegendLayout legend = PlaceLegend(area, widths, metrics.height() + 1);
  // Without any placed box there is nothing to draw, and the plot keeps the full area.
  if (legend.boxes.empty()) return area;

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(64, 64, 64));
  // The shadow goes first; the white frame then covers all but a 2-pixel strip at the right and
  // bottom.
  painter.drawRect(legend.frame.translated(2, 2));
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  painter.drawRect(legend.frame);
  painter.setFont(content.settings.textFont);
  // Runs over the boxes the layout placed, not over `lines`. Entry i of boxes, texts and lines
  // must describe the same series or point, so the order may not change in between.
  for (std::size_t i = 0; i < legend.boxes.size(); ++i) {
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(lines[i].colour);
    painter.drawRect(legend.boxes[i]);
    painter.setPen(content.settings.textColour);
    const QRectF& textRect = legend.texts[i];
    PaintTextLine(painter, metrics, textRect, Qt::AlignLeft | Qt::AlignVCenter,
                  metrics.elidedText(lines[i].text, Qt::ElideRight, textRect.width()));
  }
  return legend.plot;
}

}  // namespace

// QColor divides the HSV value by 1.4 here, so a value of 210 becomes 150 while the hue stays.
QColor SideShade(const QColor& colour) { return colour.darker(140); }

QSizeF MarkBoxSize(const QFontMetricsF& metrics, double textWidth) {
  // With the text centred, the extra 6 leaves at least 3 pixels on either side: a width of 41.2
  // gives a box 48 wide.
  return {std::ceil(textWidth) + 6, std::ceil(metrics.height()) + 2};
}

// Clamping the anchor to the box finds the box's nearest point: from (50, 100) to a box spanning x
// 30 to 70 and y 60 to 80, the line ends at (50, 80). An anchor inside the box gives a line of no
// length. The box must not have negative width or height, as std::clamp needs ordered bounds.
void PaintMarkLine(QPainter& painter, const QPointF& from, const QRectF& box) {
  // The line ends where it meets the box.
  const QPointF to(std::clamp(from.x(), box.left(), box.right()), std::clamp(from.y(), box.top(), box.bottom()));
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(from, to);
}

void PaintMarkBox(QPainter& painter, const QRectF& box, const QString& text, const ChartSettings& settings,
                  const QFontMetricsF& metrics, double textWidth) {
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(kMarkColour);
  painter.drawRect(box);
  painter.setPen(settings.textColour);
  painter.setFont(settings.textFont);
  PaintTextLine(painter, metrics, box, Qt::AlignCenter, text, textWidth);
}

void PaintTextLine(QPainter& painter, const QFontMetricsF& metrics, const QRectF& rect, Qt::Alignment alignment,
                   const QString& text, double width) {
  if (text.isEmpty()) return;
  double x = rect.left();
  if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
    // A negative width means not measured yet; callers that know the width pass it to save a
    // second measurement. Left-aligned text never needs it.
    if (width < 0) width = metrics.horizontalAdvance(text);
    x = (alignment & Qt::AlignRight) ? rect.right() - width : rect.center().x() - width / 2;
  }
  // Text is centred vertically whatever the vertical flags say. With ascent 10, descent 2 and a
  // centre at 20, the baseline is 24 and the text spans 14 to 26.
  const double baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
  painter.drawText(QPointF(x, baseline), text);
}

PaintedFrame PaintChart(QPainter& painter, const QRectF& rect, const ChartContent& content) {
  const SavedPainter saved(painter);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(rect, content.background);

  QRectF area = InsideMargins(rect, content.settings.margins);
  if (!content.settings.title.isEmpty()) {
    const QFontMetricsF metrics(content.settings.titleFont, painter.device());
    const QRectF titleRect(area.left(), area.top(), area.width(), std::ceil(metrics.height()) + 4);
    painter.setFont(content.settings.titleFont);
    painter.setPen(content.settings.titleColour);
    PaintTextLine(painter, metrics, titleRect, Qt::AlignCenter, content.settings.title);
    // Only the top edge moves, so the area shrinks by the title's height and its bottom stays put.
    area.setTop(titleRect.bottom());
  }
  if (content.settings.legendVisible) area = PaintLegend(painter, area, content);

  PaintedFrame frame;
  // One bar series anywhere makes this a bar chart; pies beside it are then not plotted, though
  // the legend still lists them.
  const bool bars = std::any_of(content.series.begin(), content.series.end(),
                                [](const ChartSeries* s) { return s->Kind() == SeriesKind::Bar; });
  // Margins, title and legend can use up a small widget; the plot is then skipped and the frame
  // stays empty.
  if (area.width() > 1 && area.height() > 1) {
    if (bars) {
      frame = PaintBars(painter, area, content);
    } else {
      for (const ChartSeries* s : content.series) {
        // A chart shows one pie: the first.
        if (s->Kind() == SeriesKind::Pie) {
          frame.pie = PaintPie(painter, area, content, *s);
          break;
        }
      }
    }
  }
  return frame;
}

}  // namespace nuvrel
