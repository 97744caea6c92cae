// Past years kept beside the ledger: their names, how a start finds them and
// which year the ledger holds, and closing a year, which must leave the
// household's files as before the close or as after it however it stops.

#include "storage/ledger_years.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ledger_file.h"
#include "storage/ledger_session.h"
#include "storage/text_codec.h"
#include "tests/storage/years_fixture.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

// --- Names -------------------------------------------------------------------

TEST(ArchiveNames, OnlyTheExactPatternIsAnArchive) {
  const struct {
    const char* name;
    std::optional<ArchivedYear> archive;
  } cases[] = {
      {"co2-2025.csv", ArchivedYear{2025, 1, "co2-2025.csv"}},
      {"co2-2025-2.csv", ArchivedYear{2025, 2, "co2-2025-2.csv"}},
      {"co2-1900-17.csv", ArchivedYear{1900, 17, "co2-1900-17.csv"}},
      {"co2-9999.csv", ArchivedYear{9999, 1, "co2-9999.csv"}},
      {"co2-2025-1.csv", std::nullopt},  // the first copy has no suffix
      {"co2-2025-0.csv", std::nullopt},
      {"co2-2025-02.csv", std::nullopt},  // never written with a leading zero
      {"co2-2025-.csv", std::nullopt},
      {"co2-2025-2x.csv", std::nullopt},
      {"co2-2025-9999999999.csv", std::nullopt},  // too long to be a copy
      {"co2-25.csv", std::nullopt},
      {"co2-20250.csv", std::nullopt},
      {"co2-1899.csv", std::nullopt},
      {"co2-2025.CSV", std::nullopt},
      {"CO2-2025.csv", std::nullopt},
      {"co2-2025.csv.bak", std::nullopt},
      {".co2-2025.csv.123-4.tmp", std::nullopt},  // a close's temporary file on its way
      {"co2-2026-01-05-0930.csv", std::nullopt},  // a dated backup's name
      {"co2-+025.csv", std::nullopt},
      {"co2-2025.csv ", std::nullopt},
      {"co2.csv", std::nullopt},
      {"co2-year.txt", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseArchiveFileName(c.name), c.archive);
    if (c.archive) {
      EXPECT_EQ(ArchiveFileName(c.archive->year, c.archive->copy), c.name) << "made and read back alike";
    }
  }
  EXPECT_EQ(ArchiveFileName(2025), "co2-2025.csv");
}

TEST(ArchiveNames, ListingTakesRegularFilesOnlyInOrderOfYearAndCopy) {
  TempFolder folder;
  for (const char* name : {"co2-2025-10.csv", "co2-2025.csv", "co2-2024.csv", "co2-2025-2.csv", "co2-2025-1.csv",
                           "co2-25.csv", "co2-2025.CSV", "co2-2025.csv.bak", ".co2-2025.csv.123-4.tmp", "co2.csv",
                           "co2-year.txt"}) {
    WriteBytes(folder / name, MarkedLedger("1"));
  }
  fs::create_directory(folder / "co2-2023.csv");
  fs::create_symlink("co2-2030.csv", folder / "co2-2030.csv");  // a link to itself is no file
  EXPECT_EQ(ListArchivedYears(folder.path()), (std::vector<ArchivedYear>{
                                                  {2024, 1, folder / "co2-2024.csv"},
                                                  {2025, 1, folder / "co2-2025.csv"},
                                                  {2025, 2, folder / "co2-2025-2.csv"},
                                                  {2025, 10, folder / "co2-2025-10.csv"},
                                              }));
  EXPECT_EQ(ListArchivedYears(folder / "missing"), std::vector<ArchivedYear>{});
  {
    const WorkingDirectory inside(folder.path());
    EXPECT_EQ(ListArchivedYears("").front(), (ArchivedYear{2024, 1, "co2-2024.csv"})) << "beside a relative ledger";
  }
}

