// The dated backups a save keeps of the ledger it replaces: their names,
// which of them rotation keeps over months of saves, when a save keeps one,
// and that a backup that fails never costs the save.

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_session.h"
#include "storage/month_records_file.h"
#include "storage/year_target_file.h"
#include "tests/support/environment.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel {

void PrintTo(const BackupTime& t, std::ostream* os) {
  *os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute;
}

namespace test {
namespace {

constexpr BackupTime kNow{2026, 12, 16, 9, 30};

// A ledger in the program's own form whose first value cell reads `mark`.
std::string OwnLedger(std::string_view mark) {
  return LedgerFileBytes(kLedgerRows, [mark](int column, int row) {
    if (column == 1 && row == 1) return std::string(mark);
    return std::string(column == 0 ? "r" : "0");
  });
}

// --- Names -----------------------------------------------------------------

struct NameCase {
  BackupTime time;
  int sequence;
  const char* name;
};

const NameCase kNames[] = {
    {{2026, 12, 16, 9, 30}, 1, "co2-2026-12-16-0930.csv"},
    {{2026, 12, 16, 9, 30}, 2, "co2-2026-12-16-0930-2.csv"},
    {{2026, 12, 16, 9, 30}, 12, "co2-2026-12-16-0930-12.csv"},
    {{2027, 1, 1, 0, 0}, 1, "co2-2027-01-01-0000.csv"},
    {{2028, 2, 29, 23, 59}, 3, "co2-2028-02-29-2359-3.csv"},
    {{2000, 2, 29, 12, 5}, 1, "co2-2000-02-29-1205.csv"},
    {{2026, 4, 30, 7, 0}, 999, "co2-2026-04-30-0700-999.csv"},
};

TEST(BackupNames, AreMadeAndReadBackAlike) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackupFileName(c.time, c.sequence), c.name);
    int sequence = 0;
    EXPECT_EQ(ParseBackupFileName(c.name, &sequence), std::optional<BackupTime>(c.time));
    EXPECT_EQ(sequence, c.sequence);
    EXPECT_EQ(ParseBackupFileName(c.name), std::optional<BackupTime>(c.time)) << "the sequence is optional";
  }
}

TEST(BackupNames, OnlyTheExactPatternIsABackup) {
  const char* const notBackups[] = {
      "co2-2026-12-16-0930.csv.tmp",         // a temporary file on its way
      ".co2-2026-12-16-0930.csv.123-0.tmp",  //
      "co2-2026-12-16-0930.csv.bak",
      "co2-2026-13-01-0000.csv",  // no 13th month
      "co2-2026-00-01-0000.csv",
      "co2-2026-12-00-0930.csv",
      "co2-2026-12-32-0930.csv",
      "co2-2026-04-31-0930.csv",  // April has 30 days
      "co2-2026-02-29-0930.csv",  // 2026 is no leap year
      "co2-1900-02-29-0930.csv",
      "co2-2026-12-16-2400.csv",
      "co2-2026-12-16-0960.csv",
      "co2-2026-12-16-930.csv",  // digits missing
      "co2-26-12-16-0930.csv",
      "co2-2026-1-16-0930.csv",
      "co2-2026-12-16-09300.csv",
      "co2-2026-12-16-0930-1.csv",  // the first one has no suffix
      "co2-2026-12-16-0930-0.csv",
      "co2-2026-12-16-0930-02.csv",  // never written with a leading zero
      "co2-2026-12-16-0930-.csv",
      "co2-2026-12-16-0930-2x.csv",
      "co2-2026-12-16-0930--2.csv",
      "co2-2026-12-16-0930-99999999999.csv",  // too long to be a sequence
      "co2-+026-12-16-0930.csv",
      "co2-2026-12-16 0930.csv",
      "co2-2026-12-16-0930.CSV",
      "CO2-2026-12-16-0930.csv",
      "xco2-2026-12-16-0930.csv",
      "co2-2026-12-16-0930.csv ",
      "co2-2026-12-16-0930",
      "co2.csv",
      "notes.txt",
      "",
  };
  for (const char* name : notBackups) {
    int sequence = -7;
    EXPECT_EQ(ParseBackupFileName(name, &sequence), std::nullopt) << name;
    EXPECT_EQ(sequence, -7) << name << ": a name that is no backup's gives no sequence";
  }
}

