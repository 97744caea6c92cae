#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/quantity.h"

namespace nuvrel {

// The largest quantity a month can hold for one resource.
inline constexpr std::int32_t kMaximumQuantity = 999999999;

// A number as a person typed or pasted it, in UTF-8, made plain: full-width
// digits, signs, commas and points (what a Japanese input method gives)
// become ASCII; blanks around it (spaces, tabs, the ideographic space, the
// no-break space) go; and `groupSeparator`, the locale's thousands
// separator, goes where it stands between groups of three digits before the
// decimal separator ("1,234", "12,345,678.5"). Anything else is left as it
// is, for the reader to refuse.
std::string NormaliseNumberText(std::string_view text, NumberFormat format, std::string_view groupSeparator);

// Why a text is no quantity of its field.
enum class QuantityFault {
  None,
  NotAQuantity,     // letters, a negative, too large, an exponent, a bare sign
  WholeOnly,        // a decimal where the kind is counted in whole units
  TooManyDecimals,  // more decimals than the kind takes; never rounded
};

struct QuantityReading {
  std::optional<Quantity> quantity;  // set exactly when fault is None
  QuantityFault fault = QuantityFault::None;
};

// A quantity field's value: the normalised text as a number from 0 to
// MaximumQuantity(places), with at most `places` decimals after the
// format's separator, `places` being 0 to 2 ("+" allowed, leading zeros too; ".5" is 0.5 and "32."
// is 32 where decimals are taken). An empty text is 0. A separator where
// `places` is 0 is a decimal, as is "12.0": it gives WholeOnly.
QuantityReading ReadQuantityText(std::string_view text, NumberFormat format, std::string_view groupSeparator,
                                 int places);

}  // namespace nuvrel
