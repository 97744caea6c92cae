// One running program per ledger, and never a lock that outlives its process.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "storage/instance_lock.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

using State = InstanceLock::State;

TEST(InstanceLock, SecondHolderOfTheSameLedgerIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  const fs::path ledger = folder / "co2.csv";
  {
    InstanceLock first(ledger);
    EXPECT_EQ(first.state(), State::Held);
    InstanceLock second(ledger);
    EXPECT_EQ(second.state(), State::Taken);
    InstanceLock other(folder / "other.csv");
    EXPECT_EQ(other.state(), State::Held) << "another ledger is another lock";
  }
  InstanceLock after(ledger);
  EXPECT_EQ(after.state(), State::Held);
  EXPECT_FALSE(fs::exists(ledger)) << "the lock never makes the ledger";
}

TEST(InstanceLock, LockOfAKilledProcessBlocksNothing) {
  TempFolder folder;
  const fs::path ledger = folder / "co2.csv";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held(ledger);
    const char byte = held.state() == State::Held ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_EQ(InstanceLock(ledger).state(), State::Taken) << "while the other process runs";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(InstanceLock::LockFileFor(ledger))) << "the killed process left its lock file";
  EXPECT_EQ(InstanceLock(ledger).state(), State::Held);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(InstanceLock, FolderWhereNoLockCanBeMadeDoesNotStopTheProgram) {
  TempFolder folder;
  WriteBytes(folder / "file", "");
  // A regular file where the folder should be: not even root can make a file there.
  EXPECT_EQ(InstanceLock(folder / "file" / "co2.csv").state(), State::Unlockable);
}

TEST(InstanceLock, LockFileLiesBesideTheLedgerUnderItsName) {
  EXPECT_EQ(InstanceLock::LockFileFor("co2.csv"), ".co2.csv.lock");
  EXPECT_EQ(InstanceLock::LockFileFor("/data/nuvrel/co2.csv"), "/data/nuvrel/.co2.csv.lock");
}

}  // namespace
}  // namespace nuvrel::test
