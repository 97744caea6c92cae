#pragma once

#include <QObject>

class QSocketNotifier;

namespace nuvrel {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread: the
// handler only writes a byte to a pipe, which a socket notifier reads. From
// its construction on, none of them ends the process by itself: not while
// the files are saved, and not while the program winds down after that.
class SignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SignalWatcher(QObject* parent = nullptr);
  ~SignalWatcher() override;

  // Drops the signals that came and were not yet handled.
  void Discard();

 signals:
  void signalled();

 private:
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace nuvrel
