#include "ui/program.h"

#include "ui/application.h"

namespace nuvrel {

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
