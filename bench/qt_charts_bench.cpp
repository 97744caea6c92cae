// The same four charts painted by Qt Charts, for comparison only: built
// when Qt Charts happens to be installed, never a dependency of the program.

#include <benchmark/benchmark.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <memory>

#include "bench/chart_bench.h"
#include "chart/chart_format.h"

namespace nuvrel {
namespace {

// Takes the texts, fonts and colours from our view, so that both libraries draw the same content.
// The chart has no parent yet: the caller must hand it to a scene, which then owns it.
QChart* NewChart(const ChartView& ours) {
  auto* chart = new QChart;
  chart->setTitle(ours.Settings().title);
  chart->setTitleFont(ours.Settings().titleFont);
  chart->setTitleBrush(ours.Settings().titleColour);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setFont(ours.Settings().textFont);
  chart->setBackgroundBrush(ours.palette().color(QPalette::Button));
  return chart;
}

QChart* BarChart(const ChartView& ours) {
  QChart* chart = NewChart(ours);
  auto* bars = new QBarSeries;
  for (const ChartSeries* s : ours.Series()) {
    auto* set = new QBarSet(s->Title());
    set->setColor(s->SeriesColour());
    for (int i = 0; i < s->Count(); ++i) set->append(s->Value(i));
    bars->append(set);
  }
  bars->setLabelsVisible(true);
  bars->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  // The chart takes ownership of the series. Series and axis must both belong to the chart before
  // attachAxis can join them, hence the order here and below.
  chart->addSeries(bars);
  auto* months = new QBarCategoryAxis;
  for (int m = 1; m <= 12; ++m) months->append(QString::number(m) + QStringLiteral("月"));
  months->setLabelsFont(ours.Settings().textFont);
  chart->addAxis(months, Qt::AlignBottom);
  bars->attachAxis(months);
  auto* values = new QValueAxis;
  values->setLabelsFont(ours.Settings().textFont);
  chart->addAxis(values, Qt::AlignLeft);
  bars->attachAxis(values);
  // Rounds the range the axis has at this moment, so it comes after the axis is attached to the
  // filled series.
  values->applyNiceNumbers();
  return chart;
}

QChart* PieChart(const ChartView& ours) {
  QChart* chart = NewChart(ours);
  const ChartSeries& s = *ours.Series().front();
  auto* pie = new QPieSeries;
  // Each slice's percentage depends on all the values, so the whole list is fetched once before
  // the loop.
  const std::vector<double> values = s.Values();
  for (int i = 0; i < s.Count(); ++i) {
    QPieSlice* slice = pie->append(
        PieMarkText(s.Value(i), s.Label(i), SlicePercent(values, i), ours.Separators()), s.Value(i));
    slice->setColor(s.Colour(i));
    slice->setLabelVisible(true);
    slice->setLabelFont(ours.Settings().textFont);
  }
  chart->addSeries(pie);
  return chart;
}

// Builds one scene for each of our charts: indexes 0 and 2 become bar charts, 1 and 3 pies made
// from the view's first series, which must exist.
struct QtCharts {
  QtCharts() {
    const OurCharts& ours = Ours();
    for (std::size_t i = 0; i < 4; ++i) {
      QChart* chart = (i % 2 == 0) ? BarChart(*ours.views[i]) : PieChart(*ours.views[i]);
      scenes[i] = std::make_unique<QGraphicsScene>();
      // The scene owns the chart from here on and deletes it with itself.
      scenes[i]->addItem(chart);
      chart->setGeometry(0, 0, kChartWidth, kChartHeight);
      scenes[i]->setSceneRect(0, 0, kChartWidth, kChartHeight);
      // Laid out and its fonts loaded before the timing, as ours.
      QImage warm(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&warm);
      scenes[i]->render(&painter, QRectF(0, 0, kChartWidth, kChartHeight), QRectF(0, 0, kChartWidth, kChartHeight));
    }
  }
  std::array<std::unique_ptr<QGraphicsScene>, 4> scenes;
};

// Built on the first call and then shared by all runs, so no chart is created during static
// initialisation.
const QtCharts& Theirs() {
  static const QtCharts charts;
  return charts;
}

void BM_PaintQtCharts(benchmark::State& state) {
  // The argument counts from 1, so 1 to 4 select scenes 0 to 3. Fetching the scene before the loop
  // keeps its construction out of the timing.
  QGraphicsScene& scene = *Theirs().scenes[static_cast<std::size_t>(state.range(0) - 1)];
  QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
  const QRectF rect(0, 0, kChartWidth, kChartHeight);
  for (auto _ : state) {
    QPainter painter(&image);
    scene.render(&painter, rect, rect);
    // Ended explicitly so that the painting is complete before the pixels are read; beginning and
    // ending the painter are part of the time measured.
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintQtCharts)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuvrel
