#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <array>

#include "tests/support/chart_images.h"
#include "chart/chart_view.h"
#include "ui/ledger/ledger_charts.h"

namespace nuvrel {

// The ledger's four charts at their design size, set up as the window sets
// them up, outside any window.
class LedgerChartTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 772;
  static constexpr int kHeight = 209;

  LedgerChartTest();

  // A household's year registered in a ledger, and the charts filled from
  // it as a registration fills them.
  void FillHouseholdYear();

  ChartView& Chart(int number) { return *m_charts[static_cast<std::size_t>(number - 1)]; }
  static QImage Render(const ChartView& chart, PaintedFrame* frame = nullptr) { return RenderChart(chart, frame); }

  QWidget m_window;
  std::array<ChartView*, 4> m_charts{};
  LedgerSeries m_series{};
};

}  // namespace nuvrel
