#pragma once

#include <array>

namespace nuvrel {

class ChartSeries;
class ChartView;

// The five series of the window's four charts.
struct LedgerSeries {
  ChartSeries* Series1;     // Chart1: C per month
  ChartSeries* Series2;     // Chart1: CO2 per month
  ChartSeries* Series3;     // Chart2: CO2 per resource
  ChartSeries* BarSeries1;  // Chart3: money per month
  ChartSeries* PieSeries1;  // Chart4: money per resource
};

// Gives Chart1 to Chart4 their titles, looks and (empty) series. The
// window fills the series and installs the month-label handlers.
LedgerSeries SetUpLedgerCharts(const std::array<ChartView*, 4>& charts);

}  // namespace nuvrel
