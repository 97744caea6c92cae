#pragma once

#include <QApplication>

namespace nuvrel {

class SignalWatcher;

// The application object. It installs the one failure message as the sink
// of every failure, and notify() is the last net for a failure that leaves
// an event handler.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  static Application* instance();

  bool notify(QObject* receiver, QEvent* event) override;

  // SIGTERM, SIGINT, SIGHUP and the end of the desktop session ask the
  // program to end as if the user had closed the window.
  bool EndRequested() const { return m_endRequested; }
  // A request ends one run of the window and is spent with it.
  void ClearEndRequest() { m_endRequested = false; }
  // Drops the signals not yet handled: once shut-down has saved the files,
  // those that came meanwhile have nothing left to ask for.
  void DiscardEndRequests();

 signals:
  void endRequested();

 private:
  void RequestEnd();

  SignalWatcher* m_signals = nullptr;
  bool m_endRequested = false;
};

}  // namespace nuvrel
