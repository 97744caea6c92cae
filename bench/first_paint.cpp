// Start-up to the first painted window, as a whole process: run under an X
// server and time it from outside. Built twice: with NUVREL_BARE_WINDOW a
// plain Qt window of the same size, otherwise the real main window over the
// files in the working directory. Both end as soon as the window has been
// painted once.

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>
#include <QWidget>

#ifndef NUVREL_BARE_WINDOW
#include "app/application.h"
#include "app/program_session.h"
#include "app/startup.h"
#include "ui/main_window.h"
#endif

namespace {

// Quits once the watched window has been painted, after the paint has been
// handed to the window system.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_seen = false;
};

}  // namespace

int main(int argc, char** argv) {
#ifdef NUVREL_BARE_WINDOW
  QApplication app(argc, argv);
  QWidget window;
  // The program's window with its menu bar, as the IPA fonts draw it.
  window.resize(782, 654);
#else
  nuvrel::PrepareApplication();
  nuvrel::Application app(argc, argv);
  nuvrel::SetUpApplication(app);
  nuvrel::ProgramSession session;
  nuvrel::MainWindow window(session.Session(), session.Start(), nuvrel::NumberFormatOf(QLocale::system()));
#endif
  FirstPaint watcher;
  window.installEventFilter(&watcher);
  window.show();
  return app.exec();
}
