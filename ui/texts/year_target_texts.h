#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "core/year_target.h"

namespace nuvrel {

// What the window shows of the year's target: its line on the charts, the
// band's line at the foot of the window, and the comparison page's lines.
struct ShownTarget {
  // The target per month in kg of CO2; nothing while its base is missing.
  std::optional<std::array<long double, 12>> months;
  // Where the year stands and the outlook, or what stands in their place.
  QString bandLine;
  // The target, where the year stands, the outlook, and for households
  // like ours what is left out of both sides; one line each.
  QStringList details;
};

// The base as the window names it: "2025年" or "同じような世帯".
QString TargetBaseName(const TargetBase& base);

// The target of this year (`year`, its figures so far) against the base's
// months; `baseMonths` is nothing when the base could not be found (a kept
// year no longer kept, the statistics not readable), and the texts then say
// so. Against households like ours, our side is the four energies alone
// (EnergyCo2Months), and the texts say that water and refuse bags are left
// out. Throws CellTextError for a cell of the year that is no number.
ShownTarget DescribeTarget(const YearTarget& target, const std::optional<std::array<long double, 12>>& baseMonths,
                           const LedgerTable& year, NumberFormat format);

}  // namespace nuvrel
