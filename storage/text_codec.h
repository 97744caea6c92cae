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

// The bytes that can open a CP932 double-byte character, and those that can
// close one.
bool IsCp932LeadByte(unsigned char byte);
bool IsCp932TrailByte(unsigned char byte);

// The length of the longest prefix of `cp932` that is at most `limit` bytes
// and does not end inside a double-byte character; the whole text when it
// fits.
std::size_t Cp932CharacterBoundary(std::string_view cp932, std::size_t limit);

}  // namespace nuvrel
