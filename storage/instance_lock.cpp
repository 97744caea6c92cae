#include "storage/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nuvrel {
namespace {

constexpr int kRounds = 64;

int LockWithoutWaiting(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result;
}

// The name still names the file that was locked: a program ending at the
// same moment may have removed it after this one opened it, and a lock on a
// file that has no name any more keeps out nobody who comes after.
bool StillNamed(int fd, const std::filesystem::path& file) {
  struct stat locked {};
  struct stat named {};
  return ::fstat(fd, &locked) == 0 && ::lstat(file.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
         locked.st_ino == named.st_ino;
}

}  // namespace

std::filesystem::path InstanceLock::LockFileFor(const std::filesystem::path& ledger) {
  return ledger.parent_path() / ("." + ledger.filename().string() + ".lock");
}

InstanceLock::InstanceLock(const std::filesystem::path& ledger) {
  // Absolute: the file is removed at the end, wherever the program is then.
  std::error_code error;
  m_file = std::filesystem::absolute(LockFileFor(ledger), error);
  if (error) m_file = LockFileFor(ledger);
  // Each round is lost only to a program that ended meanwhile; a file
  // system whose files never keep their identity must not hold the start.
  for (int round = 0; round < kRounds; ++round) {
    m_fd = ::open(m_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (m_fd < 0) return;  // Unlockable: better a program without the lock than none at all
    if (LockWithoutWaiting(m_fd) != 0) {
      m_state = errno == EWOULDBLOCK ? State::Taken : State::Unlockable;
      ::close(m_fd);
      m_fd = -1;
      return;
    }
    if (StillNamed(m_fd, m_file)) {
      m_state = State::Held;
      return;
    }
    ::close(m_fd);
    m_fd = -1;
  }
}

InstanceLock::~InstanceLock() {
  if (m_fd < 0) return;
  // Removed while still locked, so that nobody can lock the name in between
  // and lose it; a start that opened the file meanwhile finds it nameless
  // and makes a new one. Closing the file drops the lock.
  ::unlink(m_file.c_str());
  ::close(m_fd);
}

}  // namespace nuvrel
