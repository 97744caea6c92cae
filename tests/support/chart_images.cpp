#include "tests/support/chart_images.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace nuvrel {

QImage RenderChart(const ChartView& chart, PaintedFrame* frame) {
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const PaintedFrame painted = chart.Paint(painter, QRectF(QPointF(), QSizeF(chart.size())));
  if (frame) *frame = painted;
  return image;
}

int ColourDistance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

int InkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 100 && c.green() < 100 && c.blue() < 100) ++ink;
    }
  }
  return ink;
}

std::array<ChartView*, 4> MakeFourCharts(QWidget* parent, int width, int height) {
  std::array<ChartView*, 4> charts{};
  for (std::size_t i = 0; i < charts.size(); ++i) {
    auto* chart = new ChartView(parent);
    chart->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    chart->resize(width, height);
    chart->SetSeparators({QStringLiteral(","), QStringLiteral(".")});
    charts[i] = chart;
  }
  return charts;
}

}  // namespace nuvrel
