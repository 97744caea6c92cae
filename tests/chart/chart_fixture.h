#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>

#include "tests/support/chart_images.h"
#include "chart/chart_series.h"
#include "chart/chart_view.h"

namespace nuvrel {

// The series of the four sample charts.
struct SampleSeries {
  ChartSeries* carbonPerMonth;    // Chart1, left of each month
  ChartSeries* co2PerMonth;       // Chart1, right of each month
  ChartSeries* co2PerResource;    // Chart2
  ChartSeries* moneyPerMonth;     // Chart3
  ChartSeries* moneyPerResource;  // Chart4
};

// Four charts of the kinds a program shows, at a window's size, outside any
// window, in the chart's own faces: two bar series side by side, a pie of
// eight slices, bars coloured point by point, a pie of seven.
class ChartTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 772;
  static constexpr int kHeight = 209;

  ChartTest();

  // A year: C, CO2 = 3.7 C and money per month, CO2 and money per
  // resource.
  void FillYear();
  // Every value 0.
  void FillZero();

  ChartView& Chart(int number) { return *m_charts[static_cast<std::size_t>(number - 1)]; }
  static QImage Render(const ChartView& chart, PaintedFrame* frame = nullptr) { return RenderChart(chart, frame); }
  QColor Background() const;

  QWidget m_window;
  std::array<ChartView*, 4> m_charts{};
  SampleSeries m_series{};
};

}  // namespace nuvrel
