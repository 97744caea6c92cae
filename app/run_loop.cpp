#include "app/run_loop.h"

#include "app/application.h"
#include "ui/failure_report.h"
#include "ui/main_window.h"

namespace nuvrel {

int RunProgram(Application& app, SessionFiles files) {
  MainWindow window(std::move(files));
  QObject::connect(&app, &Application::endRequested, &window, &QWidget::close);
  if (!app.EndRequested()) {
    window.show();
    app.exec();
  }
  window.hide();
  const std::exception_ptr failure = window.SaveFiles();
  // Signals that came while the files were saved asked for the end already
  // under way; left pending, they would close the failure message unseen.
  app.DiscardEndRequests();
  if (failure) ReportFailure(failure);
  app.ClearEndRequest();
  return 0;
}

}  // namespace nuvrel
