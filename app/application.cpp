#include "app/application.h"

#include <QDialog>
#include <QPointer>
#include <QSessionManager>

#include "app/signal_watcher.h"
#include "ui/texts/failure_detail.h"
#include "ui/dialogs/failure_message.h"
#include "ui/window/failure_report.h"

namespace nuvrel {
namespace {

// A window that holds the user until it is answered or closed: a modal
// question, or a menu open.
bool HoldsTheUser(const QWidget* widget) {
  return widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup);
}

// Answered as a user who cancels would: its close button, which a message
// box takes as its escape button and any other dialog as its cancel
// answer. A question that will not close is rejected, or hidden.
void Cancel(QWidget* widget) {
  const QPointer<QWidget> alive = widget;
  widget->close();
  if (alive.isNull() || !widget->isVisible()) return;
  if (auto* dialog = qobject_cast<QDialog*>(widget)) {
    dialog->reject();
  } else {
    widget->hide();
  }
}

// Innermost first: a menu over a question, a message over a dialog. Each
// question's own loop ends as it closes and returns once this is done.
void CancelEveryQuestion() {
  QList<QWidget*> cancelled;
  for (;;) {
    QWidget* open = QApplication::activePopupWidget();
    if (open == nullptr) open = QApplication::activeModalWidget();
    if (open == nullptr || cancelled.contains(open)) return;
    cancelled.append(open);
    Cancel(open);
  }
}

}  // namespace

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
  if (m_endRequested && event->type() == QEvent::Show && receiver->isWidgetType() &&
      HoldsTheUser(static_cast<QWidget*>(receiver))) {
    // A question asked after the end was requested (what a cancelled one
    // led to, a failure of the start-up): cancelled once its own loop runs,
    // since closing it while it opens would leave that loop waiting.
    auto* widget = static_cast<QWidget*>(receiver);
    QMetaObject::invokeMethod(widget, [widget] { Cancel(widget); }, Qt::QueuedConnection);
  }
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportFailure(std::current_exception());
    return false;
  }
}

void Application::SpendEndRequest() {
  m_signals->Discard();
  m_endRequested = false;
}

void Application::RequestEnd() {
  m_endRequested = true;
  CancelEveryQuestion();
  emit endRequested();
}

}  // namespace nuvrel
