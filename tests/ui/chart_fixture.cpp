#include "chart_fixture.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace nuvrel {

namespace {
const char* const kShort[8] = {"電力", "上水道", "都市ガス", "LPガス", "ガソリン", "軽油", "灯油", "ゴミ袋"};
}

ChartTest::ChartTest() {
  for (int i = 0; i < 4; ++i) {
    auto* chart = new ChartView(&m_window);
    chart->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    chart->resize(kWidth, kHeight);
    chart->SetSeparators({QStringLiteral(","), QStringLiteral(".")});
    m_charts[static_cast<std::size_t>(i)] = chart;
  }
  m_series = SetUpLedgerCharts(m_charts);
}

void ChartTest::FillYear() {
  const double co2[8] = {2091.24, 167.536, 921.152, 0, 1522.624, 0, 944.61, 355.2};
  const double money[7] = {89430, 71000, 57683, 0, 64300, 0, 14300};
  for (int c = 0; c < 8; ++c) {
    m_series.Series3->SetTitle(QString::fromUtf8(kShort[c]));
    m_series.Series3->Add(co2[c], m_series.Series3->Title());
  }
  for (int c = 0; c < 7; ++c) {
    m_series.PieSeries1->SetTitle(QString::fromUtf8(kShort[c]));
    m_series.PieSeries1->Add(money[c], m_series.PieSeries1->Title());
  }
  for (int m = 0; m < 12; ++m) {
    const double c = 100 + 10 * m;
    m_series.Series1->Add(c, QString());
    m_series.Series2->Add(c * 3.7, QString());
    m_series.BarSeries1->Add(20000 + 1000 * m, QString());
  }
}

void ChartTest::FillZero() {
  for (int c = 0; c < 8; ++c) m_series.Series3->Add(0, QString::fromUtf8(kShort[c]));
  for (int c = 0; c < 7; ++c) m_series.PieSeries1->Add(0, QString::fromUtf8(kShort[c]));
  for (int m = 0; m < 12; ++m) {
    m_series.Series1->Add(0, QString());
    m_series.Series2->Add(0, QString());
    m_series.BarSeries1->Add(0, QString());
  }
}

QImage ChartTest::Render(const ChartView& chart, PaintedFrame* frame) {
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const PaintedFrame painted = chart.Paint(painter, QRectF(QPointF(), QSizeF(chart.size())));
  if (frame) *frame = painted;
  return image;
}

QColor ChartTest::Background() const { return m_charts[0]->palette().color(QPalette::Button); }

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

}  // namespace nuvrel
