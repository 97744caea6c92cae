#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// What a place shows where a figure has no sensible value: infinity, NaN,
// or a size no calculation of a household's year can mean.
inline constexpr std::string_view kNoFigure = "—";

// Whole numbers from here on would show more digits than the ledger keeps
// (15): the last ones would be noise of the binary value, not the figure.
inline constexpr long double kLargestWhole = 1E15L;

// The digits of the nearest whole number of the figure's size, without
// sign; nothing for infinity, NaN and sizes of kLargestWhole or more.
inline std::optional<std::string> WholeDigits(long double value) {
  const long double size = std::fabs(value);
  if (!(size < kLargestWhole)) return std::nullopt;  // NaN fails too
  return std::to_string(static_cast<std::int64_t>(std::llround(size)));
}

// A figure in a sentence: the nearest whole number of its size, digits
// grouped by three ("1,234"), or kNoFigure. The sentence says which way it
// goes.
inline std::string GroupedWhole(long double value) {
  std::optional<std::string> digits = WholeDigits(value);
  if (!digits) return std::string(kNoFigure);
  for (auto at = static_cast<std::ptrdiff_t>(digits->size()) - 3; at > 0; at -= 3) digits->insert(at, ",");
  return *digits;
}

}  // namespace nuvrel
