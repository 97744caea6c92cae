// ParseDecimal on any text: a ConversionError or a finite value, which
// FormatDecimal writes as a text that parses again to the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the separator, as the user's locale would.
  const nuvrel::NumberFormat format{data[0] % 2 == 0 ? '.' : ','};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  long double value;
  try {
    value = nuvrel::ParseDecimal(text, format);
  } catch (const nuvrel::ConversionError&) {
    return 0;
  }
  if (!std::isfinite(value)) __builtin_trap();
  const std::string written = nuvrel::FormatDecimal(value, format);
  if (nuvrel::FormatDecimal(nuvrel::ParseDecimal(written, format), format) != written) __builtin_trap();
  return 0;
}
