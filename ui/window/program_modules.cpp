/*
 * Lists the paths where a module may lie and picks the first that is a regular file, so an earlier
 * folder wins over a later one.
 */
#include "ui/window/program_modules.h"

#include <system_error>

#include "storage/file_error.h"
#include "storage/file_locations.h"

namespace nuvrel {

namespace fs = std::filesystem;

std::vector<fs::path> ModuleCandidates(const fs::path& programFolder, std::string_view name,
                                       std::initializer_list<fs::path> further) {
  // For a program in /usr/bin the second path is /usr/bin/../lib/nuvrel, that is /usr/lib/nuvrel.
  std::vector<fs::path> candidates = {programFolder / name, programFolder / ".." / "lib" / "nuvrel" / name};
  for (const fs::path& folder : further) {
    if (!folder.empty()) candidates.push_back(folder / name);
  }
  return candidates;
}

fs::path FirstModuleFound(const std::vector<fs::path>& candidates) {
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    // With the error code a path that cannot be examined counts as not found instead of throwing,
    // and the search goes on.
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

fs::path ModuleSearchFolder() {
  try {
    return ProgramFolder();
  } catch (const FileError&) {
    return {};
  }
}

}  // namespace nuvrel
