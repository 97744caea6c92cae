#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/rate_settings.h"

namespace nuvrel {

// The window's outer rectangle as the settings file keeps it.
struct WindowGeometry {
  std::int32_t width = 790;
  std::int32_t height = 670;
  std::int32_t left = 200;
  std::int32_t top = 200;
  bool operator==(const WindowGeometry&) const = default;
};

// `nuvl.ini` in the folder of the running executable (never the working
// directory); for an installed program whose folder the user cannot write,
// `nuvrel/nuvl.ini` in the user's configuration folder.
std::filesystem::path SettingsFilePath();

// Whether the read found a file it may later replace.
enum class SettingsReadResult {
  Read,        // the file was read, or there was none: defaults stand in
  Unreadable,  // it exists but could not be read, or is too large
};

// Sets all nineteen rate texts, in key order, each to its stored text or its
// default, and returns the stored rectangle with defaults for missing or
// unreadable values. Never fails because of the file; `result`, when given,
// tells whether the file could be read.
WindowGeometry ReadSettingsFile(const std::filesystem::path& file, RateTexts& rates,
                                SettingsReadResult* result = nullptr);

// Stores the nineteen rate texts, then the rectangle, as one save: the file
// on disk is then either as it was or holds all of them. Lines of keys whose
// value is unchanged, and all other lines, keep their bytes. Throws
// FileError (Write) when the file cannot be written or could not be read.
void WriteSettingsFile(const std::filesystem::path& file, const RateTexts& rates, const WindowGeometry& geometry);
// The bytes WriteSettingsFile would write, for a change that puts the file
// in place together with the ledger's. Throws FileError (Write) as it does,
// and when the file would exceed its limit.
std::string SettingsFileBytes(const std::filesystem::path& file, const RateTexts& rates,
                              const WindowGeometry& geometry);

// The banner's host: key "Host" of section "Banner", read only, defaulting
// to a name that never resolves.
inline constexpr std::string_view kDefaultBannerHost = "nuvrel.invalid";
std::string ReadBannerHost(const std::filesystem::path& file);

}  // namespace nuvrel
