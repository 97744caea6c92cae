// A second start over a ledger that a running program holds.

#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

#include <csignal>

#include "app/application.h"
#include "app/raise_channel.h"
#include "app/run_loop.h"
#include "storage/instance_lock.h"
#include "tests/support/test_files.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

class SecondStart : public WindowTest {};

TEST_F(SecondStart, SaysSoAsksTheFirstToShowItselfAndTouchesNoFile) {
  WriteLedger(FreshLedgerLines());
  WriteSettings("[Setup]\r\nE=0.5\r\n");
  const std::string ledgerBefore = test::ReadBytes(LedgerPath());
  // Must be taken before RunProgram, whose own attempt then finds the ledger held, although both
  // are in one process.
  const InstanceLock first(LedgerPath());  // as the running program holds it
  ASSERT_EQ(first.state(), InstanceLock::State::Held);
  RaiseChannel firstWindow(LedgerPath());
  QSignalSpy raised(&firstWindow, &RaiseChannel::raiseRequested);

  QString shown;
  // Set before RunProgram because the message blocks inside it: the timer fires in the message's
  // own event loop. Were no message up after 100 ms, shown would stay empty and the comparison
  // below would fail.
  QTimer::singleShot(100, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  EXPECT_EQ(RunProgram(*Application::instance(), {SettingsPath(), LedgerPath()}), 0);
  EXPECT_EQ(shown, "Nuvrel は既に起動しています。");
  // The request may have arrived while the message was open, so the count is looked at first;
  // wait() only notices a signal that comes after it is called.
  EXPECT_TRUE(raised.count() > 0 || raised.wait(1000));
  EXPECT_EQ(test::ReadBytes(LedgerPath()), ledgerBefore);
  EXPECT_EQ(ReadSettings(), "[Setup]\r\nE=0.5\r\n");
  EXPECT_EQ(m_messages, 0);
}

// A log-out must not wait for somebody to read the message: the second start
// ends on the signal, its message closed, and still touches no file.
TEST_F(SecondStart, EndsWhenAskedToWhileItsMessageIsOpen) {
  const struct {
    const char* name;
    int signal;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  WriteLedger(FreshLedgerLines());
  WriteSettings("[Setup]\r\nE=0.5\r\n");
  const InstanceLock first(LedgerPath());  // as the running program holds it
  // Listed once the lock is held, so anything the lock itself puts in the folder is in both lists.
  const std::vector<std::string> namesBefore = test::NamesIn(m_dir);
  const std::string ledgerBefore = test::ReadBytes(LedgerPath());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    // Polls so that the signal is raised only once the expected message is up, and stops first so
    // that it is raised once. The default action of these signals would end the test process, so
    // the raise relies on the program handling them by then.
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->text() != QStringLiteral("Nuvrel は既に起動しています。")) return;
      poll.stop();
      shown = true;
      std::raise(c.signal);
    });
    poll.start();
    EXPECT_EQ(RunProgram(*Application::instance(), {SettingsPath(), LedgerPath()}), 0);
    EXPECT_TRUE(shown) << "the message never opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The next case runs on the same Application object, so a request left standing would carry
    // over into it.
    EXPECT_FALSE(Application::instance()->EndRequested()) << "the request was spent with the run";
    EXPECT_EQ(test::NamesIn(m_dir), namesBefore);
    EXPECT_EQ(test::ReadBytes(LedgerPath()), ledgerBefore);
    EXPECT_EQ(ReadSettings(), "[Setup]\r\nE=0.5\r\n");
  }
  EXPECT_EQ(m_messages, 0);
}

TEST_F(SecondStart, FirstStartHoldsTheLedgerWhileItRunsAndNotAfter) {
  // Starts as a value the test does not expect, so a timer that never fired cannot pass for Taken.
  InstanceLock::State whileRunning = InstanceLock::State::Unlockable;
  QTimer::singleShot(50, [&] {
    // A temporary lock, tried from inside the running program's event loop and gone again at the
    // end of the statement.
    whileRunning = InstanceLock(LedgerPath()).state();
    std::raise(SIGTERM);
  });
  RunProgram(*Application::instance(), {SettingsPath(), LedgerPath()});
  EXPECT_EQ(whileRunning, InstanceLock::State::Taken);
  EXPECT_EQ(InstanceLock(LedgerPath()).state(), InstanceLock::State::Held);
  // No ledger was written beforehand, so these lines come from the run itself.
  EXPECT_EQ(ReadLedger(), FreshLedgerLines());
}

}  // namespace
}  // namespace nuvrel
