// A close of the year, and its undo, as one step: the journal that commits
// them, what a start does with what a kill left, and a kill at every system
// call of a close followed by a session that changes the ledger.

#include "storage/year_change.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/rate_settings.h"
#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/ledger_session.h"
#include "storage/ledger_years.h"
#include "storage/month_records_file.h"
#include "tests/storage/years_fixture.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

using Step = YearChangeStep;

TEST(Journal, NamesOnlyTheLedgersOwnFilesAndReadsBackWhatItWrites) {
  const std::vector<Step> steps = {{Step::Put, "co2-2025.csv"},  {Step::Put, "co2-2025-months.csv"},
                                   {Step::Remove, "co2-months.csv"}, {Step::Put, "co2.csv"},
                                   {Step::Put, "co2-year.txt"},   {Step::Remove, "co2-2024-3.csv"},
                                   {Step::Put, "co2-2025-target.txt"}, {Step::Remove, "co2-target.txt"},
                                   {Step::Remove, "co2-2024-3-target.txt"}};
  const std::string bytes = JournalBytes(steps);
  EXPECT_EQ(ParseJournal(bytes, "co2.csv"), steps);
  EXPECT_EQ(ParseJournal("nuvrel year change\nput co2.csv\nend\n", "co2.csv"),
            (std::vector<Step>{{Step::Put, "co2.csv"}}))
      << "line feeds alone";
  EXPECT_EQ(ParseJournal("nuvrel year change\r\nend\r\n", "co2.csv"), std::vector<Step>{});

  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"empty", ""},
      {"no heading", "put co2.csv\r\nend\r\n"},
      {"no end", "nuvrel year change\r\nput co2.csv\r\n"},
      {"cut inside the end", "nuvrel year change\r\nput co2.csv\r\nen"},
      {"bytes after the end", "nuvrel year change\r\nend\r\nput co2.csv\r\n"},
      {"another verb", "nuvrel year change\r\nmove co2.csv\r\nend\r\n"},
      {"two blanks", "nuvrel year change\r\nput  co2.csv\r\nend\r\n"},
      {"a folder in the name", "nuvrel year change\r\nput ../co2.csv\r\nend\r\n"},
      {"an absolute path", "nuvrel year change\r\nremove /etc/passwd\r\nend\r\n"},
      {"a file not of the ledger", "nuvrel year change\r\nremove notes.txt\r\nend\r\n"},
      {"the settings file", "nuvrel year change\r\nput nuvl.ini\r\nend\r\n"},
      {"another ledger's records", "nuvrel year change\r\nput other-months.csv\r\nend\r\n"},
      {"another ledger's target", "nuvrel year change\r\nput other-target.txt\r\nend\r\n"},
      {"the household profile", "nuvrel year change\r\nremove co2-household.txt\r\nend\r\n"},
      {"the journal itself", "nuvrel year change\r\nremove .co2.csv.journal\r\nend\r\n"},
      {"an empty name", "nuvrel year change\r\nremove \r\nend\r\n"},
      {"a NUL in the name", std::string("nuvrel year change\r\nremove co2.csv\0x\r\nend\r\n", 42)},
  };
  for (const auto& c : refused) EXPECT_FALSE(ParseJournal(c.bytes, "co2.csv")) << c.what;
  // Another ledger's name has its own records file.
  EXPECT_TRUE(IsYearChangeFile("home-months.csv", "home.csv"));
  EXPECT_FALSE(IsYearChangeFile("co2-months.csv", "home.csv"));
  EXPECT_TRUE(IsYearChangeFile("home-target.txt", "home.csv"));
  EXPECT_FALSE(IsYearChangeFile("co2-target.txt", "home.csv"));
}