TEST(YearRecord, OnlyAPlainYearCounts) {
  const struct {
    std::optional<std::string> bytes;
    std::optional<int> year;
  } cases[] = {
      {"2027\r\n", 2027}, {"2027", 2027},   {"2027\n", 2027},        {std::nullopt, std::nullopt},
      {"", std::nullopt}, {"27\r\n", std::nullopt}, {"20270\r\n", std::nullopt}, {"1899\r\n", std::nullopt},
      {" 2027\r\n", std::nullopt}, {"2027\r\n\r\n", std::nullopt}, {"2027 year\r\n", std::nullopt},
      {"\xEF\xBB\xBF" "2027\r\n", std::nullopt}, {std::string(100, '2'), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.value_or("no record"));
    TempFolder folder;
    if (c.bytes) WriteBytes(folder / kYearRecordFileName, *c.bytes);
    EXPECT_EQ(ReadRecordedYear(folder.path()), c.year);
  }
}

// --- What a start finds ---------------------------------------------------------

TEST(FindYears, TheLedgersYearIsTheRecordElseGuessedFromTheArchives) {
  const struct {
    const char* what;
    std::optional<std::string> record;
    std::vector<std::string> archives;  // each holds a ledger marked with its year
    const char* ledgerAs;               // the archive whose very bytes co2.csv holds, if any
    std::vector<std::string> past;
    std::optional<int> year;
    bool archive2025Exists;
    const char* guessedFrom;  // the archive the year is guessed from, or nullptr when it is known
  } cases[] = {
      {"nothing: the window guesses", std::nullopt, {}, nullptr, {}, std::nullopt, false, nullptr},
      {"a record alone", "2027\r\n", {}, nullptr, {}, 2027, false, nullptr},
      {"archives alone", std::nullopt, {"co2-2024.csv", "co2-2025-2.csv"}, nullptr,
       {"co2-2024.csv:2024", "co2-2025-2.csv:2025-2"}, 2026, false, "co2-2025-2.csv"},
      {"a record later than the archives", "2026\r\n", {"co2-2024.csv"}, nullptr, {"co2-2024.csv:2024"}, 2026, false,
       nullptr},
      // The record says the year, even when a kept year has a later one.
      {"an archive later than the record", "2020\r\n", {"co2-2024.csv", "co2-2025.csv"}, nullptr,
       {"co2-2024.csv:2024", "co2-2025.csv:2025"}, 2020, true, nullptr},
      {"a record of the newest archive's year", "2025\r\n", {"co2-2025.csv"}, nullptr, {"co2-2025.csv:2025"}, 2025,
       true, nullptr},
      {"a record that is no year", "next year", {"co2-2024.csv"}, nullptr, {"co2-2024.csv:2024"}, 2025, false,
       "co2-2024.csv"},
      // A kept year with the ledger's very bytes is a kept year like any
      // other: only the record says which year the ledger holds.
      {"an archive equal to the ledger", "2025\r\n", {"co2-2024.csv", "co2-2025.csv"}, "co2-2025.csv",
       {"co2-2024.csv:2024", "co2-2025.csv:2025"}, 2025, true, nullptr},
      // Without a record, a kept year with the ledger's very bytes says the
      // ledger holds that year: a close an earlier version left half done.
      {"an archive equal to the ledger, without a record", std::nullopt, {"co2-2024.csv", "co2-2025.csv"},
       "co2-2025.csv", {"co2-2024.csv:2024", "co2-2025.csv:2025"}, 2025, true, "co2-2025.csv"},
      {"an older archive equal to the ledger, without a record", std::nullopt, {"co2-2024.csv", "co2-2025.csv"},
       "co2-2024.csv", {"co2-2024.csv:2024", "co2-2025.csv:2025"}, 2024, true, "co2-2024.csv"},
      // All zeros closed into all zeros: only the record tells it happened.
      {"a close whose next year equals it", "2026\r\n", {"co2-2025.csv"}, "co2-2025.csv", {"co2-2025.csv:2025"},
       2026, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Home home;
    if (c.record) home.Put(kYearRecordFileName, *c.record);
    for (const std::string& name : c.archives) {
      home.Put(name, MarkedLedger(name.substr(4, name.size() - 8)));
    }
    home.Put("co2.csv", c.ledgerAs != nullptr ? ReadBytes(home.folder / c.ledgerAs) : MarkedLedger("now"));
    const auto session = StartSession(home.files);
    const YearsView view = ViewOf(*session);
    EXPECT_EQ(view.past, c.past);
    EXPECT_EQ(view.year, c.year);
    EXPECT_EQ(session->ArchiveExists(2025), c.archive2025Exists);
    const std::optional<ArchivedYear> guessedFrom = session->YearGuessedFrom();
    EXPECT_EQ(guessedFrom ? guessedFrom->file.filename().string() : std::string("known"),
              c.guessedFrom ? c.guessedFrom : "known");
  }
}

TEST(FindYears, AnAnsweredYearIsRecordedAndKnownFromThen) {
  Home home;
  home.Put("co2-2026.csv", MarkedLedger("2026"));
  home.Put("co2.csv", MarkedLedger("now"));
  const auto session = StartSession(home.files);
  ASSERT_TRUE(session->YearGuessedFrom());
  EXPECT_EQ(session->LedgerYear(), 2027);
  session->RecordYear(2026);
  EXPECT_EQ(ReadBytes(home.folder / kYearRecordFileName), "2026\r\n");
  EXPECT_EQ(session->LedgerYear(), 2026);
  EXPECT_FALSE(session->YearGuessedFrom());
  EXPECT_EQ(home.FreshView(), (YearsView{"now", {"co2-2026.csv:2026"}, 2026}));
  // A record that cannot be written changes nothing.
  nuvrel::testing::FailCreates(EROFS);
  EXPECT_EQ(FileErrorOf([&] { session->RecordYear(2030); }), FileErrorKind::Create);
  nuvrel::testing::ClearFaults();
  EXPECT_EQ(session->LedgerYear(), 2026);
  EXPECT_EQ(ReadBytes(home.folder / kYearRecordFileName), "2026\r\n");
}

TEST(FindYears, DamagedArchivesKeepTheirFailureAndTheirBytes) {
  Home home;
  std::string tooLarge = MarkedLedger("big");
  tooLarge.insert(1, kLedgerFileLimit, '9');
  const struct {
    const char* name;
    std::string bytes;
    FileErrorKind kind;
    int error;
  } damaged[] = {
      {"co2-2021.csv", LedgerFileBytes(kLedgerRows - 1, [](int, int) { return std::string("0"); }),
       FileErrorKind::TooFewLines, 0},
      {"co2-2022.csv", tooLarge, FileErrorKind::Open, EFBIG},
      {"co2-2023.csv", MarkedLedger("locked"), FileErrorKind::Open, EACCES},
  };
  for (const auto& d : damaged) home.Put(d.name, d.bytes);
  home.Put("co2-2024.csv", MarkedLedger("fine"));
  home.Put("co2.csv", MarkedLedger("now"));
  std::map<std::string, std::string> before = home.Snapshot();

  nuvrel::testing::FailOpensOf((home.folder / "co2-2023.csv").string(), EACCES);
  const auto session = StartSession(home.files);
  nuvrel::testing::ClearFaults();
  EXPECT_EQ(ViewOf(*session).past, (std::vector<std::string>{"co2-2021.csv:damaged", "co2-2022.csv:damaged",
                                                             "co2-2023.csv:damaged", "co2-2024.csv:fine"}));
  EXPECT_EQ(session->LedgerYear(), 2025);
  for (std::size_t i = 0; i < std::size(damaged); ++i) {
    SCOPED_TRACE(damaged[i].name);
    try {
      std::rethrow_exception(session->PastYears()[i].failure);
    } catch (const FileError& error) {
      EXPECT_EQ(error.kind(), damaged[i].kind);
      EXPECT_EQ(error.error(), damaged[i].error);
      EXPECT_EQ(error.path(), home.folder / damaged[i].name);
    }
  }
  // Neither the shut-down save nor a close touches them.
  session->Save(RateSettings(), {});
  session->CloseYear(2025, MarkedTable("next"), ArchiveCollision::Refuse);
  std::map<std::string, std::string> after = home.Snapshot();
  for (const auto& d : damaged) EXPECT_EQ(after[d.name], before[d.name]) << d.name;
}

// --- Closing a year --------------------------------------------------------------

// The households closing 2025: a year kept before, the record saying 2025,
// the ledger file as last saved ("1") and the year entered since ("2").
// The next year starts as "3".
constexpr std::string_view kSaved = "1";
constexpr std::string_view kEntered = "2";
constexpr std::string_view kNext = "3";

void ArrangeHousehold(const Home& home) {
  home.Put("co2-2024.csv", MarkedLedger("2024"));
  home.Put(kYearRecordFileName, "2025\r\n");
  home.Put("co2.csv", MarkedLedger(kSaved));
}

struct CloseCase {
  const char* name;
  std::function<void(const Home&)> arrange;  // after ArrangeHousehold
  std::function<void(const Home&)> faults;   // after start-up, just before the close
  ArchiveCollision collision;
  std::optional<FileErrorKind> failure;
  const char* failedFile;          // the file the failure names, where it matters
  bool untouched;                  // a failure leaves every byte; otherwise only the table was saved
  std::vector<std::string> past;  // after a close that succeeded
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

// The order of a close's writes, each a whole ledger: the dated backup of the
// file as last saved, the entered year into the ledger file, the archive,
// the dated backup of the entered year, the next year into the ledger file.
long LedgerWritesBefore(int writes) { return writes * static_cast<long>(MarkedLedger(kSaved).size()); }

const CloseCase kCloseCases[] = {
    {"NoArchiveYet", [](const Home&) {}, [](const Home&) {}, ArchiveCollision::Refuse, std::nullopt, nullptr, false,
     {"co2-2024.csv:2024", "co2-2025.csv:2"}},
    {"ArchiveOfTheYearIsRefused", [](const Home& h) { h.Put("co2-2025.csv", MarkedLedger("kept")); },
     [](const Home&) {}, ArchiveCollision::Refuse, FileErrorKind::Exists, nullptr, true, {}},
    {"ArchiveOfTheYearIsKeptBeside", [](const Home& h) { h.Put("co2-2025.csv", MarkedLedger("kept")); },
     [](const Home&) {}, ArchiveCollision::KeepBoth, std::nullopt, nullptr, false,
     {"co2-2024.csv:2024", "co2-2025.csv:kept", "co2-2025-2.csv:2"}},
    {"FolderOfTheYearsNameIsRefused", [](const Home& h) { fs::create_directory(h.folder / "co2-2025.csv"); },
     [](const Home&) {}, ArchiveCollision::Refuse, FileErrorKind::Exists, nullptr, true, {}},
    {"ReadOnlyFolder", [](const Home& h) { fs::create_directory(h.folder / "backup"); },
     [](const Home&) { nuvrel::testing::FailCreates(EROFS); }, ArchiveCollision::Refuse, FileErrorKind::Create, nullptr, true,
     {}},
    {"UnreadableLedgerIsNeverReplaced",
     [](const Home& h) {
       fs::remove(h.folder / "co2.csv");
       fs::create_symlink("co2.csv", h.folder / "co2.csv");  // a link to itself
     },
     [](const Home&) {}, ArchiveCollision::Refuse, FileErrorKind::Open, nullptr, true, {}},
    {"DiskFullAtTheArchive", [](const Home&) {},
     [](const Home&) { nuvrel::testing::FailWritesAfter(LedgerWritesBefore(2) + 100); }, ArchiveCollision::Refuse,
     FileErrorKind::Write, "co2-2025.csv", false, {}},
    {"DiskFullAtTheLedgerFile", [](const Home&) {},
     [](const Home&) { nuvrel::testing::FailWritesAfter(LedgerWritesBefore(4) + 100); }, ArchiveCollision::Refuse,
     FileErrorKind::Write, "co2.csv", false, {}},
};

class ClosingAYear : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ClosingAYear, LeavesTheOldStateOrTheNewOne) {
  const CloseCase& c = GetParam();
  Home home;
  ArrangeHousehold(home);
  c.arrange(home);
  const YearsView oldView = home.FreshView();
  const std::map<std::string, std::string> before = home.Snapshot();

  const auto session = StartSession(home.files);
  const bool ledgerRead = session->MayWriteLedger();
  session->Table().SetCellText(1, 1, kEntered);
  c.faults(home);
  std::optional<fs::path> archive;
  std::optional<FileErrorKind> failure;
  try {
    archive = session->CloseYear(2025, MarkedTable(kNext), c.collision);
  } catch (const FileError& error) {
    failure = error.kind();
    if (c.failedFile) {
      EXPECT_EQ(error.path(), home.folder / c.failedFile);
    }
  }
  nuvrel::testing::ClearFaults();
  ASSERT_EQ(failure, c.failure);

  if (failure) {
    EXPECT_EQ(MarkOf(session->Table()), kEntered) << "the table stays the closed year's";
    EXPECT_EQ(session->LedgerYear(), oldView.year);
    if (c.untouched) {
      EXPECT_EQ(home.Snapshot(), before);
    } else {
      // Only what the shut-down save would have done: the entered year
      // saved, the file as last saved kept as a dated backup.
      EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), MarkedLedger(kEntered));
      EXPECT_EQ(ReadBytes(home.folder / "backup" / "co2-2026-01-05-0930.csv"), MarkedLedger(kSaved));
      EXPECT_EQ(home.FreshView(), (YearsView{std::string(kEntered), oldView.past, oldView.year}));
    }
    EXPECT_EQ(fs::exists(home.folder / "co2-2025-2.csv"), false);
    if (ledgerRead) {
      // Nothing stands in the way of closing it once the fault is gone.
      const bool taken = fs::exists(fs::symlink_status(home.folder / "co2-2025.csv"));
      EXPECT_EQ(session->CloseYear(2025, MarkedTable(kNext), ArchiveCollision::KeepBoth).filename(),
                taken ? "co2-2025-2.csv" : "co2-2025.csv");
      EXPECT_EQ(MarkOf(session->Table()), kNext);
    }
    return;
  }
  ASSERT_TRUE(archive);
  const YearsView newView{std::string(kNext), c.past, 2026};
  EXPECT_EQ(ViewOf(*session), newView);
  EXPECT_EQ(home.FreshView(), newView) << "a fresh start sees the close";
  EXPECT_EQ(ReadBytes(*archive), MarkedLedger(kEntered));
  EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), MarkedLedger(kNext));
  EXPECT_EQ(ReadBytes(home.folder / kYearRecordFileName), "2026\r\n");
  EXPECT_EQ(session->YearRecordFailure(), nullptr);
  EXPECT_EQ(session->BackupFailure(), nullptr);
  EXPECT_TRUE(session->ArchiveExists(2025));
  // Both replaced versions of the ledger file are kept as dated backups.
  EXPECT_EQ(NamesIn(home.folder / "backup"),
            (std::vector<std::string>{"co2-2026-01-05-0930-2.csv", "co2-2026-01-05-0930.csv"}));
  // The shut-down save writes the next year, which the file holds already.
  session->Table().SetCellText(2, 2, "5");
  session->Save(RateSettings(), {});
  LedgerTable saved = MarkedTable(kNext);
  saved.SetCellText(2, 2, "5");
  LedgerLines lines;
  EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), LedgerBytes(saved, lines));
}

