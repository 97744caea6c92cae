// The channel over which a second start asks the running program to show
// itself: found by both over one ledger, nothing of it in the ledger's
// folder, nothing left of it anywhere once the program has ended, and
// nothing that reaches it can do more than raise the window.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "app/raise_channel.h"
#include "app/raise_socket.h"
#include "tests/support/environment.h"
#include "tests/support/test_files.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

// The socket files in our folder under a runtime folder.
std::vector<std::string> SocketsIn(const fs::path& runtime) {
  std::vector<std::string> sockets;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(runtime / "nuvrel", error)) {
    if (entry.is_socket()) sockets.push_back(entry.path().filename().string());
  }
  return sockets;
}

// Until the program has taken the connection and closed it: its side hung
// up, having read nothing, or dropped what was written.
void WaitUntilHungUp(int fd) {
  for (;;) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN)) return;
    ASSERT_LT(n, 1) << "the program wrote back";
    QCoreApplication::processEvents();
    pollfd wait{fd, POLLIN, 0};
    ::poll(&wait, 1, 10);
  }
}

TEST(RaiseChannel, NobodyListeningIsNoRequest) {
  test::TempFolder folder;
  EXPECT_FALSE(RaiseChannel::AskToRaise(folder / "co2.csv"));
  {
    RaiseChannel listening(folder / "co2.csv");
    EXPECT_TRUE(RaiseChannel::AskToRaise(folder / "co2.csv"));
    EXPECT_FALSE(RaiseChannel::AskToRaise(folder / "other.csv")) << "another ledger is another channel";
  }
  EXPECT_FALSE(RaiseChannel::AskToRaise(folder / "co2.csv")) << "nobody listens after the end";
  EXPECT_TRUE(folder.Names().empty()) << "nothing of the channel lies beside the ledger";
}