TEST(BackupNames, FolderIsBesideTheLedger) {
  EXPECT_EQ(BackupFolderOf("/home/a/co2.csv"), fs::path("/home/a/backup"));
  EXPECT_EQ(BackupFolderOf("co2.csv"), fs::path("backup"));
}

// --- Rotation over simulated dates ------------------------------------------

BackupTime NextDay(BackupTime t) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
  const int days = t.month == 2 && leap ? 29 : kDays[t.month - 1];
  if (++t.day > days) {
    t.day = 1;
    if (++t.month > 12) {
      t.month = 1;
      ++t.year;
    }
  }
  return t;
}

std::vector<BackupTime> Daily(BackupTime first, int count) {
  std::vector<BackupTime> times;
  for (int i = 0; i < count; ++i, first = NextDay(first)) times.push_back(first);
  return times;
}

std::vector<BackupTime> operator+(std::vector<BackupTime> a, const std::vector<BackupTime>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The names of backups at these times, each minute's sequence counted.
std::vector<std::string> NamesOf(const std::vector<BackupTime>& times) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const auto sequence = std::count(times.begin(), times.begin() + static_cast<long>(i) + 1, times[i]);
    names.push_back(BackupFileName(times[i], static_cast<int>(sequence)));
  }
  return names;
}

struct RotationCase {
  const char* name;
  std::vector<BackupTime> saves;    // a backup at each, rotation after it
  std::vector<BackupTime> remains;  // in the order they were kept
};

// Two saves in each of 15 minutes of one afternoon.
std::vector<BackupTime> Afternoon() {
  std::vector<BackupTime> times;
  for (int minute = 0; minute < 15; ++minute) times.insert(times.end(), 2, BackupTime{2026, 12, 16, 13, minute});
  return times;
}

std::vector<BackupTime> MonthlyOnThe1st(BackupTime first, int count) {
  std::vector<BackupTime> times;
  for (int i = 0; i < count; ++i) {
    times.push_back(first);
    if (++first.month > 12) {
      first.month = 1;
      ++first.year;
    }
  }
  return times;
}

std::vector<RotationCase> RotationCases() {
  std::vector<BackupTime> monthEnds;  // the newest of March to December 2025 in a daily run
  for (int month = 3; month <= 12; ++month) {
    monthEnds.push_back({2025, month, month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31, 18, 0});
  }
  const std::vector<BackupTime> afternoon = Afternoon();
  return {
      // 2025-01-01 to 2026-02-04: the 20 newest days, and the last day of
      // each month back to March 2025.
      {"EveryDayFor400Days", Daily({2025, 1, 1, 18, 0}, 400), monthEnds + Daily({2026, 1, 16, 18, 0}, 20)},
      // Monthly backups of 13 months, then 30 saves in 15 minutes: the
      // afternoon's last 20 (both of each minute), and the months back to
      // January; November and December 2025 are 13 and 12 months back.
      {"ThirtySavesInOneAfternoon", MonthlyOnThe1st({2025, 11, 1, 8, 0}, 13) + afternoon,
       MonthlyOnThe1st({2026, 1, 1, 8, 0}, 11) + std::vector<BackupTime>(afternoon.begin() + 10, afternoon.end())},
      // A month of daily saves, then none for two years: the old ones still
      // count among the 20 newest.
      {"AGapOfTwoYears", Daily({2024, 3, 1, 18, 0}, 30) + std::vector<BackupTime>{{2026, 5, 10, 9, 0}},
       Daily({2024, 3, 12, 18, 0}, 19) + std::vector<BackupTime>{{2026, 5, 10, 9, 0}}},
      {"FewerThanTwentyAreAllKept", Daily({2020, 1, 1, 0, 0}, 20), Daily({2020, 1, 1, 0, 0}, 20)},
      // The month's newest kept for each of the twelve months back from now,
      // the present one counted.
      {"OneAMonthForTwoYears", MonthlyOnThe1st({2023, 1, 1, 8, 0}, 24) + Daily({2024, 12, 2, 8, 0}, 20),
       MonthlyOnThe1st({2024, 1, 1, 8, 0}, 11) + Daily({2024, 12, 2, 8, 0}, 20)},
  };
}

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class Rotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(Rotation, KeepsTheNewestAndOnePerMonth) {
  const RotationCase& c = GetParam();
  const std::vector<std::string> allNames = NamesOf(c.saves);
  // Files of the folder that are no backups, for rotation to leave alone.
  const std::vector<std::string> others = {"notes.txt", "co2-2026-13-01-0000.csv", "co2-2026-12-16-0930.csv.tmp"};
  std::vector<std::string> folder = others;
  for (std::size_t i = 0; i < c.saves.size(); ++i) {
    folder.push_back(allNames[i]);
    for (const std::string& removed : BackupsToRemove(folder, c.saves[i])) {
      ASSERT_NE(removed, allNames[i]) << "the backup just made";
      const auto at = std::find(folder.begin(), folder.end(), removed);
      ASSERT_NE(at, folder.end()) << removed;
      folder.erase(at);
    }
  }
  std::vector<std::string> expected = others;
  for (const std::string& name : NamesOf(c.saves)) {
    // The remaining names by the sequence they had when they were made.
    const BackupTime time = *ParseBackupFileName(name);
    if (std::find(c.remains.begin(), c.remains.end(), time) != c.remains.end()) expected.push_back(name);
  }
  std::sort(folder.begin(), folder.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder, expected);
  EXPECT_EQ(folder.size(), others.size() + c.remains.size());
}

