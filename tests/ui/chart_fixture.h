#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>

#include "ui/chart/chart_view.h"
#include "ui/chart/ledger_charts.h"

namespace nuvrel {

// The window's four charts at their design size, set up as the window sets
// them up, outside any window.
class ChartTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 772;
  static constexpr int kHeight = 209;

  ChartTest();

  // A household's year: C, CO2 = 3.7 C and money per month, CO2 and money
  // per resource.
  void FillYear();
  // Every value 0, as after a fresh ledger.
  void FillZero();

  ChartView& Chart(int number) { return *m_charts[static_cast<std::size_t>(number - 1)]; }
  // The chart painted into an image of its size, through its one painting.
  static QImage Render(const ChartView& chart, PaintedFrame* frame = nullptr);
  QColor Background() const;

  QWidget m_window;
  std::array<ChartView*, 4> m_charts{};
  LedgerSeries m_series{};
};

// Largest difference of the three channels.
int ColourDistance(const QColor& a, const QColor& b);
// Pixels inside `area` darker than the text colour threshold.
int InkIn(const QImage& image, const QRect& area);

}  // namespace nuvrel
