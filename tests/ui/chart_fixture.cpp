/*
 * Creates the charts first, because the series that FillHouseholdYear later refills are set up on
 * them.
 */
#include "chart_fixture.h"

#include "bench/chart_year.h"

namespace nuvrel {

LedgerChartTest::LedgerChartTest() {
  m_charts = MakeFourCharts(&m_window, kWidth, kHeight);
  m_series = SetUpLedgerCharts(m_charts);
}

void LedgerChartTest::FillHouseholdYear() { RefillCharts(m_series, LedgerOf(kHouseholdMonths)); }

}  // namespace nuvrel
