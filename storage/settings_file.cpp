#include "storage/settings_file.h"

#include <array>
#include <string>
#include <cerrno>
#include <system_error>

#include <unistd.h>

#include "storage/file_locations.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ini_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRateSection = "Setup";
constexpr std::string_view kFormSection = "Form";

// The rectangle's keys in the order they are read and written.
struct GeometryKey {
  std::string_view key;
  std::int32_t WindowGeometry::*member;
};

constexpr std::array<GeometryKey, 4> kGeometryKeys = {{
    {"Width", &WindowGeometry::width},
    {"Height", &WindowGeometry::height},
    {"Left", &WindowGeometry::left},
    {"Top", &WindowGeometry::top},
}};

}  // namespace

fs::path SettingsFilePath() {
  const fs::path folder = ProgramFolder();
  std::error_code error;
  const fs::path file = ChooseSettingsFile(folder, ::access(folder.c_str(), W_OK) == 0,
                                           fs::exists(folder / "nuvl.ini", error), UserFoldersFromEnvironment());
  // The user's configuration folder may not exist yet; a failure here shows
  // when the file is saved.
  if (file.parent_path() != folder) fs::create_directories(file.parent_path(), error);
  return file;
}

WindowGeometry ReadSettingsFile(const fs::path& file, RateTexts& rates, SettingsReadResult* result) {
  IniFile ini(file);
  if (result != nullptr) *result = ini.Unreadable() ? SettingsReadResult::Unreadable : SettingsReadResult::Read;
  for (int number = 1; number <= kRateCount; ++number) {
    const RateInfo& info = kRateInfo[static_cast<std::size_t>(number - 1)];
    rates.SetText(number, ini.ReadString(kRateSection, info.key, info.defaultText));
  }
  WindowGeometry geometry;
  for (const GeometryKey& entry : kGeometryKeys) {
    geometry.*entry.member = ini.ReadInteger(kFormSection, entry.key, geometry.*entry.member);
  }
  return geometry;
}

namespace {

// The settings' writes, held until the caller puts them on disk.
void HoldSettings(IniFile& ini, const RateTexts& rates, const WindowGeometry& geometry) {
  ini.HoldWrites();
  for (int number = 1; number <= kRateCount; ++number) {
    ini.WriteString(kRateSection, kRateInfo[static_cast<std::size_t>(number - 1)].key, rates.Text(number));
  }
  for (const GeometryKey& entry : kGeometryKeys) ini.WriteInteger(kFormSection, entry.key, geometry.*entry.member);
}

}  // namespace

void WriteSettingsFile(const fs::path& file, const RateTexts& rates, const WindowGeometry& geometry) {
  IniFile ini(file);
  HoldSettings(ini, rates, geometry);
  ini.SaveHeldWrites();
}

std::string SettingsFileBytes(const fs::path& file, const RateTexts& rates, const WindowGeometry& geometry) {
  IniFile ini(file);
  HoldSettings(ini, rates, geometry);
  std::string bytes = ini.HeldBytes();
  if (bytes.size() > kSettingsFileLimit) {
    throw FileError(FileErrorKind::Write,
                    "the settings for " + file.string() + " would exceed " + std::to_string(kSettingsFileLimit) +
                        " bytes",
                    file, EFBIG);
  }
  return bytes;
}

std::string ReadBannerHost(const fs::path& file) {
  IniFile ini(file);
  std::string host = ini.ReadString("Banner", "Host", kDefaultBannerHost);
  // An empty key would make an address without a host.
  return host.empty() ? std::string(kDefaultBannerHost) : host;
}

}  // namespace nuvrel
