#include "chart_fixture.h"

#include "bench/chart_year.h"

namespace nuvrel {

LedgerChartTest::LedgerChartTest() {
  for (int i = 0; i < 4; ++i) {
    auto* chart = new ChartView(&m_window);
    chart->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
    chart->resize(kWidth, kHeight);
    chart->SetSeparators({QStringLiteral(","), QStringLiteral(".")});
    m_charts[static_cast<std::size_t>(i)] = chart;
  }
  m_series = SetUpLedgerCharts(m_charts);
}

void LedgerChartTest::FillHouseholdYear() { RefillCharts(m_series, LedgerOf(kHouseholdMonths)); }

}  // namespace nuvrel