INSTANTIATE_TEST_SUITE_P(Dates, Rotation, ::testing::ValuesIn(RotationCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotationOrder, GivesNamesInTheOrderGiven) {
  std::vector<std::string> names = NamesOf(Daily({2020, 1, 1, 0, 0}, 22));
  std::reverse(names.begin(), names.end());
  // Two years later only the 20 newest count; the two oldest go.
  EXPECT_EQ(BackupsToRemove(names, {2022, 1, 1, 0, 0}),
            (std::vector<std::string>{"co2-2020-01-02-0000.csv", "co2-2020-01-01-0000.csv"}));
}

// --- Saves that keep a backup, and saves that keep none ---------------------

// A household's folder with its ledger and a session over it.
struct Household {
  TempFolder folder;
  fs::path ledger = folder / "co2.csv";
  fs::path backups = folder / "backup";
  std::unique_ptr<LedgerSession> run;
  LedgerSession& session() { return *run; }

  explicit Household(std::optional<std::string> ledgerBytes, BackupTime now = kNow) {
    if (ledgerBytes) WriteBytes(ledger, *ledgerBytes);
    clock = now;
    Start();
  }

  // A run of the program starts over the folder as it stands.
  void Start() {
    run = std::make_unique<LedgerSession>(SessionFiles{folder / "nuvl.ini", folder / "co2.csv"});
    run->SetClock([this] { return clock; });
    run->LocateFiles();
    run->FillTable();
    try {
      run->ReadLedger();
    } catch (const FileError&) {
      // A ledger of another layout may be short; it was read all the same.
    }
  }

  // A run of the program that changes one cell: a session keeps at most
  // one backup, so each save here is a run of its own.
  void SaveWith(std::string_view mark) {
    if (m_saved) Start();
    m_saved = true;
    run->Table().SetCellText(1, 1, mark);
    run->Save(RateSettings(), {});
  }

  std::vector<std::string> Backups() const {
    std::error_code error;
    return fs::exists(backups, error) ? NamesIn(backups) : std::vector<std::string>{};
  }

  BackupTime clock{};
  bool m_saved = false;
};

TEST(SessionBackups, SaveKeepsTheFileItReplaces) {
  Household home(OwnLedger("1"));
  fs::permissions(home.ledger, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  home.SaveWith("2");
  EXPECT_EQ(home.session().BackupFailure(), nullptr);
  EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("2"));
  ASSERT_EQ(home.Backups(), std::vector<std::string>{"co2-2026-12-16-0930.csv"});
  EXPECT_EQ(ReadBytes(home.backups / "co2-2026-12-16-0930.csv"), OwnLedger("1"));
  EXPECT_EQ(PermissionBits(home.backups / "co2-2026-12-16-0930.csv"), 0640u) << "the ledger's own permissions";
}

TEST(SessionBackups, SecondSaveInTheSameMinuteTakesTheNextSequence) {
  Household home(OwnLedger("1"));
  home.SaveWith("2");
  home.SaveWith("3");
  home.clock.minute = 31;
  home.SaveWith("4");
  EXPECT_EQ(home.Backups(), (std::vector<std::string>{"co2-2026-12-16-0930-2.csv", "co2-2026-12-16-0930.csv",
                                                      "co2-2026-12-16-0931.csv"}));
  EXPECT_EQ(ReadBytes(home.backups / "co2-2026-12-16-0930.csv"), OwnLedger("1"));
  EXPECT_EQ(ReadBytes(home.backups / "co2-2026-12-16-0930-2.csv"), OwnLedger("2"));
  EXPECT_EQ(ReadBytes(home.backups / "co2-2026-12-16-0931.csv"), OwnLedger("3"));
  EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("4"));
}

