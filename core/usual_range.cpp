#include "core/usual_range.h"

#include <algorithm>

#include "core/cell_numbers.h"
#include "core/errors.h"

namespace nuvrel {
namespace {

std::optional<Quantity> FigureIn(const LedgerTable& table, ResourceKind kind, int month, NumberFormat format) {
  try {
    return CellQuantity(table, ColumnOf(kind), MonthRow(month), format);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

std::optional<UsualRange> RangeOf(const std::vector<Quantity>& figures) {
  std::optional<UsualRange> range;
  for (Quantity figure : figures) {
    if (figure == Quantity(0)) continue;
    if (!range) {
      range = UsualRange{figure, figure};
    } else {
      range->low = std::min(range->low, figure);
      range->high = std::max(range->high, figure);
    }
  }
  return range;
}

}  // namespace

std::optional<UsualRange> UsualRangeOf(const std::vector<Quantity>& otherMonths,
                                       const std::vector<Quantity>& keptSameMonth) {
  const auto figures =
      std::count_if(otherMonths.begin(), otherMonths.end(), [](Quantity q) { return q != Quantity(0); });
  if (figures < kUsualMonthsNeeded) return std::nullopt;
  std::vector<Quantity> all = otherMonths;
  all.insert(all.end(), keptSameMonth.begin(), keptSameMonth.end());
  return RangeOf(all);
}

bool FarOutside(Quantity figure, const UsualRange& range) {
  const std::int64_t f = figure.Hundredths();
  if (f == 0) return false;
  return f > range.high.Hundredths() * kAboveFactor || f * kBelowDivisor < range.low.Hundredths();
}

std::vector<UnusualFigure> UnusualFigures(const LedgerTable& year, int month, const MonthQuantities& quantities,
                                          const std::vector<KeptYearTable>& kept, NumberFormat format) {
  std::vector<UnusualFigure> unusual;
  for (ResourceKind kind : kResourceKinds) {
    const Quantity figure = quantities[static_cast<std::size_t>(ColumnOf(kind) - 1)];
    if (FigureIn(year, kind, month, format) == figure) continue;
    std::vector<Quantity> others;
    for (int other = 1; IsMonth(other); ++other) {
      if (other == month) continue;
      if (const std::optional<Quantity> q = FigureIn(year, kind, other, format)) others.push_back(*q);
    }
    std::vector<Quantity> sameMonth;
    std::vector<UnusualFigure::Kept> keptFigures;
    for (const KeptYearTable& past : kept) {
      if (past.table == nullptr) continue;
      const std::optional<Quantity> q = FigureIn(*past.table, kind, month, format);
      if (!q || *q == Quantity(0)) continue;
      sameMonth.push_back(*q);
      keptFigures.push_back({past.name, *q});
    }
    const std::optional<UsualRange> range = UsualRangeOf(others, sameMonth);
    if (!range || !FarOutside(figure, *range)) continue;
    unusual.push_back({kind, figure, *range, *RangeOf(others), std::move(keptFigures)});
  }
  return unusual;
}

}  // namespace nuvrel
