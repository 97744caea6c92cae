#include "storage/text_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace nuvrel {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

struct CodecCase {
  const char* utf8;
  const char* cp932;
};

TEST(TextCodec, JapaneseTextHasItsShiftJisBytesBothWays) {
  const CodecCase cases[] = {
      {"", ""},
      {"0.12", "0.12"},
      {"電力(kwh)", "\x93\x64\x97\xCD(kwh)"},
      {"１月", "\x82\x50\x8C\x8E"},
      {"ゴミ(45L袋)", "\x83\x53\x83\x7E(45L\x91\xDC)"},
      {"ｱｲｳ", "\xB1\xB2\xB3"},            // half-width katakana, one byte each
      {"①", "\x87\x40"},                   // NEC special character
      {"髙", "\xFB\xFC"},                  // IBM extension
      {"～", "\x81\x60"},                  // the full-width tilde Windows writes
      {"a\\b~", "a\\b~"},                  // ASCII stays ASCII, the backslash too
      {"表示", "\x95\x5C\x8E\xA6"},        // a trail byte that looks like a backslash
  };
  for (const CodecCase& c : cases) {
    EXPECT_EQ(ToCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(FromCp932(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(TextCodec, CharactersShiftJisCannotHoldAreWrittenAsQuestionMarks) {
  const CodecCase cases[] = {
      {"€", "?"},
      {"a😀b", "a?b"},
      {"é1", "?1"},
      {"한글", "??"},
      {"電\xFF力", "\x93\x64?\x97\xCD"},      // a stray byte that is not UTF-8
      {"\xE3\x81", "??"},                      // a character cut short
      {"x\xC0\xAFy", "x??y"},                  // an overlong form is not a character
  };
  for (const CodecCase& c : cases) EXPECT_EQ(ToCp932(c.utf8), c.cp932) << c.utf8;
}

TEST(TextCodec, InvalidShiftJisIsReplacedAndReadingGoesOn) {
  const std::string r(kReplacement);
  const struct {
    const char* cp932;
    std::string utf8;
  } cases[] = {
      {"\x80", r},
      {"a\xFF" "b", "a" + r + "b"},
      {"\xA0\xFD\xFE", r + r + r},
      {"\x93\x64\x82", "電" + r},             // a lead byte at the very end
      {"\x82\"x\"", r + "\"x\""},             // a quote after a broken lead byte stays a quote
      {"\x82,\r\n", r + ",\r\n"},
      {"\x85\x40z", r + "z"},                 // an unassigned pair counts once
  };
  for (const auto& c : cases) EXPECT_EQ(FromCp932(c.cp932), c.utf8) << c.cp932;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(TextCodec, RandomBytesAlwaysDecodeToUtf8) {
  std::mt19937 random(932);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    const std::string decoded = FromCp932(bytes);
    ASSERT_TRUE(IsValidUtf8(decoded)) << round;
    // A replacement stands for one or two bytes and is written back as one
    // "?", so the text never grows.
    EXPECT_LE(ToCp932(decoded).size(), bytes.size()) << round;
  }
}

TEST(TextCodec, CharacterBoundaryNeverSplitsADoubleByteCharacter) {
  const struct {
    std::string_view cp932;
    std::size_t limit;
    std::size_t boundary;
  } cases[] = {
      {"abc", 2, 2},
      {"abc", 5, 3},
      {"\x93\x64\x97\xCD", 3, 2},
      {"\x93\x64\x97\xCD", 4, 4},
      {"a\x93\x64", 2, 1},
      {"\x95\x5C\x95\x5C", 3, 2},  // 0x5C here is a trail byte, not a character
      {"\xB1\xB2", 1, 1},          // half-width katakana are single bytes
      {"ab\x82", 3, 3},            // a lone lead byte at the end is all there is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp932CharacterBoundary(c.cp932, c.limit), c.boundary) << c.cp932 << " " << c.limit;
  }
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

TEST(TextCodec, OnlyStrictUtf8WithAMultiByteCharacterOrAMarkReadsAsUtf8) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"Japanese in UTF-8", "\"１月\",\"350\"", true},
      {"the same in CP932", ToCp932("\"１月\",\"350\""), false},
      {"ASCII alone is the program's own", "\"1\",\"350\"", false},
      {"a byte-order mark before ASCII", "\xEF\xBB\xBF\"1\"", true},
      {"an overlong form", "a\xC0\x80", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a sequence cut short", "\xE3\x81", false},
      {"a four-byte character", "\xF0\x9F\x98\x80", true},
      {"a NUL is ASCII", "\xE3\x81\x82\0"s, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << c.what;
}

}  // namespace
}  // namespace nuvrel
