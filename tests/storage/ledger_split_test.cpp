// How the ledger file's bytes become lines and fields: every rule of the
// reader, one case each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/ledger_file.h"

namespace nuvrel {
namespace {

using Fields = std::vector<std::string>;
using Lines = std::vector<Fields>;

Lines Split(std::string_view bytes) {
  Lines result;
  for (const std::string& line : SplitLedgerLines(bytes)) result.push_back(SplitLedgerFields(line));
  return result;
}

struct SplitCase {
  const char* rule;
  std::string bytes;
  Lines lines;
};

TEST(LedgerSplitting, FollowsEveryRuleOfTheReader) {
  using namespace std::string_literals;
  const SplitCase cases[] = {
      {"quoted fields joined by commas", R"("a","b","c")", {{"a", "b", "c"}}},
      {"unquoted fields", "1,2,3", {{"1", "2", "3"}}},
      {"a doubled quote is one quote", R"("say ""hi""","x")", {{R"(say "hi")", "x"}}},
      {"a quoted field keeps its blanks and commas", R"(" a, b ")", {{" a, b "}}},
      {"an empty quoted field", R"("",x)", {{"", "x"}}},
      {"blanks around fields are skipped", "  \"a\" ,  b\t,\"c\"  ", {{"a", "b", "c"}}},
      {"a blank splits an unquoted field", "1 2,3", {{"1", "2", "3"}}},
      {"control bytes split like blanks", "a\x01" "b\x1F" "c", {{"a", "b", "c"}}},
      {"an empty unquoted field between commas", "a,,b", {{"a", "", "b"}}},
      {"a leading comma opens an empty field", ",a", {{"", "a"}}},
      {"a trailing comma adds an empty field", "a,b,", {{"a", "b", ""}}},
      {"a comma, then blanks, at the end adds nothing", "a,b, ", {{"a", "b"}}},
      {"text right after a closing quote is a field of its own", R"("ab"cd,e)", {{"ab", "cd", "e"}}},
      {"a quote inside an unquoted field is text", R"(ab"c,d)", {{R"(ab"c)", "d"}}},
      {"a missing closing quote runs to the line's end", R"("a,b)", {{"a,b"}}},
      {"a doubled quote at the end of an unclosed field", R"("a"")", {{R"(a")"}}},
      {"an empty line yields no field", "a\r\n\r\nb", {{"a"}, {}, {"b"}}},
      {"a line of blanks yields no field", " \t ", {{}}},
      {"CR LF ends a line", "a\r\nb\r\n", {{"a"}, {"b"}}},
      {"a lone CR ends a line", "a\rb\r", {{"a"}, {"b"}}},
      {"CR CR LF ends a line", "a\r\r\nb\r\r\n", {{"a"}, {"b"}}},
      {"CR CR LF after an empty line", "a\r\r\n\r\r\nb", {{"a"}, {}, {"b"}}},
      {"CR CR without LF is two line ends", "a\r\rb", {{"a"}, {}, {"b"}}},
      {"CR CR CR LF is a lone CR, then CR CR LF", "a\r\r\r\nb", {{"a"}, {}, {"b"}}},
      {"a lone LF ends a line", "a\nb\n", {{"a"}, {"b"}}},
      {"LF CR is two line ends", "a\n\rb", {{"a"}, {}, {"b"}}},
      {"the last line needs no line end", "a\r\nb", {{"a"}, {"b"}}},
      {"the text ends at the first NUL", "a\r\nb\0c\r\nd"s, {{"a"}, {"b"}}},
      {"a NUL inside a quoted field ends it too", "\"a\0b\",c"s, {{"a"}}},
      {"an empty text has no line", "", {}},
      {"a lone line end is one empty line", "\r\n", {{}}},
      {"Shift-JIS bytes pass through untouched", "\"\x93\x64\x97\xCD\",\x95\x5C", {{"\x93\x64\x97\xCD", "\x95\x5C"}}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.bytes), c.lines) << c.rule;
}

}  // namespace
}  // namespace nuvrel
