#pragma once

#include <QObject>

#include <filesystem>

class QSocketNotifier;

namespace nuvrel {

// How a second start asks the running program to come to the front: a
// named pipe beside the ledger (".NAME.raise") that the running program
// reads. A byte written there means "show yourself"; nothing else is read
// from it, so a stranger who writes there can do no more than that.
class RaiseChannel : public QObject {
  Q_OBJECT

 public:
  static std::filesystem::path PipeFor(const std::filesystem::path& ledger);

  // Listens for requests; without a pipe (a folder that cannot hold one)
  // there are simply none.
  explicit RaiseChannel(const std::filesystem::path& ledger, QObject* parent = nullptr);
  ~RaiseChannel() override;

  // The second start's side: true when a running program was listening.
  static bool AskToRaise(const std::filesystem::path& ledger);

 signals:
  void raiseRequested();

 private:
  int m_readEnd = -1;
  // Held open so that the pipe never reads as closed between writers, which
  // would wake the notifier without end.
  int m_writeEnd = -1;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace nuvrel
