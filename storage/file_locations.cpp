#include "storage/file_locations.h"

#include <cstdlib>
#include <system_error>

#include "storage/file_error.h"

namespace nuvrel {

namespace fs = std::filesystem;

namespace {

fs::path FromEnvironment(const char* name, const fs::path& fallbackUnderHome) {
  if (const char* value = std::getenv(name); value != nullptr) {
    const fs::path path = value;
    if (path.is_absolute()) return path;
  }
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : "/") / fallbackUnderHome;
}

}  // namespace

fs::path ProgramFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) throw FileError(FileErrorKind::Open, "cannot find the program's folder: " + error.message());
  return executable.parent_path();
}

UserFolders UserFoldersFromEnvironment() {
  return {FromEnvironment("XDG_CONFIG_HOME", ".config"), FromEnvironment("XDG_DATA_HOME", ".local/share")};
}

fs::path ChooseSettingsFile(const fs::path& programFolder, bool programFolderWritable, bool besideExists,
                            const UserFolders& user) {
  if (programFolderWritable || besideExists) return programFolder / "nuvl.ini";
  return user.configHome / "nuvrel" / "nuvl.ini";
}

fs::path DataFolder(const UserFolders& user) { return user.dataHome / "nuvrel"; }

}  // namespace nuvrel
