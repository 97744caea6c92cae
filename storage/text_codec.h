#pragma once

#include <string>
#include <string_view>

namespace nuvrel {

// UTF-8 to CP932 (Shift-JIS as Windows writes it). A character CP932 cannot
// hold becomes "?"; invalid UTF-8 bytes do too.
std::string ToCp932(std::string_view utf8);

// CP932 to UTF-8. Never fails: a byte or pair that is not valid CP932 is
// decoded as U+FFFD and the decoding goes on after it.
std::string FromCp932(std::string_view cp932);

}  // namespace nuvrel
