#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "core/quantity.h"
#include "core/registration.h"

namespace nuvrel {

// When a month's figure of a resource lies so far from the household's own
// figures that a slip of the keyboard is likelier than the month itself
// ("3655" kWh typed for 365.5 where every month lies between 280 and 520),
// the registration asks before it writes it. Seasons, holidays and the
// first months of a ledger must never be asked about, so the rule is wide:
//
// - it weighs a figure only once at least kUsualMonthsNeeded other months of
//   this year hold a figure of the resource other than 0 (a first month, or
//   a resource used only now and then, is never asked about);
// - the usual range runs from the smallest to the largest of those months'
//   figures and of the kept years' figures for the same month (last
//   January widens this January's range: a winter is compared with winters);
// - a figure is far outside when it is more than kAboveFactor times the
//   largest (a digit too many gives ten times; a winter month, a month of
//   guests or of a long drive stays within four times the largest month
//   known) or less than the smallest divided by kBelowDivisor (a month
//   away from home still runs the fridge: a tenth of the smallest month);
// - 0 is never asked about: a month away, a resource not used that month.
inline constexpr int kUsualMonthsNeeded = 3;
inline constexpr int kAboveFactor = 4;
inline constexpr int kBelowDivisor = 10;

struct UsualRange {
  Quantity low;
  Quantity high;
  bool operator==(const UsualRange&) const = default;
};

// The usual range of a resource from this year's other months and the kept
// years' same month (zeros are not figures and are passed over); none
// while fewer than kUsualMonthsNeeded of this year's other months hold a
// figure.
std::optional<UsualRange> UsualRangeOf(const std::vector<Quantity>& otherMonths,
                                       const std::vector<Quantity>& keptSameMonth);

// Whether `figure` lies far outside `range`, by the rule above.
bool FarOutside(Quantity figure, const UsualRange& range);

// A kept year's table, by the name the household knows it by ("2025年").
struct KeptYearTable {
  std::string name;
  const LedgerTable* table;
};

// A figure the registration should ask about, with what it was weighed
// against: the range, this year's other months alone, and each kept year's
// same month that holds a figure.
struct UnusualFigure {
  ResourceKind kind;
  Quantity figure;
  UsualRange range;
  UsualRange thisYear;
  struct Kept {
    std::string name;
    Quantity figure;
    bool operator==(const Kept&) const = default;
  };
  std::vector<Kept> keptSameMonth;
  bool operator==(const UnusualFigure&) const = default;
};

// The figures of `quantities` for `month` of `year` that lie far outside
// the household's usual range, in resource order. A figure the month
// already holds is not asked about again, and a cell that holds no
// quantity (from a file another program wrote) is no figure to weigh
// against.
std::vector<UnusualFigure> UnusualFigures(const LedgerTable& year, int month, const MonthQuantities& quantities,
                                          const std::vector<KeptYearTable>& kept, NumberFormat format);

}  // namespace nuvrel
