#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace nuvrel {

// How decimals are written and read: the user's locale decides the
// separator, and every caller hands it in, so that no text is ever read
// under one separator and written under another by accident.
struct NumberFormat {
  char decimalSeparator = '.';
};

// Quantities: plain decimal digits, "-" for negatives, no grouping.
std::string FormatInteger(std::int32_t value);

// Leading spaces, then a signed decimal or an unsigned hexadecimal number
// ("$", "x", "X", "0x" or "0X" prefix, at most 8 significant digits taken as
// a 32-bit pattern). Throws ConversionError for anything else.
std::int32_t ParseInteger(std::string_view text);

// At most 15 significant digits: fixed form for 0.0001 <= |value| < 1E15,
// exponent form ("5E-5") otherwise, with the format's separator. Throws
// RangeError for a value that is not finite.
std::string FormatDecimal(long double value, NumberFormat format);

// Spaces, optional sign, digits with an optional separator (the format's
// only), an optional exponent, spaces. Throws ConversionError for anything
// else, and for a value beyond the extended-precision range.
long double ParseDecimal(std::string_view text, NumberFormat format);

// True only for the exact one-character text "0".
bool IsZeroText(std::string_view text);

}  // namespace nuvrel