INSTANTIATE_TEST_SUITE_P(StartStates, ClosingAYear, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosingAYear, ArchiveHoldsExactlyWhatASaveWrites) {
  LedgerTable table;
  table.FillInitial();  // Japanese labels, written as Shift-JIS
  table.SetCellText(1, 1, "123.5");
  table.SetCellText(4, 7, "say \"hi\"");
  LedgerTable next;
  next.FillInitial();

  TempFolder saved;
  LedgerLines lines;
  SaveLedgerFile(table, lines, saved / "co2.csv");
  const std::string bytes = ReadBytes(saved / "co2.csv");

  Home home;
  const auto session = StartSession(home.files);
  session->Table().ReplaceCells(table);
  EXPECT_EQ(session->CloseYear(2025, next, ArchiveCollision::Refuse), home.folder / "co2-2025.csv");
  EXPECT_EQ(ReadBytes(home.folder / "co2-2025.csv"), bytes);
  EXPECT_TRUE(IsLedgerAsWritten(bytes));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kLedgerRows);
  ASSERT_TRUE(IsUtf8Text(table.CellText(0, 1))) << "a label that is no ASCII";
  EXPECT_NE(bytes.find(ToCp932(table.CellText(0, 1))), std::string::npos) << "labels in Shift-JIS";
  EXPECT_EQ(SplitLedgerFields(SplitLedgerLines(bytes)[7])[4], "say \"hi\"");
  ASSERT_EQ(session->PastYears().size(), 1u);
  EXPECT_TRUE(session->PastYears()[0].table->HasSameCells(*StartSession(home.files)->PastYears()[0].table));
  EXPECT_EQ(session->LedgerYear(), 2026);
  // The next year as a start reads it back: the empty corner as a blank,
  // written empty.
  next.SetCellText(0, 0, " ");
  LedgerLines shown;
  LedgerLines expected;
  EXPECT_EQ(LedgerBytes(session->Table(), shown), LedgerBytes(next, expected));
}

