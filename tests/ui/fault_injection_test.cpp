// Every step of a registration's save and of the shut-down's saves failed in
// turn: each system call of reading, copying, writing, flushing, linking and
// renaming. Whatever step fails, each file holds its old bytes or its new
// ones, never a mix or a stub, and the user hears of the failure exactly
// once; a ledger save that failed is made again at the end.

#include <QLineEdit>

#include <cerrno>
#include <iostream>

#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"
#include "ui/widgets/spin_edit.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

// Old files a user could have: settings with keys and notes of their own,
// and a ledger with LF line ends, which the save keeps a copy of first.
const std::string kOldSettings = "; mine\r\n[Setup]\r\nE=0.2\r\nOwn=1\r\n[Form]\r\nWidth=700\r\n[Notes]\r\nx=y\r\n";

class FaultInjection : public WindowTest {
 protected:
  void WriteOldFiles() {
    for (const auto& entry : fs::directory_iterator(m_dir)) fs::remove_all(entry.path());
    WriteBytes(SettingsPath(), kOldSettings);
    std::string ledger;
    for (const std::string& line : FreshLedgerLines()) ledger += line + "\n";
    WriteBytes(LedgerPath(), ledger);
    m_oldLedger = ReadBytes(LedgerPath());
  }

  // Starts, registers a month (which saves the ledger and its month
  // records) and ends (which saves the settings, and the ledger again if
  // its save failed), with writes handed to the system 64 bytes at a time,
  // so that each file takes several write steps. Returns the steps the
  // registration and the shut-down took. A change of rate, which saves
  // three files as one step, is killed at every step in the model's tests.
  long RunSession(const std::function<void()>& beforeRegistering) {
    return RunSession(beforeRegistering, nullptr);
  }

  long RunSession(const std::function<void()>& beforeRegistering, nuvrel::testing::CallCounts* counts) {
    WriteOldFiles();
    Start();
    nuvrel::testing::LimitWriteSize(64);
    beforeRegistering();
    QuantityFields()[0]->SetValue(250);
    RegisterButton()->click();
    Stop();
    const long steps = nuvrel::testing::StepsTaken();
    if (counts != nullptr) *counts = nuvrel::testing::Counts();
    nuvrel::testing::ClearFaults();
    m_form.reset();
    return steps;
  }

  std::string m_oldLedger;
};

TEST_F(FaultInjection, EveryFailedStepLeavesOldOrNewFilesAndOneMessage) {
  nuvrel::testing::CallCounts calls;
  const long steps = RunSession([] { nuvrel::testing::RunAtStep(1000000, [] {}); }, &calls);
  ASSERT_EQ(m_messages, 0);
  const std::string newSettings = ReadBytes(SettingsPath());
  const std::string newLedger = ReadBytes(LedgerPath());
  ASSERT_NE(newSettings, kOldSettings);
  ASSERT_NE(newLedger, m_oldLedger);
  ASSERT_EQ(ReadBytes(m_dir / "co2.csv.bak"), m_oldLedger);

  const int errors[] = {EIO, ENOSPC, EDQUOT};
  long covered = 0;
  for (long step = 1; step <= steps; ++step) {
    m_messages = 0;
    RunSession([&] { nuvrel::testing::FailStep(step, errors[step % 3]); });
    ++covered;
    EXPECT_EQ(m_messages, 1) << "step " << step;
    const std::string settings = ReadBytes(SettingsPath());
    const std::string ledger = ReadBytes(LedgerPath());
    EXPECT_TRUE(settings == kOldSettings || settings == newSettings) << "step " << step;
    EXPECT_TRUE(ledger == m_oldLedger || ledger == newLedger) << "step " << step;
    for (const std::string& name : test::NamesIn(m_dir)) {
      if (name == "co2.csv.bak") {
        EXPECT_EQ(ReadBytes(m_dir / name), m_oldLedger) << "step " << step;
      } else {
        EXPECT_TRUE(name == "co2.csv" || name == "nuvl.ini" || name == "co2-months.csv")
            << "step " << step << " left " << name;
      }
    }
    // The ledger is replaced only after its original was kept.
    EXPECT_TRUE(ledger == m_oldLedger || fs::exists(m_dir / "co2.csv.bak")) << "step " << step;
  }
  // Counts cover the start-up too; the saves' are the last `steps` calls.
  std::cout << "[ fault injection ] " << covered << " failing steps of a registration and a shut-down tried; all calls of the session: "
            << calls.opens << " opens, " << calls.reads << " reads, " << calls.writes << " writes, " << calls.syncs
            << " flushes, " << calls.links << " links, " << calls.renames << " renames\n";
  EXPECT_GE(covered, 40) << "reads, copy, writes of 64 bytes, flushes, links and renames of both files";
}

}  // namespace
}  // namespace nuvrel
