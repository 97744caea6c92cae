#include "app/run_loop.h"

#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "app/application.h"
#include "app/program_session.h"
#include "app/raise_channel.h"
#include "storage/instance_lock.h"
#include "ui/failure_report.h"
#include "ui/main_window.h"

namespace nuvrel {
namespace {

void SayAlreadyRunning() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Nuvrel"), QStringLiteral("Nuvrel は既に起動しています。"),
                  QMessageBox::NoButton);
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  box.exec();
}

}  // namespace

int RunProgram(Application& app, SessionFiles files) {
  // A second program over the same ledger would save its own year at the
  // end over the first one's: it shows the first window and goes, having
  // touched neither file.
  const InstanceLock lock(files.ledger);
  if (lock.state() == InstanceLock::State::Taken) {
    RaiseChannel::AskToRaise(files.ledger);
    SayAlreadyRunning();
    return 0;
  }

  ProgramSession session(files);
  const std::unique_ptr<MainWindow> form = session.CreateWindow(NumberFormatOf(QLocale::system()));
  MainWindow& window = *form;
  QObject::connect(&app, &Application::endRequested, &window, &QWidget::close);
  RaiseChannel raise(files.ledger);
  QObject::connect(&raise, &RaiseChannel::raiseRequested, &window, [&window] {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
  });
  if (!app.EndRequested()) {
    window.show();
    // Asked over the window, once it is there to be seen.
    QTimer::singleShot(0, &window, [&window] { window.AskLedgerYear(); });
    app.exec();
  }
  window.hide();
  const std::exception_ptr failure = session.End(window);
  // Signals that came while the files were saved asked for the end already
  // under way; left pending, they would close the failure message unseen.
  app.DiscardEndRequests();
  if (failure) ReportFailure(failure);
  app.ClearEndRequest();
  return 0;
}

}  // namespace nuvrel