TEST(SessionBackups, SequenceFollowsTheHighestOfTheMinute) {
  // Rotation may have taken the first of a minute; a new backup still sorts after the rest.
  Household home(OwnLedger("1"));
  fs::create_directory(home.backups);
  WriteBytes(home.backups / "co2-2026-12-16-0930-3.csv", OwnLedger("0"));
  home.SaveWith("2");
  EXPECT_EQ(home.Backups(), (std::vector<std::string>{"co2-2026-12-16-0930-3.csv", "co2-2026-12-16-0930-4.csv"}));
}

TEST(SessionBackups, NoneWhenNothingWouldBeLost) {
  const std::string utf8Ledger = LedgerFileBytes(kLedgerRows, [](int column, int) {
    return std::string(column == 0 ? "\xE5\xB9\xB4" : "0");  // "年" in UTF-8
  });
  const struct {
    const char* what;
    std::optional<std::string> ledger;
    const char* mark;  // what the save writes; empty: the table unchanged
    std::vector<std::string> besideTheLedger;
  } cases[] = {
      {"same bytes", OwnLedger("1"), "", {"co2.csv"}},
      {"no ledger yet", std::nullopt, "2", {"co2.csv"}},
      {"a ledger in UTF-8 gets its .bak copy", utf8Ledger, "2", {"co2.csv", "co2.csv.bak"}},
      // Seventeen lines: a file too short to read whole is never written.
      {"another layout gets its .bak copy", [] {
         std::string unquoted;
         for (int row = 0; row < kLedgerRows; ++row) unquoted += "r,1\r\n";
         return unquoted;
       }(), "2", {"co2.csv", "co2.csv.bak"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder output;
    Household home(c.ledger);
    {
      const StderrCapture capture(output / "stderr");  // where the .bak copy is announced
      if (*c.mark != '\0') {
        home.SaveWith(c.mark);
      } else {
        home.session().Save(RateSettings(), {});
      }
    }
    EXPECT_EQ(home.session().BackupFailure(), nullptr);
    EXPECT_EQ(home.folder.Names(), c.besideTheLedger) << "not even the folder";
  }
}

TEST(SessionBackups, NoneWhenTheNewestBackupHoldsTheseBytes) {
  // A save that kept its backup and then stopped before replacing the ledger.
  Household home(OwnLedger("1"));
  fs::create_directory(home.backups);
  WriteBytes(home.backups / "co2-2026-12-01-0800.csv", OwnLedger("1"));
  WriteBytes(home.backups / "co2-2026-11-01-0800.csv", OwnLedger("0"));
  home.SaveWith("2");
  EXPECT_EQ(home.Backups(), (std::vector<std::string>{"co2-2026-11-01-0800.csv", "co2-2026-12-01-0800.csv"}));
  EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("2"));
  // An older backup with these bytes is no reason to skip one.
  home.SaveWith("0");
  home.SaveWith("3");
  EXPECT_EQ(home.Backups().size(), 4u);
}

TEST(SessionBackups, RotationLeavesOtherFilesAlone) {
  TempFolder folder;
  const fs::path backups = folder / "backup";
  fs::create_directory(backups);
  std::vector<std::string> expected = {"co2-2026-12-16-0930.csv.tmp", "co2-2026-13-01-0000.csv", "notes.txt"};
  for (const std::string& name : expected) WriteBytes(backups / name, "mine");
  fs::create_directory(backups / "co2-2020-01-01-0000.csv");  // a folder is no file to remove
  expected.push_back("co2-2020-01-01-0000.csv");
  const std::vector<std::string> old = NamesOf(Daily({2026, 9, 20, 8, 0}, 11) + Daily({2026, 11, 1, 8, 0}, 20));
  for (const std::string& name : old) WriteBytes(backups / name, OwnLedger("0"));
  const std::optional<fs::path> written =
      KeepDatedBackup(folder / "co2.csv", YearFilesBytes{OwnLedger("1"), std::nullopt, std::nullopt},
                      YearFilesBytes{OwnLedger("2"), std::nullopt, std::nullopt}, kNow);
  ASSERT_EQ(written, backups / "co2-2026-12-16-0930.csv");
  // The 19 newest old ones (November 2 to 20) beside the new one, and the
  // newest of September.
  expected.insert(expected.end(), old.end() - 19, old.end());
  expected.push_back("co2-2026-09-30-0800.csv");
  expected.push_back("co2-2026-12-16-0930.csv");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(backups), expected);
}

