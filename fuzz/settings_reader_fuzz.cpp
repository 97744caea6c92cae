// The settings reader and writer on any bytes: reading never crashes, a
// value set is read back, and setting one key leaves every other key's
// value as it was and changes the file in one place only: within the key's
// line when it had one, by adding lines (and nothing else) when it had not.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/ini_text.h"

namespace {

struct Key {
  std::string_view section;
  std::string_view key;
};

constexpr std::array<Key, 6> kKeys = {{
    {"Setup", "E"}, {"Setup", "L_k"}, {"Form", "Width"}, {"Form", "Top"}, {"Banner", "Host"}, {"Mine", "x"},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the key to set; the last up to 16 bytes are its value.
  const Key& target = kKeys[data[0] % kKeys.size()];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t valueSize = std::min<std::size_t>(rest.size(), 16);
  const std::string_view value = rest.substr(rest.size() - valueSize);
  nuvrel::IniText text{std::string(rest.substr(0, rest.size() - valueSize))};

  std::array<std::optional<std::string>, kKeys.size()> before;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (auto v = text.Value(kKeys[i].section, kKeys[i].key)) before[i] = std::string(*v);
  }
  const std::string old = text.Bytes();
  text.SetValue(target.section, target.key, value);

  std::string expected(value);
  for (char& c : expected) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (text.Value(target.section, target.key) != std::optional<std::string_view>(expected)) __builtin_trap();
  bool hadKey = false;
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (&kKeys[i] == &target) {
      hadKey = before[i].has_value();
      continue;
    }
    const auto after = text.Value(kKeys[i].section, kKeys[i].key);
    const bool same = after ? before[i] && *before[i] == *after : !before[i];
    if (!same) __builtin_trap();
  }
  const std::string& now = text.Bytes();
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < std::min(old.size(), now.size()) - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view removed = std::string_view(old).substr(prefix, old.size() - prefix - suffix);
  if (hadKey && removed.find_first_of("\r\n") != std::string_view::npos) __builtin_trap();
  if (!hadKey && !removed.empty()) __builtin_trap();
  return 0;
}
