#pragma once

#include <QString>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "ui/chart/ledger_charts.h"

namespace nuvrel {

// The first step of every registration: the five series emptied, in the
// order Series1, Series2, Series3, BarSeries1, PieSeries1.
void ResetCharts(const LedgerSeries& series);

// The last step: every point rebuilt from the table's cell texts, read as
// numbers in `format` and then as doubles. The CO2 pie from the CO2 totals of the eight
// resources, the money pie from the money totals of the seven priced ones,
// then month by month C, CO2 and money. A cell that is not a number stops
// the fill there (ConversionError); the points added before it stay.
void FillCharts(const LedgerTable& table, const LedgerSeries& series, NumberFormat format);

// "1月" to "12月" for the bar positions 0 to 11, with ASCII digits; an
// empty text for any other position.
QString MonthAxisText(int position);

}  // namespace nuvrel
