#include "app/raise_channel.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nuvrel {

std::filesystem::path RaiseChannel::PipeFor(const std::filesystem::path& ledger) {
  return ledger.parent_path() / ("." + ledger.filename().string() + ".raise");
}

RaiseChannel::RaiseChannel(const std::filesystem::path& ledger, QObject* parent) : QObject(parent) {
  const std::filesystem::path pipe = PipeFor(ledger);
  if (::mkfifo(pipe.c_str(), 0600) != 0 && errno != EEXIST) return;
  // O_NOFOLLOW and the check below: only a pipe is ever listened to.
  m_readEnd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (m_readEnd < 0) return;
  struct stat status {};
  if (::fstat(m_readEnd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    ::close(m_readEnd);
    m_readEnd = -1;
    return;
  }
  m_writeEnd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  m_notifier = new QSocketNotifier(m_readEnd, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    char buffer[64];
    bool asked = false;
    while (::read(m_readEnd, buffer, sizeof buffer) > 0) asked = true;
    if (asked) emit raiseRequested();
  });
}

RaiseChannel::~RaiseChannel() {
  delete m_notifier;
  if (m_writeEnd >= 0) ::close(m_writeEnd);
  if (m_readEnd >= 0) ::close(m_readEnd);
}

bool RaiseChannel::AskToRaise(const std::filesystem::path& ledger) {
  // Non-blocking: with no program reading, opening fails at once (ENXIO)
  // instead of waiting for one.
  const int fd = ::open(PipeFor(ledger).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat status {};
  const bool isPipe = ::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
  const char byte = 1;
  const bool sent = isPipe && ::write(fd, &byte, 1) == 1;
  ::close(fd);
  return sent;
}

}  // namespace nuvrel
