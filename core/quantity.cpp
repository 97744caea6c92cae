/*
 * Turns a count of hundredths into cell text with integer arithmetic alone, so no binary fraction
 * can change a digit.
 */
#include "core/quantity.h"

#include <charconv>

namespace nuvrel {

std::string FormatQuantity(Quantity quantity, NumberFormat format) {
  const std::int64_t hundredths = quantity.Hundredths();
  // The magnitude in unsigned arithmetic, which holds even the smallest
  // int64 without overflow.
  const std::uint64_t magnitude =
      hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
  char buffer[32];
  char* end = buffer;
  if (hundredths < 0) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, magnitude / 100).ptr;
  const auto fraction = static_cast<unsigned>(magnitude % 100);
  if (fraction != 0) {
    *end++ = format.decimalSeparator;
    *end++ = static_cast<char>('0' + fraction / 10);
    // The tenths digit is written even when it is 0: 3205 gives "32.05", while 3250 drops its last
    // zero and gives "32.5".
    if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
  }
  return std::string(buffer, end);
}

}  // namespace nuvrel