// A process id that no process has any longer.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(SettlingAtStart, FinishesACommittedChangeAndDropsAnUncommittedOne) {
  const std::string gone = std::to_string(GonePid());
  const struct {
    const char* what;
    bool journal;
  } cases[] = {{"committed", true}, {"staged only", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Home home;
    home.Put("co2.csv", MarkedLedger("2"));
    home.Put("co2-months.csv", "records of 2");
    home.Put(".co2.csv.next", MarkedLedger("3"));
    home.Put(".co2-2025.csv.next", MarkedLedger("2"));
    home.Put(".co2-year.txt.next", "2026\r\n");
    // What killed saves left: ours go, anyone else's stay.
    home.Put(".co2-year.txt." + gone + "-0.tmp", "20");
    home.Put("..co2.csv.next." + gone + "-3.tmp", "half");
    home.Put(".notes.txt." + gone + "-0.tmp", "not ours");
    home.Put(".photos.next", "not ours");
    if (c.journal) {
      home.Put(".co2.csv.journal", JournalBytes({{Step::Put, "co2-2025.csv"},
                                                 {Step::Remove, "co2-months.csv"},
                                                 {Step::Put, "co2.csv"},
                                                 {Step::Put, "co2-year.txt"}}));
    }
    EXPECT_EQ(SettleYearChange(home.files.ledger), c.journal);
    std::vector<std::string> expected = {".notes.txt." + gone + "-0.tmp", ".photos.next", "co2.csv"};
    if (c.journal) {
      expected.insert(expected.end(), {"co2-2025.csv", "co2-year.txt"});
      EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), MarkedLedger("3"));
      EXPECT_EQ(ReadBytes(home.folder / "co2-2025.csv"), MarkedLedger("2"));
      EXPECT_EQ(home.FreshView(), (YearsView{"3", {"co2-2025.csv:2"}, 2026}));
    } else {
      expected.push_back("co2-months.csv");
      EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), MarkedLedger("2"));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(home.folder.Names(), expected);
  }
}

TEST(SettlingAtStart, LeavesEveryFileWhenTheJournalIsNotOurs) {
  for (const char* journal : {("nuvrel year change\r\nput ../co2.csv\r\nend\r\n"),
                                    ("nuvrel year change\r\nput co2.csv\r\n")}) {
    Home home;
    home.Put("co2.csv", MarkedLedger("2"));
    home.Put(".co2.csv.next", MarkedLedger("3"));
    home.Put(".co2.csv.journal", journal);
    const auto before = home.Snapshot();
    EXPECT_THROW(SettleYearChange(home.files.ledger), FileError);
    EXPECT_EQ(home.Snapshot(), before);
    // The start reads nothing over it, and so never writes the ledger.
    const auto session = StartSession(home.files);
    EXPECT_FALSE(session->MayWriteLedger());
    session->Save(RateSettings(), {});
    EXPECT_EQ(ReadBytes(home.folder / "co2.csv"), MarkedLedger("2"));
  }
}

MonthRecords SomeRates() {
  MonthRecords records;
  RateSettings rates;
  rates.SetText(1, "31");
  records.KeepRates(4, rates);
  return records;
}

// Households about to close 2025: a year entered ("2") over what was saved,
// maybe a past year with a record, maybe the months' rates and a target
// beside it.
struct KillCase {
  const char* name;
  bool pastYearAndRecord;
  bool monthRecords;
  bool target;
  std::string_view saved;
  std::string_view entered;
  std::string_view next;
};

const KillCase kKillCases[] = {
    {"EnteredYearAfterAPastOne", true, true, true, "1", "2", "3"},
    {"FirstCloseWithoutARecord", false, false, false, "1", "1", "0"},
    // All zeros into all zeros: the ledger file's bytes never change.
    {"ZerosIntoZeros", true, false, false, "0", "0", "0"},
};

class KilledClose : public ::testing::TestWithParam<KillCase> {};

