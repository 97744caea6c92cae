#pragma once

#include <cstddef>

namespace nuvrel {

// The most either file may hold before it is refused unread. A full ledger
// is about 1.2 KB and stays under 4 KB even with every cell at its longest
// number; the settings file the program writes is under 0.5 KB. The limits
// leave room for hand-made additions while the memory a refused or accepted
// file costs stays within a few MB (a ledger is split into a string per
// line, so its limit is the lower one).
inline constexpr std::size_t kLedgerFileLimit = 64 * 1024;
inline constexpr std::size_t kSettingsFileLimit = 1024 * 1024;

}  // namespace nuvrel
