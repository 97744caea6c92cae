// What a session may overwrite at the end, decided by how far its start-up
// got: a file it never read, or could not read, is never replaced by a
// fresh table or by defaults.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "storage/file_error.h"
#include "storage/ledger_session.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

enum class Settings { None, Own, Unreadable, UnderAFile };
enum class Ledger { None, Own, Unreadable, SixteenLines };
// How far start-up got before it stopped.
enum class Reached { Located, SettingsRead, TableFilled, LedgerRead };

const std::string kOwnSettings = "[Setup]\r\nE=0.2\r\n";

std::string LedgerText(int lines) {
  return LedgerFileBytes(lines, [](int column, int) { return std::string(column == 0 ? "r" : "0"); });
}

struct SessionCase {
  const char* name;
  Settings settings;
  Ledger ledger;
  Reached reached;
  bool settingsWritten;
  bool ledgerWritten;
  std::optional<FileErrorKind> saveFailure;
};

const SessionCase kCases[] = {
    {"FirstStartWritesBoth", Settings::None, Ledger::None, Reached::LedgerRead, true, true, {}},
    {"OwnFilesAreRewritten", Settings::Own, Ledger::Own, Reached::LedgerRead, true, true, {}},
    {"ShortLedgerIsKept", Settings::Own, Ledger::SixteenLines, Reached::LedgerRead, true, false, {}},
    {"UnreadableSettingsAreKept", Settings::Unreadable, Ledger::Own, Reached::LedgerRead, false, true, {}},
    {"UnreadableLedgerIsKept", Settings::Own, Ledger::Unreadable, Reached::LedgerRead, true, false, {}},
    {"StopBeforeTheFillKeepsTheLedger", Settings::Own, Ledger::Own, Reached::SettingsRead, true, false, {}},
    {"StopBeforeTheLedgerWasReadKeepsIt", Settings::Own, Ledger::Own, Reached::TableFilled, true, false, {}},
    {"StopBeforeTheSettingsKeepsBoth", Settings::Own, Ledger::Own, Reached::Located, false, false, {}},
    {"FailedSettingsStillSaveTheLedger", Settings::UnderAFile, Ledger::Own, Reached::LedgerRead, false, true,
     FileErrorKind::Write},
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class SessionSaves : public ::testing::TestWithParam<SessionCase> {};

TEST_P(SessionSaves, WritesOnlyWhatStartUpRead) {
  const SessionCase& c = GetParam();
  TempFolder folder;
  SessionFiles files{folder / "nuvl.ini", folder / "co2.csv"};
  switch (c.settings) {
    case Settings::None: break;
    case Settings::Own: WriteBytes(files.settings, kOwnSettings); break;
    case Settings::Unreadable: fs::create_symlink("nuvl.ini", files.settings); break;  // a link to itself
    case Settings::UnderAFile:
      WriteBytes(folder / "file", "");
      files.settings = folder / "file" / "nuvl.ini";
      break;
  }
  switch (c.ledger) {
    case Ledger::None: break;
    case Ledger::Own: WriteBytes(files.ledger, LedgerText(kLedgerRows)); break;
    case Ledger::Unreadable: fs::create_symlink("co2.csv", files.ledger); break;
    case Ledger::SixteenLines: WriteBytes(files.ledger, LedgerText(kLedgerRows - 1)); break;
  }
  const auto bytesOf = [](const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) ? ReadBytes(file) : std::string("not a readable file");
  };
  const std::string settingsBefore = bytesOf(files.settings);
  const std::string ledgerBefore = bytesOf(files.ledger);

  LedgerSession session(files);
  RateSettings rates;
  const std::function<void()> steps[] = {
      [&] { session.LocateFiles(); },
      [&] { session.ReadSettings(rates); },
      [&] { session.FillTable(); },
      [&] { session.ReadLedger(); },
  };
  for (int step = 0; step <= static_cast<int>(c.reached); ++step) {
    try {
      steps[step]();
    } catch (const FileError&) {
      // A failing step ends start-up there, as it does in the window.
      break;
    }
  }
  EXPECT_EQ(session.MayWriteSettings(), c.settingsWritten || c.saveFailure.has_value());
  EXPECT_EQ(session.MayWriteLedger(), c.ledgerWritten);

  // Changes that only a save can carry to the files.
  rates.SetText(1, "0.75");
  session.Table().SetCellText(0, 1, "saved");
  EXPECT_EQ(FileErrorOf([&] { session.Save(rates, {}); }), c.saveFailure);

  const std::string settingsAfter = bytesOf(files.settings);
  const std::string ledgerAfter = bytesOf(files.ledger);
  if (c.settingsWritten) {
    EXPECT_NE(settingsAfter.find("E=0.75\r\n"), std::string::npos) << settingsAfter;
  } else {
    EXPECT_EQ(settingsAfter, settingsBefore);
  }
  if (c.ledgerWritten) {
    EXPECT_NE(ledgerAfter.find("\r\n\"saved\","), std::string::npos) << ledgerAfter;
  } else {
    EXPECT_EQ(ledgerAfter, ledgerBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionSaves, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LedgerSession, FindsTheProgramsSettingsFileWhenGivenNone) {
  LedgerSession session;
  session.LocateFiles();
  EXPECT_EQ(session.Files().settings.filename(), "nuvl.ini");
  EXPECT_EQ(session.Files().ledger, "co2.csv");
}

TEST(LedgerSession, BothFailuresReportTheSettingsFirst) {
  TempFolder folder;
  WriteBytes(folder / "file", "");
  LedgerSession session({folder / "file" / "nuvl.ini", folder / "file" / "co2.csv"});
  RateSettings rates;
  session.LocateFiles();
  session.ReadSettings(rates);
  session.FillTable();
  session.ReadLedger();
  try {
    session.Save(rates, {});
    ADD_FAILURE() << "the save cannot succeed";
  } catch (const FileError& error) {
    EXPECT_EQ(error.kind(), FileErrorKind::Write);
    EXPECT_NE(std::string(error.what()).find("nuvl.ini"), std::string::npos) << error.what();
  }
}

// Opens a session over the files as start-up does.
void StartSession(LedgerSession& session, RateSettings& rates) {
  session.LocateFiles();
  session.ReadSettings(rates);
  session.FillTable();
  session.ReadLedger();
  session.FindYears();
}

// Row r carries label "r<r>" and, in column 1, r * 10.
std::string NumberedLedger(const std::string& lineEnd) {
  std::string bytes = LedgerFileBytes(kLedgerRows, [](int column, int row) {
    return column == 0 ? "r" + std::to_string(row) : std::to_string(column == 1 ? row * 10 : 0);
  });
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += lineEnd.size()) {
    bytes.replace(at, 2, lineEnd);
  }
  return bytes;
}

// Some editors end each line with CR CR LF: the file reads whole, and as it
// is not what the save writes, its bytes are kept before the first save.
TEST(LedgerSession, CrCrLfLedgerReadsWholeAndIsKeptBeforeTheSave) {
  TempFolder folder;
  const SessionFiles files{folder / "nuvl.ini", folder / "co2.csv"};
  const std::string bytes = NumberedLedger("\r\r\n");
  WriteBytes(files.ledger, bytes);
  LedgerSession session(files);
  RateSettings rates;
  StartSession(session, rates);
  for (int row = 1; row < kLedgerRows; ++row) EXPECT_EQ(session.Table().CellText(1, row), std::to_string(row * 10));
  EXPECT_EQ(session.LedgerFileForm(), LedgerForm::Other);
  EXPECT_EQ(session.PlannedLedgerCopy(), folder / "co2.csv.bak");
  ASSERT_TRUE(session.MayWriteLedger());
  session.Save(rates, {});
  EXPECT_EQ(ReadBytes(folder / "co2.csv.bak"), bytes);
  EXPECT_EQ(ReadBytes(files.ledger), NumberedLedger("\r\n"));
}

// A kept year is never written: one whose rows another program reordered
// is read in month order, and says so.
TEST(LedgerSession, KeptYearOutOfMonthOrderIsReadInOrder) {
  TempFolder folder;
  const SessionFiles files{folder / "nuvl.ini", folder / "co2.csv"};
  LedgerTable year;
  year.FillInitial();
  for (int row = 1; row < kLedgerRows; ++row) year.SetCellText(1, row, std::to_string(row));
  LedgerTable shuffled(year);
  shuffled.MoveRow(13, 2);
  shuffled.MoveRow(7, 9);
  LedgerLines lines;
  const std::string kept = LedgerBytes(shuffled, lines);
  WriteBytes(folder / "co2-2025.csv", kept);
  WriteBytes(folder / "co2-2024.csv", LedgerBytes(year, lines));
  LedgerSession session(files);
  RateSettings rates;
  StartSession(session, rates);
  ASSERT_EQ(session.PastYears().size(), 2u);
  EXPECT_FALSE(session.PastYears()[0].reordered);
  const LedgerSession::PastYear& past = session.PastYears()[1];
  ASSERT_NE(past.table, nullptr);
  EXPECT_TRUE(past.reordered);
  for (int row = 1; row < kLedgerRows; ++row) {
    EXPECT_EQ(past.table->CellText(0, row), RowLabel(row)) << row;
    EXPECT_EQ(past.table->CellText(1, row), std::to_string(row)) << row;
  }
  session.Save(rates, {});
  EXPECT_EQ(ReadBytes(folder / "co2-2025.csv"), kept);
}

}  // namespace
}  // namespace nuvrel::test