TEST(SessionBackups, TableIsKeptBeforeARestoreReplacesIt) {
  Household home(OwnLedger("1"));
  EXPECT_EQ(home.session().KeepBackupOfTable(kNow), std::nullopt) << "the ledger file holds the table already";
  EXPECT_EQ(home.Backups(), std::vector<std::string>{});

  home.session().Table().SetCellText(1, 1, "5");  // entered, not yet saved
  EXPECT_EQ(home.session().KeepBackupOfTable(kNow), home.backups / "co2-2026-12-16-0930.csv");
  EXPECT_EQ(ReadBytes(home.backups / "co2-2026-12-16-0930.csv"), OwnLedger("5"));
  EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("1")) << "the ledger is the save's to replace";
  EXPECT_EQ(home.session().KeepBackupOfTable(kNow), std::nullopt) << "the newest backup holds it";

  Household fresh(std::nullopt);
  EXPECT_EQ(fresh.session().KeepBackupOfTable(kNow), fresh.backups / "co2-2026-12-16-0930.csv")
      << "without a ledger file the table is the only copy";
}

// --- A backup that fails ---------------------------------------------------

TEST(BackupFailures, NeverStopTheSaveAndLeaveNoPartialBackup) {
  // Every step of a save fails once, each in a fresh household; the
  // backup's writes are made many small ones so that some fail part-way.
  const auto run = [](long failAt, Household& home) {
    nuvrel::testing::LimitWriteSize(64);
    nuvrel::testing::FailStep(failAt, ENOSPC);
    const std::optional<FileErrorKind> saveFailure = FileErrorOf([&] { home.SaveWith("2"); });
    const long steps = nuvrel::testing::StepsTaken();
    nuvrel::testing::ClearFaults();
    return std::pair(saveFailure, steps);
  };
  long steps = 0;
  {
    Household home(OwnLedger("1"));
    steps = run(0, home).second;
    ASSERT_EQ(home.Backups().size(), 1u);
  }
  int backupFailures = 0;
  for (long step = 1; step <= steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Household home(OwnLedger("1"));
    const auto [saveFailure, taken] = run(step, home);
    const std::vector<std::string> backups = home.Backups();
    for (const std::string& name : backups) {
      EXPECT_TRUE(ParseBackupFileName(name)) << name << " left behind";
      EXPECT_EQ(ReadBytes(home.backups / name), OwnLedger("1")) << "whole or not at all";
    }
    if (saveFailure) {
      EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("1")) << "a failed save keeps the old ledger";
      continue;
    }
    EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("2")) << "the save went on";
    if (!home.session().BackupFailure()) continue;
    ++backupFailures;
    EXPECT_EQ(backups, std::vector<std::string>{});
    try {
      std::rethrow_exception(home.session().BackupFailure());
    } catch (const FileError& error) {
      EXPECT_EQ(error.error(), ENOSPC);
      EXPECT_NE(std::string(error.what()).find(std::strerror(ENOSPC)), std::string::npos) << error.what();
      const std::string path = error.path().string();
      // The ledger, what lies beside it (read to be kept with it), or the backup.
      const bool beside = path == MonthRecordsPath(home.ledger).string() || path == YearTargetPath(home.ledger).string();
      EXPECT_TRUE(path == home.ledger.string() || beside || path.starts_with(home.backups.string())) << path;
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  // Reading the ledger and what lies beside it, making the file, its writes,
  // permissions, flush, and link.
  EXPECT_GE(backupFailures, 6);
}

