// One running program per ledger, and never a lock that outlives its process.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <new>
#include <vector>

#include "storage/instance_lock.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

using State = InstanceLock::State;

// Makes InstanceLock objects on paths in a temporary folder and checks the state each reports. A
// lock ends with its object, so the block scopes decide when a holder lets go. Two tests fork,
// because a killed holder and a race need real processes; their children report through a pipe or
// shared memory.
TEST(InstanceLock, SecondHolderOfTheSameLedgerIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  const fs::path ledger = folder / "co2.csv";
  {
    InstanceLock first(ledger);
    EXPECT_EQ(first.state(), State::Held);
    { EXPECT_EQ(InstanceLock(ledger).state(), State::Taken); }
    // The refused lock above is already destroyed here. Had its end removed the first holder's
    // file, this attempt could make a new one and be Held too.
    EXPECT_EQ(InstanceLock(ledger).state(), State::Taken) << "a refused start removes nothing";
    InstanceLock other(folder / "other.csv");
    EXPECT_EQ(other.state(), State::Held) << "another ledger is another lock";
  }
  {
    InstanceLock after(ledger);
    EXPECT_EQ(after.state(), State::Held);
  }
  EXPECT_FALSE(fs::exists(ledger)) << "the lock never makes the ledger";
  EXPECT_TRUE(folder.Names().empty()) << "each holder removed its lock file at its end";
}

TEST(InstanceLock, LockOfAKilledProcessBlocksNothing) {
  TempFolder folder;
  const fs::path ledger = folder / "co2.csv";
  // Made before the fork so that both processes have its ends.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Never destroyed: the child waits in pause until SIGKILL, which runs no destructors, so the
    // lock file stays behind.
    InstanceLock held(ledger);
    const char byte = held.state() == State::Held ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has tried for the lock; without this wait the parent could take it
  // first.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_EQ(InstanceLock(ledger).state(), State::Taken) << "while the other process runs";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(InstanceLock::LockFileFor(ledger))) << "the killed process left its lock file";
  // The file still exists, yet the lock is free: its presence alone must not count as a holder.
  EXPECT_EQ(InstanceLock(ledger).state(), State::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

// Starts and ends racing one another: one ending removes the file while
// another has just opened it, a third makes it anew. Whatever the order,
// never two holders at once, and nothing left once all have ended.
TEST(InstanceLock, ProcessesStartingAndEndingAtOnceNeverHoldItTogether) {
  TempFolder folder;
  const fs::path ledger = folder / "co2.csv";
  struct Shared {
    std::atomic<int> holders{0};
    std::atomic<int> together{0};
    std::atomic<int> held{0};
  };
  // MAP_SHARED lets the forked children count in the same memory; with private pages the parent
  // would see only zeros.
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  auto* shared = new (memory) Shared;
  constexpr int kProcesses = 4;
  constexpr int kRounds = 3000;
  std::vector<pid_t> children;
  for (int k = 0; k < kProcesses; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int round = 0; round < kRounds; ++round) {
        const InstanceLock lock(ledger);
        if (lock.state() != State::Held) continue;
        // fetch_add returns the count before adding: 0 means alone, while 1 means another process
        // is inside, which is recorded in together.
        if (shared->holders.fetch_add(1) != 0) shared->together.fetch_add(1);
        shared->held.fetch_add(1);
        ::sched_yield();
        // Runs before lock is destroyed at the end of the round. Counting down after the release
        // would let the next holder see 1 and record a false overlap.
        shared->holders.fetch_sub(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(shared->together.load(), 0) << "two processes held the ledger at once";
  // If every attempt were refused, together would be 0 as well and prove nothing.
  EXPECT_GT(shared->held.load(), 0);
  EXPECT_TRUE(folder.Names().empty());
  shared->~Shared();
  ::munmap(memory, sizeof(Shared));
}

TEST(InstanceLock, FolderWhereNoLockCanBeMadeDoesNotStopTheProgram) {
  TempFolder folder;
  WriteBytes(folder / "file", "");
  // A regular file where the folder should be: not even root can make a file there.
  EXPECT_EQ(InstanceLock(folder / "file" / "co2.csv").state(), State::Unlockable);
}

TEST(InstanceLock, LockFileLiesBesideTheLedgerUnderItsName) {
  // A bare file name gets no folder part, so the lock file is relative to the working folder just
  // as the ledger is.
  EXPECT_EQ(InstanceLock::LockFileFor("co2.csv"), ".co2.csv.lock");
  EXPECT_EQ(InstanceLock::LockFileFor("/data/nuvrel/co2.csv"), "/data/nuvrel/.co2.csv.lock");
}

}  // namespace
}  // namespace nuvrel::test
