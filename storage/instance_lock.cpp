#include "storage/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace nuvrel {

std::filesystem::path InstanceLock::LockFileFor(const std::filesystem::path& ledger) {
  return ledger.parent_path() / ("." + ledger.filename().string() + ".lock");
}

InstanceLock::InstanceLock(const std::filesystem::path& ledger) {
  m_fd = ::open(LockFileFor(ledger).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (m_fd < 0) return;  // Unlockable: better a program without the lock than none at all
  int result;
  do {
    result = ::flock(m_fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    m_state = State::Held;
    return;
  }
  m_state = errno == EWOULDBLOCK ? State::Taken : State::Unlockable;
  ::close(m_fd);
  m_fd = -1;
}

InstanceLock::~InstanceLock() {
  // Closing the file drops the lock; the empty file stays for the next start.
  if (m_fd >= 0) ::close(m_fd);
}

}  // namespace nuvrel
