#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvrel {

// UTF-8 to CP932 (Shift-JIS as Windows writes it). A character CP932 cannot
// hold becomes "?"; invalid UTF-8 bytes do too.
std::string ToCp932(std::string_view utf8);

// CP932 to UTF-8. Never fails: a byte or pair that is not valid CP932 is
// decoded as U+FFFD and the decoding goes on after it.
std::string FromCp932(std::string_view cp932);

// The UTF-8 byte-order mark some programs write at a text's start.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Whether the bytes are a text another program saved as UTF-8 rather than
// CP932: they start with the byte-order mark, or they are strict UTF-8
// (shortest forms, no surrogates, nothing past U+10FFFF) holding at least
// one multi-byte character. Japanese text in CP932 is never that.
bool IsUtf8Text(std::string_view bytes);

// The bytes that can open a CP932 double-byte character, and those that can
// close one.
bool IsCp932LeadByte(unsigned char byte);
bool IsCp932TrailByte(unsigned char byte);

// The length of the longest prefix of `cp932` that is at most `limit` bytes
// and does not end inside a double-byte character; the whole text when it
// fits.
std::size_t Cp932CharacterBoundary(std::string_view cp932, std::size_t limit);

}  // namespace nuvrel
