#include "storage/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace nuvrel {
namespace {

struct Faults {
  long step = 0;  // steps taken since the plan was set
  long failAt = 0;
  int error = 0;
  bool killAtStep = false;
  std::size_t writeSize = 0;
  long writeBudget = -1;
  bool killAtBudget = false;
};

Faults g_faults;

// Counts the step; false (with errno set) when the plan says it fails.
bool StepGoesAhead() {
  ++g_faults.step;
  if (g_faults.failAt <= 0 || g_faults.step != g_faults.failAt) return true;
  if (g_faults.killAtStep) std::raise(SIGKILL);
  errno = g_faults.error;
  return false;
}

}  // namespace

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
  if (!StepGoesAhead()) return -1;
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int Fstat(int fd, struct stat* status) { return StepGoesAhead() ? ::fstat(fd, status) : -1; }

int Stat(const char* path, struct stat* status) { return StepGoesAhead() ? ::stat(path, status) : -1; }

ssize_t Read(int fd, void* buffer, std::size_t size) { return StepGoesAhead() ? ::read(fd, buffer, size) : -1; }

ssize_t Write(int fd, const void* data, std::size_t size) {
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
  return written;
}

int Fchmod(int fd, mode_t mode) { return StepGoesAhead() ? ::fchmod(fd, mode) : -1; }

int Fsync(int fd) { return StepGoesAhead() ? ::fsync(fd) : -1; }

int Link(const char* from, const char* to) {
  return StepGoesAhead() ? ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW) : -1;
}

int Rename(const char* from, const char* to) { return StepGoesAhead() ? ::rename(from, to) : -1; }

}  // namespace sys

namespace testing {

void FailStep(long step, int error) {
  g_faults.step = 0;
  g_faults.failAt = step;
  g_faults.error = error;
  g_faults.killAtStep = false;
}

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

void ClearFaults() { g_faults = Faults(); }

}  // namespace testing
}  // namespace nuvrel
