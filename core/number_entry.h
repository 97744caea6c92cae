#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"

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

// A quantity field's value: the normalised text as a whole number from 0 to
// kMaximumQuantity ("+" allowed, leading zeros too); an empty text is 0.
// nullopt for anything else: a decimal, a negative, letters, too large.
std::optional<std::int32_t> ReadQuantityText(std::string_view text, NumberFormat format,
                                             std::string_view groupSeparator);

}  // namespace nuvrel
