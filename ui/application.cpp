#include "ui/application.h"

#include <QSessionManager>

#include "ui/failure_message.h"
#include "ui/signal_watcher.h"

namespace nuvrel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  m_signals = new SignalWatcher(this);
  connect(m_signals, &SignalWatcher::signalled, this, &Application::RequestEnd);
  // The session is ending: save as a close of the window would.
  connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { RequestEnd(); });
}

Application::~Application() = default;

Application* Application::instance() { return static_cast<Application*>(QCoreApplication::instance()); }

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportFailure();
    return false;
  }
}

void Application::SetFailureHandler(std::function<void()> handler) { m_failureHandler = std::move(handler); }

void Application::ReportFailure() {
  if (m_failureHandler) {
    m_failureHandler();
  } else {
    ShowFailureMessage();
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