// Where the socket can be: a file in a folder of our own under the runtime
// folder, else a name that leaves nothing on disk. Either way a second
// start finds the first, and nothing is left once it has ended.
TEST(RaiseChannel, ListensWhereTheRuntimeFolderAllowsAndLeavesNothingBehind) {
  struct Case {
    const char* name;
    // Sets up `root` and answers $XDG_RUNTIME_DIR (nullopt: unset).
    std::function<std::optional<std::string>(const fs::path& root)> runtime;
    bool socketFile;
  };
  const Case cases[] = {
      {"a runtime folder",
       [](const fs::path& root) {
         fs::create_directory(root / "run");
         return (root / "run").string();
       },
       true},
      {"no runtime folder", [](const fs::path&) { return std::nullopt; }, false},
      {"a runtime folder that is no absolute path", [](const fs::path&) { return std::string("run"); }, false},
      {"a runtime folder that is not there", [](const fs::path& root) { return (root / "gone").string(); }, false},
      {"a path too long for a socket",
       [](const fs::path& root) {
         const fs::path deep = root / std::string(100, 'x');
         fs::create_directory(deep);
         return deep.string();
       },
       false},
      {"our folder open to others",
       [](const fs::path& root) {
         fs::create_directories(root / "run" / "nuvrel");
         ::chmod((root / "run" / "nuvrel").c_str(), 0755);
         return (root / "run").string();
       },
       false},
      {"our folder's name taken by a file",
       [](const fs::path& root) {
         fs::create_directory(root / "run");
         test::WriteBytes(root / "run" / "nuvrel", "mine");
         return (root / "run").string();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder root;
    test::TempFolder ledgerFolder;
    const fs::path ledger = ledgerFolder / "co2.csv";
    const std::optional<std::string> runtime = c.runtime(root.path());
    const std::vector<std::string> before = test::NamesIn(root.path());
    const fs::path ours = root / "run" / "nuvrel";
    const std::optional<unsigned> oursMode =
        fs::is_directory(ours) ? std::optional<unsigned>(test::PermissionBits(ours)) : std::nullopt;
    test::ScopedEnvironment environment("XDG_RUNTIME_DIR", runtime ? runtime->c_str() : nullptr);
    const fs::path runtimeFolder = runtime ? fs::path(*runtime) : root / "unset";
    {
      RaiseChannel listening(ledger);
      QSignalSpy raised(&listening, &RaiseChannel::raiseRequested);
      EXPECT_TRUE(RaiseChannel::AskToRaise(ledger));
      EXPECT_TRUE(raised.wait());
      EXPECT_EQ(SocketsIn(runtimeFolder).size(), c.socketFile ? 1u : 0u);
      EXPECT_TRUE(!c.socketFile || test::PermissionBits(runtimeFolder / "nuvrel") == 0700u) << "our folder is private";
    }
    EXPECT_FALSE(RaiseChannel::AskToRaise(ledger));
    EXPECT_TRUE(SocketsIn(runtimeFolder).empty()) << "the socket went with the program";
    EXPECT_TRUE(ledgerFolder.Names().empty());
    if (c.socketFile) continue;
    EXPECT_EQ(test::NamesIn(root.path()), before) << "a folder it may not use is left as it was";
    EXPECT_EQ(oursMode ? std::optional<unsigned>(test::PermissionBits(ours)) : std::nullopt, oursMode)
        << "nor made private behind its owner's back";
  }
}

// A socket left by a program that was killed does not stop the next one.
TEST(RaiseChannel, ASocketLeftByAKilledProgramIsReplaced) {
  test::TempFolder root;
  test::TempFolder ledgerFolder;
  const fs::path ledger = ledgerFolder / "co2.csv";
  test::ScopedEnvironment environment("XDG_RUNTIME_DIR", root.path().c_str());
  {
    const RaiseListener killed = ListenForRaise(RaiseAddressFor(ledger));
    ASSERT_FALSE(killed.file.empty());
    ::close(killed.fd);  // as a kill leaves it: the file stays, nobody listens
  }
  ASSERT_EQ(SocketsIn(root.path()).size(), 1u);
  RaiseChannel listening(ledger);
  QSignalSpy raised(&listening, &RaiseChannel::raiseRequested);
  EXPECT_TRUE(RaiseChannel::AskToRaise(ledger));
  EXPECT_TRUE(raised.wait());
}

// Whatever a connection writes is never read: it raises the window, and the
// channel goes on listening.
TEST(RaiseChannel, WhatAConnectionWritesDoesNoMoreThanRaise) {
  const struct {
    const char* name;
    const char* runtime;  // "": a runtime folder of the test's own
  } cases[] = {{"a socket file", ""}, {"the abstract name", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder root;
    test::TempFolder ledgerFolder;
    const fs::path ledger = ledgerFolder / "co2.csv";
    test::ScopedEnvironment environment("XDG_RUNTIME_DIR", c.runtime == nullptr ? nullptr : root.path().c_str());
    RaiseChannel listening(ledger);
    QSignalSpy raised(&listening, &RaiseChannel::raiseRequested);
    const std::string garbage = std::string("quit\n\0rm -rf ~\n", 15) + std::string(256 * 1024, '\xff');
    const int fd = ConnectToRaise(RaiseAddressFor(ledger));
    ASSERT_GE(fd, 0);
    ::send(fd, garbage.data(), garbage.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    WaitUntilHungUp(fd);
    ::close(fd);
    EXPECT_EQ(raised.count(), 1);
    // One that connects and never hangs up holds nothing either.
    const int silent = ConnectToRaise(RaiseAddressFor(ledger));
    ASSERT_GE(silent, 0);
    WaitUntilHungUp(silent);
    ::close(silent);
    EXPECT_EQ(raised.count(), 2);
    EXPECT_TRUE(ledgerFolder.Names().empty());
  }
}

// Another user on the machine can reach the abstract name, but is not heard.
TEST(RaiseChannel, AnotherUserIsNotHeard) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can connect as another user";
  test::TempFolder ledgerFolder;
  const fs::path ledger = ledgerFolder / "co2.csv";
  test::ScopedEnvironment environment("XDG_RUNTIME_DIR", nullptr);
  RaiseChannel listening(ledger);
  QSignalSpy raised(&listening, &RaiseChannel::raiseRequested);
  const RaiseAddress address = RaiseAddressFor(ledger);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only calls that are safe after a fork of a threaded process.
    if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    const int fd = ConnectToRaise(address);
    if (fd < 0) ::_exit(3);
    pollfd wait{fd, POLLIN, -1};
    ::poll(&wait, 1, -1);  // until the program hangs up
    ::_exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) QTest::qWait(10);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the stranger could not connect";
  EXPECT_EQ(raised.count(), 0);
  EXPECT_TRUE(RaiseChannel::AskToRaise(ledger));
  EXPECT_TRUE(raised.wait()) << "the user's own start still is";
}

}  // namespace
}  // namespace nuvrel
