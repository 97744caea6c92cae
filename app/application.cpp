#include "app/application.h"

#include <QSessionManager>

#include "app/signal_watcher.h"
#include "ui/failure_detail.h"
#include "ui/failure_message.h"
#include "ui/failure_report.h"

namespace nuvrel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  SetFailureSink([](std::exception_ptr failure) { ShowFailureMessage(FailureDetail(failure)); });
  m_signals = new SignalWatcher(this);
  connect(m_signals, &SignalWatcher::signalled, this, &Application::RequestEnd);
  // The session is ending: save as a close of the window would.
  connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { RequestEnd(); });
}

Application::~Application() { SetFailureSink({}); }

Application* Application::instance() { return static_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportFailure(std::current_exception());
    return false;
  }
}

void Application::DiscardEndRequests() { m_signals->Discard(); }

void Application::RequestEnd() {
  m_endRequested = true;
  // An open failure message would hold the program until answered.
  CloseFailureMessage();
  emit endRequested();
}

}  // namespace nuvrel
