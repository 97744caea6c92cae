/*
 * Finds the print module among its candidate paths, loads it as a Qt plugin on the first call that
 * succeeds, and hands the same PrintEngine to later calls.
 */
#include "ui/window/printing.h"

#include <QPluginLoader>

#include "storage/file_error.h"
#include "ui/window/program_modules.h"

#ifndef NUVREL_MODULE_BUILD_DIR
#define NUVREL_MODULE_BUILD_DIR ""
#endif
#ifndef NUVREL_MODULE_INSTALL_DIR
#define NUVREL_MODULE_INSTALL_DIR ""
#endif

namespace nuvrel {

namespace fs = std::filesystem;

std::vector<fs::path> PrintModuleCandidates(const fs::path& programFolder) {
  return ModuleCandidates(programFolder, kPrintModuleName, {NUVREL_MODULE_BUILD_DIR, NUVREL_MODULE_INSTALL_DIR});
}

PrintEngine& Printing() {
  // Set only on success: a failed search or load throws with this still null, so the next call
  // tries again.
  static PrintEngine* engine = nullptr;
  if (engine != nullptr) return *engine;
  const fs::path module = FirstModuleFound(PrintModuleCandidates(ModuleSearchFolder()));
  if (module.empty()) {
    throw FileError(FileErrorKind::Open, std::string("cannot find ") + std::string(kPrintModuleName),
                    std::string(kPrintModuleName));
  }
  // The loader's instance stays loaded for the rest of the run.
  QPluginLoader loader(QString::fromStdString(module.string()));
  // A failed load gives a null instance and a plugin of another interface gives a null cast, so
  // one check covers both.
  engine = qobject_cast<PrintEngine*>(loader.instance());
  if (engine == nullptr) {
    throw FileError(FileErrorKind::Open, "cannot load " + module.string() + ": " + loader.errorString().toStdString(),
                    module);
  }
  return *engine;
}

}  // namespace nuvrel