TEST(BackupFailures, AFileInTheFoldersPlaceIsReportedOnce) {
  Household home(OwnLedger("1"));
  WriteBytes(home.backups, "not a folder");
  home.SaveWith("2");
  EXPECT_EQ(ReadBytes(home.ledger), OwnLedger("2"));
  ASSERT_NE(home.session().BackupFailure(), nullptr);
  EXPECT_EQ(FileErrorOf([&] { std::rethrow_exception(home.session().BackupFailure()); }), FileErrorKind::Create);
  home.SaveWith("2");
  EXPECT_EQ(home.session().BackupFailure(), nullptr) << "a save with no backup due has no failure";
}

// --- Listing and loading backups ---------------------------------------------

TEST(BackupList, NewestFirstWithTotalsAndDamagedOnesMarked) {
  TempFolder folder;
  const fs::path backups = folder / "backup";
  fs::create_directory(backups);
  const std::string good = LedgerFileBytes(kLedgerRows, [](int column, int row) {
    if (column == 10 && row == 15) return std::string("1234.5");
    if (column == 11 && row == 16) return std::string("98,765");
    if (column == 0 && row == 1) return std::string("\x88\xEA\x8C\x8E");  // "一月" in Shift-JIS
    return std::string("0");
  });
  std::string overLimit = good;
  overLimit.insert(1, kLedgerFileLimit, '9');  // still the program's layout, but too long to read
  const struct {
    const char* name;
    std::string bytes;
    bool damaged;
  } files[] = {
      {"co2-2026-12-16-0930-2.csv", good, false},
      {"co2-2026-12-16-0930.csv", std::string("\x00\xFF\xFE\x01garbage\x80\x81", 13), true},
      {"co2-2026-12-16-0900.csv", LedgerFileBytes(kLedgerRows - 1, [](int, int) { return std::string("0"); }), true},
      {"co2-2026-11-30-2359.csv",
       LedgerFileBytes(kLedgerRows, [](int column, int) { return std::string(column == 0 ? "\xE4\xB8\x80" : "0"); }),
       true},
      {"co2-2026-11-01-0000.csv", overLimit, true},
      {"co2-2025-01-01-0000.csv", good, false},
  };
  for (const auto& file : files) WriteBytes(backups / file.name, file.bytes);
  fs::create_directory(backups / "co2-2024-01-01-0000.csv");
  WriteBytes(backups / "notes.txt", good);

  const std::vector<BackupInfo> list = ListBackups(folder / "co2.csv");
  ASSERT_EQ(list.size(), std::size(files) + 1);
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(files[i].name);
    int sequence = 0;
    EXPECT_EQ(list[i].path, backups / files[i].name);
    EXPECT_EQ(list[i].time, *ParseBackupFileName(files[i].name, &sequence));
    EXPECT_EQ(list[i].sequence, sequence);
    EXPECT_EQ(list[i].damaged, files[i].damaged);
    EXPECT_EQ(list[i].co2Total, files[i].damaged ? "" : "1234.5");
    EXPECT_EQ(list[i].moneyTotal, files[i].damaged ? "" : "98,765");
  }
  EXPECT_TRUE(list.back().damaged) << "a folder of a backup's name";
  EXPECT_EQ(ListBackups(folder / "elsewhere" / "co2.csv").size(), 0u) << "no folder, no backups";

  // A backup loads as the ledger does; a damaged one is refused and changes nothing.
  LedgerTable table;
  table.FillInitial();
  LedgerLines lines;
  LoadBackup(list[0].path, table, lines);
  EXPECT_EQ(table.CellText(10, 15), "1234.5");
  EXPECT_EQ(table.CellText(0, 1), "\xE4\xB8\x80\xE6\x9C\x88");  // "一月"
  EXPECT_EQ(table.CellSource(0, 1), "\x88\xEA\x8C\x8E") << "its bytes kept for the next save";
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(kLedgerRows));
  for (const BackupInfo& damaged : list) {
    if (!damaged.damaged) continue;
    SCOPED_TRACE(damaged.path.string());
    EXPECT_EQ(FileErrorOf([&] { LoadBackup(damaged.path, table, lines); }), FileErrorKind::Open);
    EXPECT_EQ(table.CellText(10, 15), "1234.5");
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kLedgerRows));
  }
  EXPECT_EQ(FileErrorOf([&] { LoadBackup(backups / "co2-2000-01-01-0000.csv", table, lines); }), FileErrorKind::Open)
      << "a backup that is gone";
}

}  // namespace
}  // namespace test
}  // namespace nuvrel
