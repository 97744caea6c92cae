#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// An INI file's bytes, read and changed line by line. Setting a key rewrites
// that key's line and nothing else: every other byte of the file, whatever
// it is (other keys, comments, lines that are no entry, NUL bytes, text that
// is not Shift-JIS), stays as it was.
//
// Reading follows the rules the program's files have always been read by:
// CR LF, a lone CR or a lone LF end a line; blanks (space, tab) around
// names and values do not count; a line whose first non-blank is ';' or '#'
// is a comment; "[name]" opens a section (text after "]" is ignored, a line
// without "]" is skipped); "key=value" is an entry, a line without "=" or
// with an empty key is skipped; a value enclosed in double quotes loses
// them. Section and key names compare without regard to ASCII letter case.
// The first entry of a key, over all sections of that name, is the one
// read and the one set.
class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string bytes) : m_bytes(std::move(bytes)) {}

  const std::string& Bytes() const { return m_bytes; }

  // The stored value, or nothing when the section or key is missing.
  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

  // Stores `value` so that Value gives it back (blanks at either end
  // included; a line end in it becomes a blank). An existing entry's line
  // keeps what precedes its value; a new key goes after the last entry of
  // the section, a new section at the end of the file, both with CR LF.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string m_bytes;
};

}  // namespace nuvrel
