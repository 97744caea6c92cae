#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace nuvrel {

// The system calls by which the two files are read and saved. Each call is
// one step that a test can make fail, or end the process at, so that every
// way a save can break is tried.
namespace sys {
int Open(const char* path, int flags, mode_t mode = 0);
int Fstat(int fd, struct stat* status);
int Stat(const char* path, struct stat* status);
ssize_t Read(int fd, void* buffer, std::size_t size);
ssize_t Write(int fd, const void* data, std::size_t size);
int Fchmod(int fd, mode_t mode);
int Fsync(int fd);
// linkat() following a /proc/self/fd link; never replaces an existing name.
int Link(const char* from, const char* to);
int Rename(const char* from, const char* to);
}  // namespace sys

// Let tests break the steps above.
namespace testing {
// The `step`-th call from now (1 for the next one) fails with `error`;
// 0 or less: none fails. Counting starts again at every call of this.
void FailStep(long step, int error);
// The same, but the process dies there with SIGKILL, as by a crash.
void KillAtStep(long step);
// The same, but the step runs `action` first and then goes ahead.
void RunAtStep(long step, std::function<void()> action);
// The steps taken since the last FailStep, KillAtStep or RunAtStep.
long StepsTaken();
// How often each kind of step ran since the last ClearFaults.
struct CallCounts {
  long opens = 0;
  long reads = 0;
  long bytesRead = 0;
  long writes = 0;
  long bytesWritten = 0;
  long syncs = 0;
  long links = 0;
  long renames = 0;
};
CallCounts Counts();
// Each write hands the system at most this many bytes (0: no limit), so
// that a save takes many write steps.
void LimitWriteSize(std::size_t bytes);
// How many more bytes writes may take (negative: no limit); past that,
// every write fails with ENOSPC as on a full disk, or the process is killed
// with SIGKILL. The limit counts across saves.
void FailWritesAfter(long bytes);
void KillWritesAfter(long bytes);
// Lifts everything above.
void ClearFaults();
}  // namespace testing

}  // namespace nuvrel
