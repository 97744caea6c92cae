#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/year_target.h"

namespace nuvrel {

// The year's target beside co2.csv. Nothing writes it until the household
// sets a target, so a folder whose household never set one stays as it
// was. A close moves it beside the kept year (year_change.h), and the new
// year starts without one.
inline constexpr std::string_view kYearTargetFileName = "co2-target.txt";
// Two short lines; a larger file is no target of ours.
inline constexpr std::size_t kYearTargetFileLimit = 1024;

// What a ledger's name becomes for the target beside it, in place of ".csv".
inline constexpr std::string_view kYearTargetNameEnd = "-target.txt";

// The file beside `ledgerFile`; for a kept year's "co2-2026.csv", the one
// beside it, "co2-2026-target.txt".
std::filesystem::path YearTargetPath(const std::filesystem::path& ledgerFile);

// ASCII "key=value" lines ending in CR LF: "percent=5" (0 to 100), then
// "base=year:2025" (a kept year) or "base=households".
std::string YearTargetBytes(const YearTarget& target);
// Reads what YearTargetBytes writes, forgiving a hand edit: LF or CR LF,
// blanks around keys and values, blank lines, unknown keys, a later line
// for a key replacing an earlier one. Nothing when a line holds no "=",
// a key is missing, or a value is not one of its key's: such a file sets
// no target. Any bytes are safe.
std::optional<YearTarget> ParseYearTarget(std::string_view bytes);

// No file gives no target. Throws FileError (Open) naming the file when it
// is there and cannot be read, is larger than the limit, or is no target
// (ParseYearTarget): the caller says so and goes on without a target,
// leaving the file as it is.
std::optional<YearTarget> LoadYearTarget(const std::filesystem::path& file);
// Writes the target with the atomic save; no target removes the file and
// nothing else. Throws FileError as WriteFileAtomically does, or (Write)
// when the file cannot be removed.
void SaveYearTarget(const std::filesystem::path& file, const std::optional<YearTarget>& target);

}  // namespace nuvrel
