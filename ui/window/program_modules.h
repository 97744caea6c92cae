#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nuvrel {

// The program's modules (shared objects it loads when it first needs them)
// are looked for, in order, beside the program, in the library folder of an
// installed tree relative to it, and then in `further` folders.
std::vector<std::filesystem::path> ModuleCandidates(const std::filesystem::path& programFolder, std::string_view name,
                                                    std::initializer_list<std::filesystem::path> further);
// The first candidate that is a file, or an empty path.
std::filesystem::path FirstModuleFound(const std::vector<std::filesystem::path>& candidates);
// The program's own folder, or an empty path when the system cannot tell
// it: then only the further folders can hold a module.
std::filesystem::path ModuleSearchFolder();

}  // namespace nuvrel
