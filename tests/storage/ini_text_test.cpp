// How the settings file's lines are read and changed: every rule, one case
// each, and that a change touches no other byte.

#include "storage/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace nuvrel {
namespace {

using namespace std::string_literals;

// Hands whole file contents to an IniText as byte strings, then compares what Value returns, or
// what Bytes gives after SetValue. The first two tests walk tables whose first field is printed on
// failure, so a broken row names its rule. The last test needs no expected bytes: it sets a value
// and reads it back through the same object. No IniText is shared between rows or values, so one
// cannot affect the next.
TEST(IniText, ReadsByTheRulesTheProgramsFilesWereAlwaysReadBy) {
  const struct {
    const char* rule;
    // A std::string, since some rows hold NUL bytes: their literals carry the s suffix, without
    // which the text would end at its first NUL.
    std::string bytes;
    const char* section;
    const char* key;
    // nullopt means no such entry, while "" means an entry with nothing after its =, so "E="
    // expects "".
    std::optional<std::string> value;
  } cases[] = {
      {"a key in its section", "[Setup]\r\nE=0.12\r\n", "Setup", "E", "0.12"},
      {"names ignore ASCII case", "[setup]\r\ne=1\r\n", "SETUP", "E", "1"},
      {"blanks around names and value", "  [ Setup ]  \r\n\t E \t=  1 2 \t\r\n", "Setup", "E", "1 2"},
      {"quotes around a value go", "[S]\nE=\" 1 \"\n", "S", "E", " 1 "},
      {"one quote alone stays", "[S]\nE=\"\n", "S", "E", "\""},
      {"a lone LF ends a line", "[S]\nE=1\nW=2", "S", "W", "2"},
      {"a lone CR ends a line", "[S]\rE=1\rW=2\r", "S", "W", "2"},
      {"the first of two entries counts", "[S]\nE=1\nE=2\n", "S", "E", "1"},
      {"a later section of the same name counts too", "[S]\nA=1\n[T]\nE=3\n[S]\nE=2\n", "S", "E", "2"},
      {"text after the closing bracket is ignored", "[S] x\nE=1\n", "S", "E", "1"},
      {"a line without a closing bracket is skipped", "[S]\n[T\nE=1\n", "S", "E", "1"},
      {"a comment line is no entry", "[S]\n;E=1\n # E=2\nE=3\n", "S", "E", "3"},
      {"a line without = is skipped", "[S]\nE\nE=4\n", "S", "E", "4"},
      {"an empty key is skipped", "[S]\n=5\nE=6\n", "S", "E", "6"},
      {"an empty value is a value", "[S]\nE=\n", "S", "E", ""},
      {"a NUL is a byte like any other", "[S]\n; a\0b\nE=1\0\n[T]\nW=2\n"s, "T", "W", "2"},
      {"a NUL inside a value is kept", "[S]\nE=1\0 2\n"s, "S", "E", "1\0 2"s},
      {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[S]\r\nE=1\r\n", "S", "E", "1"},
      {"a byte-order mark before a first key", "\xEF\xBB\xBF" "E=1\n[S]\nE=2\n", "S", "E", "2"},
      {"a byte-order mark later is text", "[S]\n\xEF\xBB\xBF" "E=1\n", "S", "E", std::nullopt},
      {"NUL bytes a crash left before a section", std::string(4096, '\0') + "[S]\r\nE=1\r\n", "S", "E", "1"},
      {"NUL bytes before a key", "[S]\n\0\0E=1\n"s, "S", "E", "1"},
      {"a key in another section is not found", "[T]\nE=1\n", "S", "E", std::nullopt},
      {"a missing key", "[S]\nW=1\n", "S", "E", std::nullopt},
      {"entries before any section belong to none", "E=1\n[S]\n", "S", "E", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IniText(c.bytes).Value(c.section, c.key), c.value) << c.rule;
}

// A changed line keeps its own line end, but an added line ends in CRLF even among LF lines:
// "[S]\n[T]\n" becomes "[S]\nE=1\r\n[T]\n". Blanks before the old value stay and those after it
// go, so "  E = 1  " becomes "  E = 9".
TEST(IniText, SettingAValueChangesOnlyItsLine) {
  const struct {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    // Written raw, "a\nW=2" would add an entry W of its own; the row expects the single line "E=a
    // W=2".
    const char* value;
    // The whole file, not just the changed line, so a byte altered anywhere fails the row.
    std::string after;
  } cases[] = {
      {"an entry keeps what precedes its value", "; c\r\n[S]\r\n  E = 1  \r\nW=2\n", "S", "E", "9",
       "; c\r\n[S]\r\n  E = 9\r\nW=2\n"},
      {"a new key follows the section's last entry", "[S]\r\nE=1\r\n; c\r\n\r\n[T]\r\n", "S", "W", "2",
       "[S]\r\nE=1\r\nW=2\r\n; c\r\n\r\n[T]\r\n"},
      {"a new key in a section without entries", "[S]\n[T]\n", "S", "E", "1", "[S]\nE=1\r\n[T]\n"},
      {"a new section goes at the end", "[S]\r\nE=1\r\n", "T", "W", "2", "[S]\r\nE=1\r\n\r\n\r\n[T]\r\nW=2\r\n"},
      {"a file without a last line end gets one", "[S]\r\nE=1", "S", "W", "2", "[S]\r\nE=1\r\nW=2\r\n"},
      {"an empty file", "", "S", "E", "1", "[S]\r\nE=1\r\n"},
      {"blanks at the ends are quoted", "[S]\nE=1\n", "S", "E", " 1 ", "[S]\nE=\" 1 \"\n"},
      {"a quoted-looking value is quoted", "[S]\nE=1\n", "S", "E", "\"1\"", "[S]\nE=\"\"1\"\"\n"},
      {"a line end in a value becomes a blank", "[S]\nE=1\n", "S", "E", "a\nW=2", "[S]\nE=a W=2\n"},
      {"a byte-order mark stays", "\xEF\xBB\xBF[S]\r\nE=1\r\n", "S", "E", "2", "\xEF\xBB\xBF[S]\r\nE=2\r\n"},
      {"NUL bytes before a section stay", "\0\0[S]\r\nE=1\r\n"s, "S", "E", "2", "\0\0[S]\r\nE=2\r\n"s},
      {"bytes after a NUL stay", "[S]\n; \0x\nE=1\n[U]\nk=\x80\n"s, "S", "E", "2",
       "[S]\n; \0x\nE=2\n[U]\nk=\x80\n"s},
  };
  for (const auto& c : cases) {
    IniText text(c.before);
    text.SetValue(c.section, c.key, c.value);
    EXPECT_EQ(text.Bytes(), c.after) << c.what;
  }
}

TEST(IniText, WhatIsSetIsReadBack) {
  // Values that the reading rules could alter: blanks at the ends would be trimmed, and "\"\""
  // written bare would read back as empty.
  for (const char* value : {"", "0.12", " lead", "trail ", "\"", "\"\"", "\"a", "a\"", "=", "[x]", ";c", "\t"}) {
    // Made anew for each value, so that "New" is absent and the second SetValue has to add a line,
    // where the first replaces one.
    IniText text("[S]\r\nE=old\r\n");
    text.SetValue("S", "E", value);
    EXPECT_EQ(text.Value("S", "E"), value) << value;
    text.SetValue("S", "New", value);
    EXPECT_EQ(text.Value("S", "New"), value) << value;
  }
}

}  // namespace
}  // namespace nuvrel
