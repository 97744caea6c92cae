// Every test of the saves runs on the fault-injecting system calls; these
// cases make sure those are the ones linked, that each call is a step the
// plan can fail (a call that slipped past the plan would leave a way of
// breaking a save untried), and that without a plan each does what the real
// call does.

#include "storage/system_calls.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

// One call of each kind on a file "f" (holding "abc", open as `fd`) and a
// folder "d" in `folder`: -1 when it fails, else what the real call gives
// there.
struct CallCase {
  const char* name;
  std::function<long(const TempFolder& folder, int fd)> call;
  long expected;
  friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

const CallCase kCalls[] = {
    {"Open",
     [](const TempFolder& folder, int) {
       const int fd = sys::Open((folder / "g").c_str(), O_CREAT | O_WRONLY, 0600);
       if (fd >= 0) ::close(fd);
       return fd < 0 ? -1L : 1L;
     },
     1},
    {"Fstat",
     [](const TempFolder&, int fd) {
       struct stat status {};
       return long{sys::Fstat(fd, &status)};
     },
     0},
    {"Stat",
     [](const TempFolder& folder, int) {
       struct stat status {};
       return long{sys::Stat((folder / "f").c_str(), &status)};
     },
     0},
    {"Read",
     [](const TempFolder&, int fd) {
       char buffer[8];
       return long{sys::Read(fd, buffer, sizeof buffer)};
     },
     3},
    {"Write", [](const TempFolder&, int fd) { return long{sys::Write(fd, "xy", 2)}; }, 2},
    {"Fchmod", [](const TempFolder&, int fd) { return long{sys::Fchmod(fd, 0600)}; }, 0},
    {"Fsync", [](const TempFolder&, int fd) { return long{sys::Fsync(fd)}; }, 0},
    {"Link",
     [](const TempFolder& folder, int) { return long{sys::Link((folder / "f").c_str(), (folder / "h").c_str())}; },
     0},
    {"Rename",
     [](const TempFolder& folder, int) {
       return long{sys::Rename((folder / "f").c_str(), (folder / "d" / "f").c_str())};
     },
     0},
    {"Unlink", [](const TempFolder& folder, int) { return long{sys::Unlink((folder / "f").c_str())}; }, 0},
};

class SystemCalls : public ::testing::TestWithParam<CallCase> {
 protected:
  void SetUp() override {
    WriteBytes(m_folder / "f", "abc");
    std::filesystem::create_directory(m_folder / "d");
    m_fd = ::open((m_folder / "f").c_str(), O_RDWR);
    ASSERT_GE(m_fd, 0);
  }
  void TearDown() override { ::close(m_fd); }

  TempFolder m_folder;
  int m_fd = -1;
};

TEST_P(SystemCalls, FailWhereThePlanSays) {
  const CallCase& c = GetParam();
  nuvrel::testing::FailStep(1, EDQUOT);
  errno = 0;
  EXPECT_EQ(c.call(m_folder, m_fd), -1);
  EXPECT_EQ(errno, EDQUOT);
  EXPECT_EQ(nuvrel::testing::StepsTaken(), 1);
  EXPECT_EQ(ReadBytes(m_folder / "f"), "abc") << "a failed step does nothing";
  EXPECT_EQ(NamesIn(m_folder.path()), (std::vector<std::string>{"d", "f"}));
}

TEST_P(SystemCalls, WithoutAPlanDoWhatTheRealCallsDo) {
  const CallCase& c = GetParam();
  nuvrel::testing::ClearFaults();
  EXPECT_EQ(c.call(m_folder, m_fd), c.expected);
  EXPECT_EQ(nuvrel::testing::StepsTaken(), 1) << "every call is a step";
}

INSTANTIATE_TEST_SUITE_P(Each, SystemCalls, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nuvrel::test
