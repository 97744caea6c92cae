// Every change is saved as it is made: the ledger file then holds the table
// after each save, a kill in the middle of one leaves the old file or the
// new one, and a session keeps one backup, not one per registration.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "storage/file_error.h"
#include "storage/ledger_session.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

// A session over a ledger file in the program's own form, read whole.
class SavedAsYouGo : public ::testing::Test {
 protected:
  void SetUp() override {
    LedgerTable table;
    table.FillInitial();
    LedgerLines lines;
    SaveLedgerFile(table, lines, Ledger());
    m_old = ReadBytes(Ledger());
    Open();
  }
  void TearDown() override { nuvrel::testing::ClearFaults(); }

  void Open() {
    m_session = std::make_unique<LedgerSession>(SessionFiles{m_folder / "nuvl.ini", Ledger()});
    m_session->SetClock([this] { return BackupTime{2026, 12, 17, 9, m_minute++}; });
    m_session->FillTable();
    m_session->ReadLedger();
  }

  fs::path Ledger() const { return m_folder / "co2.csv"; }
  std::size_t Backups() const { return ListBackups(Ledger()).size(); }
  // A registration's worth of change: one quantity cell.
  void Change(int month, const std::string& text) { m_session->Table().SetCellText(1, month, text); }

  TempFolder m_folder;
  std::unique_ptr<LedgerSession> m_session;
  std::string m_old;
  int m_minute = 0;
};

// Earlier versions wrote the corner read back as a blank (" "); such a file
// holds the table all the same, and only the first change writes it, with
// the corner empty like every other save.
TEST_F(SavedAsYouGo, ABlankCornerOfEarlierVersionsIsNoChangeToSave) {
  std::string earlier = m_old;
  earlier.replace(0, 2, "\" \"");
  WriteBytes(Ledger(), earlier);
  Open();
  EXPECT_EQ(m_session->Table().CellText(0, 0), " ");
  m_session->SaveLedger();
  EXPECT_EQ(ReadBytes(Ledger()), earlier) << "nothing changed, nothing written";
  EXPECT_EQ(Backups(), 0u);
  Change(1, "300");
  m_session->SaveLedger();
  const std::string saved = ReadBytes(Ledger());
  EXPECT_TRUE(saved.starts_with("\"\",")) << saved.substr(0, 8);
  EXPECT_EQ(ReadBytes(ListBackups(Ledger()).front().path), earlier);
}

TEST_F(SavedAsYouGo, EachSaveWritesTheTableAndOnlyTheFirstKeepsABackup) {
  struct Step {
    const char* what;
    int month;
    const char* text;
    bool written;
    std::size_t backups;
  };
  const Step steps[] = {
      {"the first change replaces the file and keeps what it held", 1, "300", true, 1},
      {"a second change keeps no second backup", 2, "280", true, 1},
      {"a change back to what the file holds writes nothing", 2, "280", false, 1},
      {"and a third neither", 3, "310", true, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::string before = ReadBytes(Ledger());
    Change(step.month, step.text);
    nuvrel::testing::ClearFaults();
    m_session->SaveLedger();
    const long writes = nuvrel::testing::Counts().writes;
    EXPECT_EQ(writes > 0, step.written);
    EXPECT_EQ(ReadBytes(Ledger()) != before, step.written);
    EXPECT_EQ(Backups(), step.backups);
    EXPECT_EQ(m_session->BackupFailure(), nullptr);
  }
  const std::vector<BackupInfo> backups = ListBackups(Ledger());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(ReadBytes(backups.front().path), m_old);

  // A new session keeps one backup of its own before its first save.
  Open();
  Change(4, "5");
  m_session->SaveLedger();
  EXPECT_EQ(Backups(), 2u);
}

TEST_F(SavedAsYouGo, AKillAtEveryStepOfASaveLeavesTheOldFileOrTheNew) {
  // Each save is a registration after the session's first: that is the
  // save a household makes every month.
  Change(1, "300");
  m_session->SaveLedger();
  const std::string saved = ReadBytes(Ledger());
  Change(2, "280");
  LedgerTable expected = m_session->Table();
  nuvrel::testing::LimitWriteSize(64);

  long step = 1;
  bool sawOld = false;
  for (;; ++step) {
    WriteBytes(Ledger(), saved);
    if (!KilledAtStep(step, [&] { m_session->SaveLedger(); })) break;
    const std::string after = ReadBytes(Ledger());
    if (after == saved) {
      sawOld = true;
      continue;
    }
    LedgerTable read;
    LedgerLines lines;
    LoadLedgerFile(read, lines, Ledger(), nullptr, nullptr);
    EXPECT_TRUE(read.HasSameCells(expected)) << "step " << step;
  }
  EXPECT_GT(step, 3) << "the save took too few steps to prove anything";
  EXPECT_TRUE(sawOld);
}

TEST_F(SavedAsYouGo, AFailedSaveLeavesTheFileAndTheNextSaveWritesIt) {
  Change(1, "300");
  m_session->SaveLedger();
  const std::string saved = ReadBytes(Ledger());
  Change(2, "280");
  const int errors[] = {EIO, ENOSPC, EDQUOT};
  nuvrel::testing::LimitWriteSize(64);
  nuvrel::testing::FailStep(1000000, 0);
  m_session->SaveLedger();
  const long steps = nuvrel::testing::StepsTaken();
  ASSERT_GT(steps, 3);
  long failures = 0;
  for (long step = 1; step <= steps; ++step) {
    SCOPED_TRACE(step);
    WriteBytes(Ledger(), saved);
    nuvrel::testing::FailStep(step, errors[step % 3]);
    try {
      m_session->SaveLedger();
      // Only the read that compares the file may fail and leave the save
      // going on.
      EXPECT_NE(ReadBytes(Ledger()), saved);
      continue;
    } catch (const FileError&) {
      EXPECT_EQ(ReadBytes(Ledger()), saved);
    }
    ++failures;
    nuvrel::testing::FailStep(0, 0);
    m_session->SaveLedger();
    EXPECT_NE(ReadBytes(Ledger()), saved) << "the next save tries again";
  }
  EXPECT_GT(failures, steps / 2) << "the writes, flushes and renames all fail the save";
}

TEST_F(SavedAsYouGo, AFileNotReadWholeIsNeverWritten) {
  WriteBytes(Ledger(), "\"only\",\"one line\"\r\n");
  m_session = std::make_unique<LedgerSession>(SessionFiles{m_folder / "nuvl.ini", Ledger()});
  m_session->FillTable();
  nuvrel::testing::FailOpensOf(Ledger().string(), EACCES);
  EXPECT_THROW(m_session->ReadLedger(), FileError);
  nuvrel::testing::ClearFaults();
  Change(1, "300");
  m_session->SaveLedger();
  EXPECT_EQ(ReadBytes(Ledger()), "\"only\",\"one line\"\r\n");
}

}  // namespace
}  // namespace nuvrel::test
