#include "ui/chart_fill.h"

#include "core/number_text.h"
#include "ui/chart/chart_series.h"

namespace nuvrel {
namespace {

// Rounded to the nearest double, as the charts hold their values.
double CellValue(const LedgerTable& table, int column, int row, NumberFormat format) {
  return static_cast<double>(ParseDecimal(table.CellText(column, row), format));
}

// A pie's slices: the series title carries each resource's short label
// onto its slice.
void FillPie(const LedgerTable& table, ChartSeries* pie, int row, int resources, NumberFormat format) {
  for (int column = 1; column <= resources; ++column) {
    pie->SetTitle(QString::fromUtf8(kShortLabels[static_cast<std::size_t>(column - 1)]));
    pie->Add(CellValue(table, column, row, format), pie->Title());
  }
}

}  // namespace

void ResetCharts(const LedgerSeries& series) {
  for (ChartSeries* s : {series.Series1, series.Series2, series.Series3, series.BarSeries1, series.PieSeries1}) {
    s->Clear();
  }
}

void FillCharts(const LedgerTable& table, const LedgerSeries& series, NumberFormat format) {
  FillPie(table, series.Series3, CarbonDioxideTotalRow, kResourceCount, format);
  FillPie(table, series.PieSeries1, AmountTotalRow, kResourceCount - 1, format);  // refuse bags have no price
  for (int month = 1; month <= 12; ++month) {
    const int row = MonthRow(month);
    series.Series1->Add(CellValue(table, CarbonColumn, row, format), QString());
    series.Series2->Add(CellValue(table, CarbonDioxideColumn, row, format), QString());
    series.BarSeries1->Add(CellValue(table, AmountColumn, row, format), QString());
  }
}

QString MonthAxisText(int position) {
  if (position < 0 || position > 11) return {};
  return QString::number(position + 1) + QStringLiteral("月");
}

}  // namespace nuvrel
