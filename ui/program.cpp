/*
 * Holds the steps around the window's life: an OpenGL attribute chosen from the settings file, an
 * optional move to the data folder, and the form's run from creation to shut-down.
 */
#include "ui/program.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "storage/file_locations.h"
#include "storage/settings_file.h"
#include "ui/application.h"
#include "ui/banner_view.h"

namespace nuvrel {

void PrepareApplication() {
  bool wanted = false;
  try {
    wanted = BannerWanted(ReadBannerHost(SettingsFilePath()));
  } catch (...) {
    // The window's start-up finds the settings file again and reports what
    // is wrong with it; without a host there is no banner to prepare for.
  }
  if (wanted) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void EnterStartFolder(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-home") != 0) continue;
    const std::filesystem::path folder = DataFolder(UserFoldersFromEnvironment());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error) std::filesystem::current_path(folder, error);
    // One error code serves both steps: the folder is entered only if making it worked, and a
    // failure of either leaves the current folder as it was.
    if (error) {
      const std::string why = error.message();
      std::fprintf(stderr, "nuvrel: cannot use %s (%s); the ledger stays in the current folder\n",
                   folder.c_str(), why.c_str());
    }
    return;
  }
}

int RunProgram(Application& app, FormFiles files) {
  TForm1 form(std::move(files));
  QObject::connect(&app, &Application::endRequested, &form, &QWidget::close);
  // The request to end may already have come while the form was being built. The loop is then
  // skipped, but Shutdown still runs.
  if (!app.EndRequested()) {
    form.show();
    app.exec();
  }
  form.Shutdown();
  app.ClearEndRequest();
  return 0;
}

}  // namespace nuvrel
