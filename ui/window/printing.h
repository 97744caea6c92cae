#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "print/print_engine.h"

namespace nuvrel {

// The print module's file name and the places it is looked for: those of
// every module (ModuleCandidates), then, for a program run where it was
// built, the build folder, and the folder it is installed to.
inline constexpr std::string_view kPrintModuleName = "nuvrel-print.so";
std::vector<std::filesystem::path> PrintModuleCandidates(const std::filesystem::path& programFolder);

// The printer and its dialogs, from the print module, which is loaded the
// first time something is printed and kept for the rest of the run. Throws
// FileError (Open) naming the module when it cannot be found or loaded.
PrintEngine& Printing();

}  // namespace nuvrel
