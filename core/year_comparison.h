#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/ledger_layout.h"
#include "core/ledger_table.h"
#include "core/number_text.h"

namespace nuvrel {

// One figure of this year beside the same figure of the year compared.
struct ComparedFigure {
  long double current = 0.0L;
  long double past = 0.0L;

  long double Difference() const { return current - past; }
  // The change in percent of the past figure; nothing when the past figure
  // is 0, where a change has no finite measure.
  std::optional<long double> ChangePercent() const;
};

struct ResourceComparison {
  ComparedFigure quantity;
  ComparedFigure co2;
  // The money of a single resource is stored for the whole year only (a
  // month's money is one sum over all resources, base charges included), so
  // it is compared only when all twelve months are.
  std::optional<ComparedFigure> money;
};

// This year against a past year, month by month and resource by resource,
// from the figures each year was saved with: an old year keeps its own
// rates. Only the months this year has an entry for (any quantity other
// than 0) count in the changes and the totals, so that a year just begun
// is not read as a fall against a whole one.
struct YearComparison {
  std::array<bool, 12> compared{};
  // All twelve months of both years, for the paired bars.
  std::array<ComparedFigure, 12> co2PerMonth{};
  std::array<ComparedFigure, 12> moneyPerMonth{};
  std::array<ResourceComparison, kResourceCount> resources{};
  // Over the compared months.
  ComparedFigure co2;
  ComparedFigure money;

  int ComparedMonthCount() const;
};

// True when any of the month's eight quantities is a number other than 0.
// Throws CellTextError for a quantity that is no number.
bool MonthEntered(const LedgerTable& table, int month, NumberFormat format);

// Reads both tables; throws CellTextError (naming the cell) for a cell the
// comparison needs that is no number.
// A resource's CO2 over some months is its quantity over them times the
// year's own factor (its CO2 over its quantity for the year), which the
// year's figures hold exactly since one set of rates makes them.
YearComparison CompareYears(const LedgerTable& current, const LedgerTable& past, NumberFormat format);

// The compared months in words: "1〜3月", "1・2・5月", "1〜3・5月", or empty
// for none.
std::string ComparedMonthsText(const std::array<bool, 12>& compared);

}  // namespace nuvrel
