// A dated backup keeps the year's record together: the ledger with the
// month records and the target as they stood before the save replaced
// them, written so that no backup is ever there without them, removed with
// them by rotation, and read back as one record.

#include "storage/backup_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_error.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_session.h"
#include "storage/month_records_file.h"
#include "storage/year_target_file.h"
#include "tests/storage/years_fixture.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

constexpr BackupTime kBackupMinute{2026, 12, 16, 9, 30};
constexpr const char* kBackup = "co2-2026-12-16-0930.csv";
constexpr const char* kBackupMonths = "co2-2026-12-16-0930-months.csv";
constexpr const char* kBackupTarget = "co2-2026-12-16-0930-target.txt";
const std::string kTarget = "percent=5\r\nbase=households\r\n";

// March's water billed at `amount`.
MonthRecords Billed(const std::string& amount) {
  MonthRecords records;
  records.Month(3).Billed(ResourceKind::Water).amount = amount;
  return records;
}

// A household's folder as a start finds it, and a session over it.
struct Household {
  TempFolder folder;
  fs::path ledger = folder / "co2.csv";
  fs::path backups = folder / "backup";
  std::unique_ptr<LedgerSession> session;

  Household(const std::string& ledgerBytes, const std::optional<std::string>& records,
            const std::optional<std::string>& target) {
    WriteBytes(ledger, ledgerBytes);
    if (records) WriteBytes(folder / "co2-months.csv", *records);
    if (target) WriteBytes(folder / "co2-target.txt", *target);
    Start();
  }
  void Start() {
    session = std::make_unique<LedgerSession>(SessionFiles{folder / "nuvl.ini", ledger});
    session->SetClock([] { return kBackupMinute; });
    session->FillTable();
    session->ReadLedger();
  }
  std::vector<std::string> Backups() const {
    return fs::exists(backups) ? NamesIn(backups) : std::vector<std::string>{};
  }
};

