// ParseInteger on any text: a ConversionError or a value that FormatInteger
// writes as a text that parses back to it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::int32_t value;
  try {
    value = nuvrel::ParseInteger(text);
  } catch (const nuvrel::ConversionError&) {
    return 0;
  }
  if (nuvrel::ParseInteger(nuvrel::FormatInteger(value)) != value) __builtin_trap();
  return 0;
}
