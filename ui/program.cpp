#include "ui/program.h"

#include <QCoreApplication>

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

int RunProgram(Application& app, FormFiles files) {
  TForm1 form(std::move(files));
  QObject::connect(&app, &Application::endRequested, &form, &QWidget::close);
  if (!app.EndRequested()) {
    form.show();
    app.exec();
  }
  form.Shutdown();
  app.ClearEndRequest();
  return 0;
}

}  // namespace nuvrel
