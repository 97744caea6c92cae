#pragma once

#include <QWidget>

#include <array>

#include "chart/chart_view.h"
#include "ui/ledger/ledger_charts.h"

namespace nuvrel {

inline constexpr int kChartWidth = 772;
inline constexpr int kChartHeight = 209;

// The window's four charts at their design size, filled with a household's
// year and labelled by month.
struct OurCharts {
  OurCharts();
  QWidget window;
  std::array<ChartView*, 4> views{};
  LedgerSeries series{};
};
const OurCharts& Ours();

}  // namespace nuvrel
