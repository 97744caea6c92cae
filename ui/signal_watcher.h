#pragma once

#include <QObject>

class QSocketNotifier;

namespace nuvrel {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the GUI thread: the
// handler only writes a byte to a pipe, which a socket notifier reads.
class SignalWatcher : public QObject {
  Q_OBJECT

 public:
  explicit SignalWatcher(QObject* parent = nullptr);
  ~SignalWatcher() override;

 signals:
  void signalled();

 private:
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace nuvrel
