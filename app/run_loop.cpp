#include "app/run_loop.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "app/application.h"
#include "app/program_session.h"
#include "app/raise_channel.h"
#include "storage/instance_lock.h"
#include "ui/window/failure_report.h"
#include "ui/window/main_window.h"
#include "ui/window/program_files.h"

namespace nuvrel {
namespace {

// A second program over the same ledger would save its own year at the end
// over the first one's: it shows the first window and goes, having touched
// neither file. Asked to end meanwhile, it goes at once: the message is a
// question like any other.
void SayAlreadyRunning() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Nuvrel"), QStringLiteral("Nuvrel は既に起動しています。"),
                  QMessageBox::NoButton);
  box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
  box.exec();
}

// What waits until the main window has been painted: the program's icon
// for all its windows (finding the icon theme and reading its pictures) and
// the band's advice (reading the measures) are no part of the first paint.
class AfterFirstPaint : public QObject {
 public:
  explicit AfterFirstPaint(MainWindow& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(ProgramIcon());
        m_window.StartAdvice();
        deleteLater();
      });
    }
    return false;
  }

 private:
  MainWindow& m_window;
};

// The window's run; answers the failure of its saves.
std::exception_ptr RunWindow(Application& app, const SessionFiles& files) {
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
    new AfterFirstPaint(window);
    window.show();
    // Asked over the window, once it is there to be seen.
    QTimer::singleShot(0, &window, [&window] { window.AskLedgerYear(); });
    app.exec();
  }
  window.hide();
  return session.End(window);
}

}  // namespace

int RunProgram(Application& app, SessionFiles files) {
  const InstanceLock lock(files.ledger);
  std::exception_ptr failure;
  if (lock.state() == InstanceLock::State::Taken) {
    RaiseChannel::AskToRaise(files.ledger);
    SayAlreadyRunning();
  } else {
    failure = RunWindow(app, files);
  }
  // Signals that came while the files were saved asked for the end already
  // under way; left pending, they would close the failure message unseen.
  app.SpendEndRequest();
  if (failure) ReportFailure(failure);
  return 0;
}

}  // namespace nuvrel
