#include "core/year_target.h"

#include <cmath>
#include <cstdint>

#include "core/grouped_number.h"

namespace nuvrel {

// Whole kilograms, digits grouped by three: "1,234".
std::string GroupedKg(long double kg) { return GroupedWhole(kg); }

namespace {

// "目標より 42 kg 少ない", "目標より 42 kg 多い" or "目標どおり"; without
// a difference to tell (infinite figures on both sides), kNoFigure.
std::string AgainstTarget(long double differenceKg) {
  if (std::isnan(differenceKg)) return std::string(kNoFigure);
  if (std::fabs(differenceKg) < 0.5L) return "目標どおり";
  return "目標より " + GroupedKg(differenceKg) + " kg " + (differenceKg < 0 ? "少ない" : "多い");
}

}  // namespace

std::array<long double, 12> EvenMonths(long double yearKg) {
  std::array<long double, 12> months{};
  months.fill(yearKg / 12.0L);
  return months;
}

std::array<long double, 12> TargetMonths(const std::array<long double, 12>& baseMonths, YearTarget target) {
  const long double kept = (100.0L - target.reductionPercent) / 100.0L;
  std::array<long double, 12> months{};
  for (std::size_t i = 0; i < months.size(); ++i) months[i] = baseMonths[i] * kept;
  return months;
}

TargetStanding StandingAgainst(const std::array<long double, 12>& actualMonths, const std::array<bool, 12>& entered,
                               const std::array<long double, 12>& baseMonths, YearTarget target) {
  const std::array<long double, 12> targetMonths = TargetMonths(baseMonths, target);
  TargetStanding standing;
  for (std::size_t i = 0; i < 12; ++i) {
    standing.yearTargetKg += targetMonths[i];
    if (entered[i]) {
      standing.throughMonth = static_cast<int>(i) + 1;
      ++standing.monthsEntered;
      standing.actualKg += actualMonths[i];
      standing.targetKg += targetMonths[i];
      standing.outlookKg += actualMonths[i];
    } else {
      standing.outlookKg += baseMonths[i];
    }
  }
  return standing;
}

std::optional<std::string> StandingSentence(const TargetStanding& standing) {
  if (standing.throughMonth == 0) return std::nullopt;
  return std::to_string(standing.throughMonth) + "月まで: " + AgainstTarget(standing.DifferenceKg());
}

std::optional<std::string> OutlookSentence(const TargetStanding& standing, std::string_view baseName) {
  if (standing.monthsEntered == 0 || standing.monthsEntered == 12) return std::nullopt;
  return "残りの月が" + std::string(baseName) + "と同じなら、年間 " + GroupedKg(standing.outlookKg) + " kg（" +
         AgainstTarget(standing.OutlookDifferenceKg()) + "）";
}

}  // namespace nuvrel
