/*
 * Wakes when a connection reaches the ledger's socket, empties the queue and emits one
 * raiseRequested however many came from this user.
 */
#include "app/raise_channel.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace nuvrel {

RaiseChannel::RaiseChannel(const std::filesystem::path& ledger, QObject* parent)
    : QObject(parent), m_listener(ListenForRaise(RaiseAddressFor(ledger))) {
  if (m_listener.fd < 0) return;
  m_notifier = new QSocketNotifier(m_listener.fd, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &RaiseChannel::TakeRequests);
}

RaiseChannel::~RaiseChannel() {
  // The notifier goes first, while the descriptor it watches is still open.
  delete m_notifier;
  StopListening(m_listener);
}

void RaiseChannel::TakeRequests() {
  bool asked = false;
  // The listener is non-blocking, so accept4 fails on an empty queue and ends the loop.
  for (int connection; (connection = ::accept4(m_listener.fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    asked = PeerIsUs(connection) || asked;
    ::close(connection);
  }
  if (asked) emit raiseRequested();
}

bool RaiseChannel::AskToRaise(const std::filesystem::path& ledger) {
  return ConnectForRaise(RaiseAddressFor(ledger));
}

}  // namespace nuvrel