TEST(ClosingAYear, ADiskFillingUpAnywhereLosesNothing) {
  // Writes fail for good once the disk has taken `room` bytes, at every
  // point of the close in turn (each ledger is written in pieces).
  const long total = LedgerWritesBefore(5) + 6;
  int failed = 0;
  for (long room = 0; room <= total; room += 37) {
    SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
    Home home;
    ArrangeHousehold(home);
    const auto session = StartSession(home.files);
    session->Table().SetCellText(1, 1, kEntered);
    nuvrel::testing::LimitWriteSize(64);
    nuvrel::testing::FailWritesAfter(room);
    const std::optional<FileErrorKind> failure =
        FileErrorOf([&] { session->CloseYear(2025, MarkedTable(kNext), ArchiveCollision::Refuse); });
    nuvrel::testing::ClearFaults();
    const YearsView seen = home.FreshView();
    if (failure) {
      ++failed;
      EXPECT_EQ(failure, FileErrorKind::Write);
      EXPECT_EQ(seen.past, std::vector<std::string>{"co2-2024.csv:2024"});
      EXPECT_EQ(seen.year, 2025);
      EXPECT_TRUE(seen.table == kSaved || seen.table == kEntered) << seen.table;
      EXPECT_EQ(MarkOf(session->Table()), kEntered);
    } else {
      EXPECT_EQ(seen, (YearsView{std::string(kNext), {"co2-2024.csv:2024", "co2-2025.csv:2"}, 2026}));
    }
    for (const std::string& name : home.folder.Names()) EXPECT_NE(name.front(), '.') << name << " left behind";
  }
  EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace nuvrel::test
