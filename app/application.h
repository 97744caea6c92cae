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
  // program to end as if the user had closed the window. Nobody is there to
  // answer a question any more: each one open is answered as cancelled (a
  // menu open is closed), and so is each one that opens until the request
  // is spent; then endRequested is emitted.
  bool EndRequested() const { return m_endRequested; }
  // The run the request ended has wound down: the signals that came
  // meanwhile asked for the end already under way and are dropped, and the
  // request is spent, so that a message shown after it waits to be read.
  void SpendEndRequest();

 signals:
  void endRequested();

 private:
  void RequestEnd();

  SignalWatcher* m_signals = nullptr;
  bool m_endRequested = false;
};

}  // namespace nuvrel
