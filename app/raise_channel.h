#pragma once

#include <QObject>

#include <filesystem>

#include "app/raise_socket.h"

class QSocketNotifier;

namespace nuvrel {

// How a second start asks the running program to come to the front, over
// the ledger's raise socket (RaiseAddress). A connection means "show
// yourself"; nothing is ever read from it, and one from another user is
// dropped unheard, so whoever connects can do no more than that.
class RaiseChannel : public QObject {
  Q_OBJECT

 public:
  // Listens for requests; where no socket can be had there are simply none.
  explicit RaiseChannel(const std::filesystem::path& ledger, QObject* parent = nullptr);
  // Stops listening and removes the socket file.
  ~RaiseChannel() override;

  // The second start's side: true when a running program was listening.
  static bool AskToRaise(const std::filesystem::path& ledger);

 signals:
  void raiseRequested();

 private:
  void TakeRequests();

  RaiseListener m_listener;
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace nuvrel
