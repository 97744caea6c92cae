// The system calls of storage/system_calls.h with a fault plan in front of
// each: the tests link this in place of the real ones.

#include "tests/support/faulty_system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

#include "storage/system_calls.h"

namespace nuvrel {
namespace {

struct Faults {
  long step = 0;  // steps taken since the plan was set
  long failAt = 0;
  int error = 0;
  bool killAtStep = false;
  std::function<void()> action;  // run at failAt instead of failing
  testing::CallCounts counts;
  std::size_t writeSize = 0;
  long writeBudget = -1;
  bool killAtBudget = false;
  int createError = 0;
  std::string unreadable;
  int unreadableError = 0;
};

Faults g_faults;

// Counts the step; false (with errno set) when the plan says it fails.
bool StepGoesAhead() {
  ++g_faults.step;
  if (g_faults.failAt <= 0 || g_faults.step != g_faults.failAt) return true;
  if (g_faults.killAtStep) std::raise(SIGKILL);
  if (g_faults.action) {
    g_faults.action();
    return true;
  }
  errno = g_faults.error;
  return false;
}

}  // namespace

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
  ++g_faults.counts.opens;
  if (!StepGoesAhead()) return -1;
  const bool creates = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
  if (creates && g_faults.createError != 0) {
    errno = g_faults.createError;
    return -1;
  }
  if (g_faults.unreadableError != 0 && g_faults.unreadable == path) {
    errno = g_faults.unreadableError;
    return -1;
  }
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int Fstat(int fd, struct stat* status) { return StepGoesAhead() ? ::fstat(fd, status) : -1; }

int Stat(const char* path, struct stat* status) { return StepGoesAhead() ? ::stat(path, status) : -1; }

ssize_t Read(int fd, void* buffer, std::size_t size) {
  ++g_faults.counts.reads;
  if (!StepGoesAhead()) return -1;
  const ssize_t got = ::read(fd, buffer, size);
  if (got > 0) g_faults.counts.bytesRead += got;
  return got;
}

ssize_t Write(int fd, const void* data, std::size_t size) {
  ++g_faults.counts.writes;
  if (!StepGoesAhead()) return -1;
  if (g_faults.writeSize > 0) size = std::min(size, g_faults.writeSize);
  if (g_faults.writeBudget >= 0) {
    if (g_faults.writeBudget == 0) {
      if (g_faults.killAtBudget) std::raise(SIGKILL);
      errno = ENOSPC;
      return -1;
    }
    size = std::min(size, static_cast<std::size_t>(g_faults.writeBudget));
  }
  const ssize_t written = ::write(fd, data, size);
  if (written > 0 && g_faults.writeBudget >= 0) g_faults.writeBudget -= written;
  if (written > 0) g_faults.counts.bytesWritten += written;
  return written;
}

int Fchmod(int fd, mode_t mode) { return StepGoesAhead() ? ::fchmod(fd, mode) : -1; }

int Fsync(int fd) {
  ++g_faults.counts.syncs;
  return StepGoesAhead() ? ::fsync(fd) : -1;
}

int Link(const char* from, const char* to) {
  ++g_faults.counts.links;
  if (!StepGoesAhead()) return -1;
  if (g_faults.createError != 0) {
    errno = g_faults.createError;
    return -1;
  }
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

int Rename(const char* from, const char* to) {
  ++g_faults.counts.renames;
  if (!StepGoesAhead()) return -1;
  if (g_faults.createError != 0) {
    errno = g_faults.createError;
    return -1;
  }
  return ::rename(from, to);
}

int Unlink(const char* path) { return StepGoesAhead() ? ::unlink(path) : -1; }

}  // namespace sys

namespace testing {

void FailStep(long step, int error) {
  g_faults.step = 0;
  g_faults.failAt = step;
  g_faults.error = error;
  g_faults.killAtStep = false;
  g_faults.action = nullptr;
}

void RunAtStep(long step, std::function<void()> action) {
  FailStep(step, 0);
  g_faults.action = std::move(action);
}

CallCounts Counts() { return g_faults.counts; }

void KillAtStep(long step) {
  FailStep(step, 0);
  g_faults.killAtStep = true;
}

long StepsTaken() { return g_faults.step; }

void LimitWriteSize(std::size_t bytes) { g_faults.writeSize = bytes; }

void FailWritesAfter(long bytes) {
  g_faults.writeBudget = bytes;
  g_faults.killAtBudget = false;
}

void KillWritesAfter(long bytes) {
  g_faults.writeBudget = bytes;
  g_faults.killAtBudget = true;
}

void FailCreates(int error) { g_faults.createError = error; }

void FailOpensOf(std::string path, int error) {
  g_faults.unreadable = std::move(path);
  g_faults.unreadableError = error;
}

void ClearFaults() { g_faults = Faults(); }

}  // namespace testing
}  // namespace nuvrel
