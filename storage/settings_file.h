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

// Sets all nineteen rate texts, in key order, each to its stored text or its
// default, and returns the stored rectangle with defaults for missing or
// unreadable values. Never fails because of the file.
WindowGeometry Ini_R(const std::filesystem::path& file, RateTexts& rates);

// Stores the nineteen rate texts, then the rectangle. Throws FileError
// (Write) at the first write that fails; what came before it stays written.
void Ini_W(const std::filesystem::path& file, const RateTexts& rates,
           const WindowGeometry& geometry);

// The banner's host: key "Host" of section "Banner", read only, defaulting
// to a name that never resolves.
inline constexpr std::string_view kDefaultBannerHost = "nuvrel.invalid";
std::string ReadBannerHost(const std::filesystem::path& file);

}  // namespace nuvrel