// The close runs in a child killed at each of its system calls in turn
// until one run gets through. After each kill a start sees the year before
// the close or after it; a session then changes the ledger and saves, and a
// restart still sees the same year under the same name with the change.
TEST_P(KilledClose, EveryStartSeesOneYearUnderItsOwnNameEvenAfterAChange) {
  const KillCase& c = GetParam();
  const std::string records = MonthRecordsBytes(SomeRates());
  // A hand edit's bytes, which the close moves as they are.
  const std::string target = "percent = 5\nbase=year:2024\r\n";
  const auto arrange = [&](const Home& home) {
    if (c.pastYearAndRecord) {
      home.Put("co2-2024.csv", MarkedLedger("2024"));
      home.Put(kYearRecordFileName, "2025\r\n");
    }
    home.Put("co2.csv", MarkedLedger(c.saved));
    if (c.monthRecords) home.Put("co2-months.csv", records);
    if (c.target) home.Put("co2-target.txt", target);
  };
  const std::vector<std::string> pastBefore =
      c.pastYearAndRecord ? std::vector<std::string>{"co2-2024.csv:2024"} : std::vector<std::string>{};
  const std::optional<int> yearBefore = c.pastYearAndRecord ? std::optional(2025) : std::nullopt;
  std::vector<std::string> pastAfter = pastBefore;
  pastAfter.push_back("co2-2025.csv:" + std::string(c.entered));
  const YearsView closed{std::string(c.next), pastAfter, 2026};
  const auto isOld = [&](const YearsView& v) {
    return (v.table == c.saved || v.table == c.entered) && v.past == pastBefore && v.year == yearBefore;
  };
  const auto close = [&c](LedgerSession& session) {
    session.Table().SetCellText(1, 1, std::string(c.entered));
    session.CloseYear(2025, MarkedTable(c.next), ArchiveCollision::Refuse);
  };

  long step = 1;
  int oldSeen = 0;
  for (;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    Home home;
    arrange(home);
    {
      const auto session = StartSession(home.files);
      if (!KilledAtStep(step, [&] { close(*session); })) break;
    }
    YearsView seen;
    {
      const auto fresh = StartSession(home.files);
      seen = ViewOf(*fresh);
      const bool old = isOld(seen);
      ASSERT_TRUE(old || seen == closed) << ::testing::PrintToString(seen);
      oldSeen += old ? 1 : 0;
      // The months' rates stay with the year they belong to.
      const bool recordsNow = fs::exists(home.folder / "co2-months.csv");
      const bool recordsKept = fs::exists(home.folder / "co2-2025-months.csv");
      EXPECT_EQ(recordsNow, old && c.monthRecords);
      EXPECT_EQ(recordsKept, !old && c.monthRecords);
      if (c.monthRecords) {
        EXPECT_EQ(ReadBytes(home.folder / (old ? "co2-months.csv" : "co2-2025-months.csv")), records);
      }
      // So does the target, and the next year starts without one.
      EXPECT_EQ(fs::exists(home.folder / "co2-target.txt"), old && c.target);
      EXPECT_EQ(fs::exists(home.folder / "co2-2025-target.txt"), !old && c.target);
      if (c.target) {
        EXPECT_EQ(ReadBytes(home.folder / (old ? "co2-target.txt" : "co2-2025-target.txt")), target);
      }
      // A registration, saved as it is made.
      fresh->Table().SetCellText(2, 2, "7");
      fresh->SaveLedger();
    }
    const auto restarted = StartSession(home.files);
    EXPECT_EQ(ViewOf(*restarted), seen) << "the same year under the same name after a change";
    EXPECT_EQ(restarted->Table().CellText(2, 2), "7");
    if (isOld(seen)) {
      close(*restarted);
      EXPECT_EQ(ViewOf(*restarted).past, pastAfter) << "closed again";
    }
    for (const std::string& name : home.folder.Names()) {
      EXPECT_NE(name.front(), '.') << name << " left behind";
      EXPECT_NE(name, "co2-2025-2.csv") << "a second copy of the year";
    }
  }
  std::cout << "[ killed close ] " << c.name << ": killed at each of " << step - 1 << " steps of closing a year, "
            << oldSeen << " of them before its commit point\n";
  EXPECT_GT(step, 20) << "a close takes this many steps";
  EXPECT_GT(oldSeen, 0);
  EXPECT_LT(oldSeen, step - 1) << "some kills came after the commit point";
}

INSTANTIATE_TEST_SUITE_P(StartStates, KilledClose, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosingAYear, TheFirstStartAfterItHasNothingToSave) {
  Home home;
  home.Put("co2.csv", MarkedLedger("2"));
  LedgerTable next = MarkedTable("0");
  next.SetCellText(0, 0, "");  // as the initial fill and a reset leave it
  StartSession(home.files)->CloseYear(2025, next, ArchiveCollision::Refuse);
  const auto before = home.Snapshot();
  EXPECT_TRUE(before.at("co2.csv").starts_with("\"\",")) << "the corner empty, as every save writes it";
  const auto started = StartSession(home.files);
  EXPECT_EQ(started->Table().CellText(0, 0), " ") << "as any file's empty field reads";
  started->SaveLedger();
  EXPECT_EQ(home.Snapshot(), before) << "no rewrite, no backup of an unchanged year";
}

}  // namespace
}  // namespace nuvrel::test
