#pragma once

#include <filesystem>
#include <string>

namespace nuvrel {

// A whole file's bytes, or the errno that stopped reading it (ENOENT when it
// does not exist, EISDIR for a folder).
struct FileBytes {
  std::string bytes;
  int error = 0;
};

FileBytes ReadFileBytes(const std::filesystem::path& file);

}  // namespace nuvrel
