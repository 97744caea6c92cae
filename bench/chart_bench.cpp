// Repainting each of the window's four charts at its design size into an
// image, with a household's year. Built with Qt Charts where it is
// installed, the same data painted by Qt Charts is timed beside it
// (qt_charts_bench.cpp).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/chart_bench.h"
#include "bench/chart_year.h"

namespace nuvrel {

OurCharts::OurCharts() {
  for (int i = 0; i < 4; ++i) {
    auto* view = new ChartView(&window);
    view->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    view->resize(kChartWidth, kChartHeight);
    views[static_cast<std::size_t>(i)] = view;
  }
  series = SetUpLedgerCharts(views);
  RefillCharts(series, LedgerOf(kHouseholdMonths));
  // The first painting loads the fonts: timed is the repainting after it.
  QImage warm(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
  for (const ChartView* view : views) {
    QPainter painter(&warm);
    view->Paint(painter, QRectF(0, 0, kChartWidth, kChartHeight));
  }
}

const OurCharts& Ours() {
  static const OurCharts charts;
  return charts;
}

namespace {

void BM_PaintOurs(benchmark::State& state) {
  const ChartView& chart = *Ours().views[static_cast<std::size_t>(state.range(0) - 1)];
  QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    chart.Paint(painter, QRectF(0, 0, kChartWidth, kChartHeight));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintOurs)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// A registration's part: all five series emptied and refilled, then the
// four charts painted once.
void BM_RefillAndPaintAllOurs(benchmark::State& state) {
  const OurCharts& charts = Ours();
  const LedgerTable table = LedgerOf(kHouseholdMonths);
  QImage image(kChartWidth, kChartHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    RefillCharts(charts.series, table);
    for (const ChartView* chart : charts.views) {
      QPainter painter(&image);
      chart->Paint(painter, QRectF(0, 0, kChartWidth, kChartHeight));
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RefillAndPaintAllOurs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nuvrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  nuvrel::Ours();  // set up and painted once before any timing
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