TEST(BackupRecord, ASaveKeepsTheYearsFilesAsTheyStoodBeforeIt) {
  // The records in the form written before: kept as they were, byte for byte.
  std::string codeHeadings = MonthRecordsBytes(Billed("4700")).substr(3);
  codeHeadings.replace(0, codeHeadings.find("\r\n"),
                       "\"月\",\"E\",\"W\",\"G\",\"L\",\"Gas\",\"K\",\"T\",\"Gomi\","
                       "\"E_m\",\"W_m\",\"G_m\",\"L_m\",\"Gas_m\",\"K_m\",\"T_m\",\"E_k\","
                       "\"W_k\",\"G_k\",\"L_k\",\"E_bill\",\"W_bill\",\"G_bill\","
                       "\"L_bill\",\"Gas_bill\",\"K_bill\",\"T_bill\",\"E_with\",\"W_with\","
                       "\"G_with\",\"L_with\",\"Gas_with\",\"K_with\",\"T_with\"");
  const struct {
    const char* what;
    std::optional<std::string> records;  // co2-months.csv before the save
    std::optional<std::string> target;   // co2-target.txt
    const char* mark;                    // the table's first cell after the change
    MonthRecords recordsAfter;
    std::vector<std::string> kept;  // the backup folder afterwards, by name
  } cases[] = {
      {"the ledger and the records change", MonthRecordsBytes(Billed("4700")), kTarget, "2", Billed("5100"),
       {kBackupMonths, kBackupTarget, kBackup}},
      {"the records alone change", MonthRecordsBytes(Billed("4700")), kTarget, "1", Billed("5100"),
       {kBackupMonths, kBackupTarget, kBackup}},
      {"records of the form written before", codeHeadings, std::nullopt, "2", Billed("4700"),
       {kBackupMonths, kBackup}},
      {"a target alone", std::nullopt, kTarget, "2", {}, {kBackupTarget, kBackup}},
      {"neither: the ledger alone", std::nullopt, std::nullopt, "2", {}, {kBackup}},
      {"records set up from nothing", std::nullopt, std::nullopt, "1", Billed("4700"), {kBackup}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Household home(MarkedLedger("1"), c.records, c.target);
    home.session->Table().SetCellText(1, 1, c.mark);
    home.session->Records() = c.recordsAfter;
    home.session->SaveLedger();
    EXPECT_EQ(home.session->BackupFailure(), nullptr);
    EXPECT_EQ(ReadBytes(home.ledger), MarkedLedger(c.mark));
    EXPECT_EQ(LoadMonthRecords(home.folder / "co2-months.csv"), c.recordsAfter) << "the save went on";
    ASSERT_EQ(home.Backups(), c.kept);
    EXPECT_EQ(ReadBytes(home.backups / kBackup), MarkedLedger("1"));
    if (c.records) {
      EXPECT_EQ(ReadBytes(home.backups / kBackupMonths), *c.records);
    }
    if (c.target) {
      EXPECT_EQ(ReadBytes(home.backups / kBackupTarget), *c.target);
    }
    ASSERT_EQ(ListBackups(home.ledger).size(), 1u) << "what lies beside a backup is no backup";

    // Read back as one record: that moment's ledger, rates and bills, target.
    const BackupRecord record = ReadBackupRecord(home.backups / kBackup);
    EXPECT_EQ(record.table.CellText(1, 1), "1");
    EXPECT_EQ(record.lines.size(), static_cast<std::size_t>(kLedgerRows));
    EXPECT_EQ(record.monthRecords.has_value(), c.records.has_value());
    if (c.records) {
      EXPECT_EQ(*record.monthRecords, Billed("4700"));
    }
    EXPECT_EQ(record.target, c.target);

    // A later save of the session keeps no second backup.
    home.session->Table().SetCellText(1, 1, "3");
    home.session->SaveLedger();
    EXPECT_EQ(home.Backups(), c.kept);
  }
}

TEST(BackupRecord, ATableKeptBeforeARestoreKeepsTheSessionsRecordsAndTheTarget) {
  Household home(MarkedLedger("1"), MonthRecordsBytes(Billed("4700")), kTarget);
  EXPECT_EQ(home.session->KeepBackupOfTable(kBackupMinute), std::nullopt)
      << "the files hold the table and its records";
  home.session->Records() = Billed("5100");  // changed, not yet saved
  EXPECT_EQ(home.session->KeepBackupOfTable(kBackupMinute), home.backups / kBackup);
  EXPECT_EQ(home.Backups(), (std::vector<std::string>{kBackupMonths, kBackupTarget, kBackup}));
  EXPECT_EQ(ReadBytes(home.backups / kBackupMonths), MonthRecordsBytes(Billed("5100")));
  EXPECT_EQ(ReadBytes(home.backups / kBackupTarget), kTarget);
  EXPECT_EQ(home.session->KeepBackupOfTable(kBackupMinute), std::nullopt)
      << "the newest backup holds this very record";
  home.session->Records() = Billed("5200");
  EXPECT_EQ(home.session->KeepBackupOfTable(kBackupMinute), home.backups / "co2-2026-12-16-0930-2.csv")
      << "the same ledger with other records is another moment";
}

TEST(BackupRecord, AnOlderBackupKeepsNothingBesideItAndADamagedCompanionIsNamed) {
  TempFolder folder;
  const fs::path backups = folder / "backup";
  fs::create_directory(backups);
  WriteBytes(backups / kBackup, MarkedLedger("1"));
  const BackupRecord older = ReadBackupRecord(backups / kBackup);
  EXPECT_EQ(older.table.CellText(1, 1), "1");
  EXPECT_EQ(older.monthRecords, std::nullopt);
  EXPECT_EQ(older.target, std::nullopt);

  WriteBytes(backups / kBackupMonths, "not month records\r\n");
  try {
    ReadBackupRecord(backups / kBackup);
    ADD_FAILURE() << "damaged records read";
  } catch (const FileError& error) {
    EXPECT_EQ(error.kind(), FileErrorKind::Open);
    EXPECT_EQ(error.path(), backups / kBackupMonths);
  }
  EXPECT_EQ(FileErrorOf([&] { ReadBackupRecord(backups / "co2-2000-01-01-0000.csv"); }), FileErrorKind::Open)
      << "a backup that is gone";
}

TEST(BackupRecord, RotationRemovesWhatLiesBesideABackupWithIt) {
  // 22 daily backups; two years on, the two oldest go, with their records
  // and target, and so do files a stopped backup left beside a name that
  // never became one. Other names stay.
  std::vector<std::string> names;
  for (int day = 1; day <= 22; ++day) {
    names.push_back(BackupFileName({2020, 1, day, 0, 0}, 1));
    names.push_back(MonthRecordsPath(names.back()).string());
  }
  names.insert(names.end(), {"co2-2020-01-01-0000-target.txt", "co2-2020-01-22-0000-target.txt",
                             "co2-2020-02-01-0000-months.csv", "notes-months.csv", "co2-2020-01-01-0000-2-x.csv"});
  EXPECT_EQ(BackupsToRemove(names, {2022, 1, 1, 0, 0}),
            (std::vector<std::string>{"co2-2020-01-01-0000.csv", "co2-2020-01-01-0000-months.csv",
                                      "co2-2020-01-02-0000.csv", "co2-2020-01-02-0000-months.csv",
                                      "co2-2020-01-01-0000-target.txt", "co2-2020-02-01-0000-months.csv"}));
}

// A backup and what lies beside it are written one at a time: whatever the
// moment of a kill, a backup that is there has its records and target
// beside it whole, and the ledger is the old one or the new.
TEST(BackupRecord, AKillAtEveryStepLeavesNoBackupWithoutWhatLiesBesideIt) {
  const std::string records = MonthRecordsBytes(Billed("4700"));
  long step = 1;
  int withBackup = 0;
  for (;; ++step) {
    Household home(MarkedLedger("1"), records, kTarget);
    home.session->Table().SetCellText(1, 1, "2");
    nuvrel::testing::LimitWriteSize(64);
    const bool killed = KilledAtStep(step, [&] { home.session->SaveLedger(); });
    nuvrel::testing::ClearFaults();
    const std::string ledger = ReadBytes(home.ledger);
    EXPECT_TRUE(ledger == MarkedLedger("1") || ledger == MarkedLedger("2")) << "step " << step;
    for (const BackupInfo& backup : ListBackups(home.ledger)) {
      ++withBackup;
      EXPECT_EQ(ReadBytes(backup.path), MarkedLedger("1")) << "step " << step;
      EXPECT_EQ(ReadBytes(MonthRecordsPath(backup.path)), records) << "step " << step;
      EXPECT_EQ(ReadBytes(YearTargetPath(backup.path)), kTarget) << "step " << step;
    }
    if (!killed) break;
    // The next save of the household finishes what the kill left.
    home.Start();
    home.session->Table().SetCellText(1, 1, "2");
    home.session->SaveLedger();
    EXPECT_EQ(home.session->BackupFailure(), nullptr) << "step " << step;
    const std::vector<BackupInfo> kept = ListBackups(home.ledger);
    ASSERT_FALSE(kept.empty()) << "step " << step;
    EXPECT_EQ(ReadBytes(MonthRecordsPath(kept.front().path)), records) << "step " << step;
  }
  EXPECT_GT(step, 10) << "the save took too few steps to prove anything";
  EXPECT_GT(withBackup, 0);
}

}  // namespace
}  // namespace nuvrel::test
