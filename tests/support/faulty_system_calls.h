#pragma once

// A test executable that links nuvrel_faulty_system_calls gets, in place of
// the real system calls of storage/system_calls.h, versions that follow a
// plan set here: each call is one step that can fail, end the process, or
// run an action first. With no plan set they behave as the real ones.

#include <cstddef>
#include <functional>
#include <string>

namespace nuvrel::testing {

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
// Every call that would put a new name into a folder (an open that
// creates, a link, a rename) fails with `error`, as in a read-only folder;
// permission bits alone would not stop a test run as root.
void FailCreates(int error);
// Every open of exactly this path fails with `error`, as for a file the
// user may not read.
void FailOpensOf(std::string path, int error);
// Lifts everything above.
void ClearFaults();

}  // namespace nuvrel::testing
