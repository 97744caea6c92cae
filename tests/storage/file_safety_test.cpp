// What keeps the two files, a household's only copy of its year, from being
// altered, cut or mixed: each test is named for what it protects.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <iostream>
#include <string>

#include "storage/atomic_file.h"
#include "storage/file_limits.h"
#include "storage/ini_file.h"
#include "storage/ledger_file.h"
#include "storage/settings_file.h"
#include "storage/text_codec.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/killed_at_step.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

using namespace std::string_literals;

// A settings file as a user might have it: their own spacing, a value that
// is not Shift-JIS, a hexadecimal width, a NUL in a comment, their own
// section after it.
const std::string kOwnSettings =
    "[Setup]\r\n"
    "E = 0.12\r\n"
    "W=\x80\xFF 0.16\r\n"
    "; a note\0 with a NUL\r\n"s
    "G=0.7\r\n"
    "[Form]\r\n"
    "Width=$2BC\r\n"
    "Left=10\r\n"
    "Top=20\r\n"
    "[Mine]\r\n"
    "Diary=\x93\xFA\x8B\x4C\r\n";

TEST(SettingsFaithfulness, LinesTheProgramDidNotChangeKeepTheirBytes) {
  TempFolder folder;
  WriteBytes(folder / "nuvl.ini", kOwnSettings);
  RateSettings rates;
  const WindowGeometry geometry = ReadSettingsFile(folder / "nuvl.ini", rates);
  EXPECT_EQ(rates.Text(3), "0.7") << "read past the NUL";
  EXPECT_EQ(geometry, (WindowGeometry{700, 670, 10, 20}));
  WriteSettingsFile(folder / "nuvl.ini", rates, geometry);
  // Only the keys the file lacked are added, after the last entry of their
  // section; every byte that was there stays.
  std::string expected = kOwnSettings;
  const std::size_t missingRates = expected.find("G=0.7\r\n") + 7;
  std::string added;
  for (int number = 4; number <= kRateCount; ++number) {
    added += std::string(kRateInfo[static_cast<std::size_t>(number - 1)].key) + "=" + rates.Text(number) + "\r\n";
  }
  expected.insert(missingRates, added);
  expected.insert(expected.find("Top=20\r\n") + 8, "Height=670\r\n");
  EXPECT_EQ(ReadBytes(folder / "nuvl.ini"), expected);
}

TEST(SettingsFaithfulness, ChangedValueRewritesOnlyItsOwnLine) {
  TempFolder folder;
  WriteBytes(folder / "nuvl.ini", kOwnSettings);
  RateSettings rates;
  WindowGeometry geometry = ReadSettingsFile(folder / "nuvl.ini", rates);
  rates.SetText(1, "0.5");
  geometry.left = 11;
  WriteSettingsFile(folder / "nuvl.ini", rates, geometry);
  const std::string bytes = ReadBytes(folder / "nuvl.ini");
  EXPECT_NE(bytes.find("\r\nE = 0.5\r\nW=\x80\xFF 0.16\r\n; a note\0 with a NUL\r\n"s), std::string::npos);
  EXPECT_NE(bytes.find("Width=$2BC\r\nLeft=11\r\nTop=20\r\nHeight=670\r\n[Mine]\r\nDiary=\x93\xFA\x8B\x4C\r\n"),
            std::string::npos);
}

TEST(LedgerFaithfulness, CellsTheProgramDidNotChangeKeepTheirBytes) {
  // Labels from another encoding (EUC-JP, Latin-1), a quantity with a byte
  // that is no Shift-JIS, and a Shift-JIS character that has two codes (NEC
  // and IBM rows): none would survive a decode and encode.
  const auto ledger = [](std::string_view changed) {
    return LedgerFileBytes(kLedgerRows, [changed](int column, int row) {
      if (column == 0 && row == 1) return std::string("\xB0\xEC\xB7\xEE");  // "一月" in EUC-JP
      if (column == 0 && row == 2) return std::string("F\xE9vrier");
      if (column == 3 && row == 4) return std::string("1\x80");
      if (column == 0 && row == 5) return std::string("\xED\x40");
      if (column == 5 && row == 7 && !changed.empty()) return std::string(changed);
      return std::to_string(column);
    });
  };
  TempFolder folder;
  WriteBytes(folder / "co2.csv", ledger(""));
  LedgerTable table;
  LedgerLines lines;
  LoadLedgerFile(table, lines, folder / "co2.csv");
  table.SetCellText(5, 7, "12");  // one cell the program changes
  SaveLedgerFile(table, lines, folder / "co2.csv");
  EXPECT_EQ(ReadBytes(folder / "co2.csv"), ledger("12"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"co2.csv"}) << "a ledger in its own form needs no copy";
}

TEST(FileSizeLimits, TooLargeFilesAreNeitherReadNorReplaced) {
  // A device is no regular file, so as the ledger it counts as no file at
  // start-up; the save still refuses to replace what it cannot read.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    LedgerReadResult ledgerRead;
  } cases[] = {
      {"one byte over the limit", [](const fs::path& f) { WriteBytes(f, std::string(kSettingsFileLimit + 1, '\n')); },
       LedgerReadResult::Unreadable},
      {"a sparse 2 GB file", [](const fs::path& f) { MakeSparseFile(f, 2LL << 30); },
       LedgerReadResult::Unreadable},
      {"a sparse 64 GB file", [](const fs::path& f) { MakeSparseFile(f, 64LL << 30); },
       LedgerReadResult::Unreadable},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, LedgerReadResult::NoFile},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    c.make(folder / "nuvl.ini");
    c.make(folder / "co2.csv");
    const auto sizeOf = [](const fs::path& f) { return fs::is_symlink(f) ? 0 : fs::file_size(f); };
    const auto settingsSize = sizeOf(folder / "nuvl.ini");
    const auto ledgerSize = sizeOf(folder / "co2.csv");
    nuvrel::testing::ClearFaults();

    RateSettings rates;
    SettingsReadResult settingsRead = SettingsReadResult::Read;
    EXPECT_EQ(ReadSettingsFile(folder / "nuvl.ini", rates, &settingsRead), WindowGeometry{}) << c.what;
    EXPECT_EQ(settingsRead, SettingsReadResult::Unreadable) << c.what;
    EXPECT_EQ(FileErrorOf([&] { WriteSettingsFile(folder / "nuvl.ini", rates, WindowGeometry{}); }),
              FileErrorKind::Write)
        << c.what;

    LedgerTable table;
    LedgerLines lines;
    LedgerReadResult ledgerRead = LedgerReadResult::NotAttempted;
    const std::optional<FileErrorKind> loadError =
        FileErrorOf([&] { LoadLedgerFile(table, lines, folder / "co2.csv", &ledgerRead); });
    EXPECT_EQ(ledgerRead, c.ledgerRead) << c.what;
    EXPECT_EQ(loadError, c.ledgerRead == LedgerReadResult::Unreadable ? std::optional(FileErrorKind::Open) : std::nullopt)
        << c.what;
    EXPECT_EQ(FileErrorOf([&] { SaveLedgerFile(table, lines, folder / "co2.csv"); }), FileErrorKind::Open) << c.what;

    EXPECT_EQ(sizeOf(folder / "nuvl.ini"), settingsSize) << c.what;
    EXPECT_EQ(sizeOf(folder / "co2.csv"), ledgerSize) << c.what;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"co2.csv", "nuvl.ini"})) << c.what;
    EXPECT_EQ(nuvrel::testing::Counts().writes, 0) << c.what;
    // Nothing is read past one byte over each limit (twice per file: read and save).
    EXPECT_LE(nuvrel::testing::Counts().bytesRead,
              static_cast<long>(2 * (kSettingsFileLimit + 1) + 2 * (kLedgerFileLimit + 1)))
        << c.what;
  }
}

// What a save writes, the next start must be able to read.
TEST(FileSizeLimits, SaveNeverWritesAFileTooLargeToReadBack) {
  TempFolder folder;
  const std::string settings = "[Mine]\r\n" + std::string(kSettingsFileLimit - 100, 'x') + "\r\n";
  WriteBytes(folder / "nuvl.ini", settings);
  RateSettings rates;
  EXPECT_EQ(FileErrorOf([&] {
              WriteSettingsFile(folder / "nuvl.ini", rates, ReadSettingsFile(folder / "nuvl.ini", rates));
            }),
            FileErrorKind::Write);
  EXPECT_EQ(ReadBytes(folder / "nuvl.ini"), settings);

  // An unquoted cell full of quotes doubles them when it is written quoted.
  std::string ledger;
  for (int row = 0; row < kLedgerRows; ++row) ledger += row == 5 ? "x" + std::string(40000, '"') + "\r\n" : "1\r\n";
  ASSERT_LE(ledger.size(), kLedgerFileLimit);
  WriteBytes(folder / "co2.csv", ledger);
  LedgerTable table;
  LedgerLines lines;
  LoadLedgerFile(table, lines, folder / "co2.csv");
  EXPECT_EQ(FileErrorOf([&] { SaveLedgerFile(table, lines, folder / "co2.csv"); }), FileErrorKind::Write);
  EXPECT_EQ(ReadBytes(folder / "co2.csv"), ledger);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"co2.csv", "nuvl.ini"}));
}

TEST(SettingsSave, LargeFileIsRewrittenOnceAndFlushedOnce) {
  TempFolder folder;
  std::string own = "[Mine]\r\n";
  for (int i = 0; own.size() < kSettingsFileLimit - 4096; ++i) own += "key" + std::to_string(i) + "=some text\r\n";
  WriteBytes(folder / "nuvl.ini", own);
  RateSettings rates;
  rates.SetText(2, "0.2");
  nuvrel::testing::ClearFaults();
  WriteSettingsFile(folder / "nuvl.ini", rates, WindowGeometry{});
  const nuvrel::testing::CallCounts counts = nuvrel::testing::Counts();
  EXPECT_EQ(counts.bytesWritten, static_cast<long>(fs::file_size(folder / "nuvl.ini")));
  EXPECT_EQ(counts.syncs, 1);
  EXPECT_EQ(counts.renames, 1);
  EXPECT_EQ(ReadBytes(folder / "nuvl.ini").substr(0, own.size()), own);
}

TEST(KilledSave, EachFileIsOldOrNewAndTheNextSaveClearsWhatTheKillLeft) {
  const std::string oldLedger = "\"a\",\"b\"\r\nnot a ledger\r\n";  // also makes the save keep a copy
  RateSettings rates;
  rates.SetText(4, "2.5");
  LedgerTable table;
  table.FillInitial();
  table.SetCellText(2, 3, "42");
  const auto save = [&](const fs::path& folder) {
    WriteSettingsFile(folder / "nuvl.ini", rates, WindowGeometry{700, 600, 1, 2});
    LedgerLines lines;
    SaveLedgerFile(table, lines, folder / "co2.csv");
  };
  TempFolder reference;
  WriteBytes(reference / "nuvl.ini", kOwnSettings);
  WriteBytes(reference / "co2.csv", oldLedger);
  save(reference.path());
  const std::string newSettings = ReadBytes(reference / "nuvl.ini");
  const std::string newLedger = ReadBytes(reference / "co2.csv");

  long step = 1;
  for (;; ++step) {
    TempFolder folder;
    WriteBytes(folder / "nuvl.ini", kOwnSettings);
    WriteBytes(folder / "co2.csv", oldLedger);
    if (!KilledAtStep(step, [&] { save(folder.path()); })) break;
    const std::string settings = ReadBytes(folder / "nuvl.ini");
    const std::string ledger = ReadBytes(folder / "co2.csv");
    EXPECT_TRUE(settings == kOwnSettings || settings == newSettings) << step;
    EXPECT_TRUE(ledger == oldLedger || ledger == newLedger) << step;
    if (fs::exists(folder / "co2.csv.bak")) {
      EXPECT_EQ(ReadBytes(folder / "co2.csv.bak"), oldLedger) << step;
    }
    // The dead process's temporary files go with the next save.
    save(folder.path());
    for (const std::string& name : folder.Names()) {
      EXPECT_TRUE(name == "nuvl.ini" || name == "co2.csv" || name == "co2.csv.bak") << step << " left " << name;
    }
  }
  std::cout << "[ killed save ] killed at each of " << step - 1 << " steps of saving both files\n";
  EXPECT_GT(step, 20) << "the saves take this many steps";
}

TEST(StaleTemporaryFiles, OnlyThoseOfEndedProcessesAreRemoved) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = std::to_string(ended);
  const std::string alive = std::to_string(::getppid());
  TempFolder folder;
  const std::vector<std::string> kept = {
      ".co2.csv." + alive + "-0.tmp",           // its process still runs
      ".co2.csv." + std::to_string(::getpid()) + "-7.tmp",  // this process's own
      ".co2.csv.x" + dead + "-0.tmp",           // not the pattern
      ".co2.csv." + dead + "-.tmp",
      ".other." + dead + "-0.tmp",              // another file's
      "co2.csv." + dead + "-0.tmp",
  };
  for (const std::string& name : kept) WriteBytes(folder / name, "x");
  WriteBytes(folder / (".co2.csv." + dead + "-0.tmp"), "stale");
  WriteBytes(folder / (".co2.csv." + dead + "-15.tmp"), "stale");
  LedgerTable table;
  LedgerLines lines;
  SaveLedgerFile(table, lines, folder / "co2.csv");
  std::vector<std::string> expected = kept;
  expected.push_back("co2.csv");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.Names(), expected);
}

}  // namespace
}  // namespace nuvrel::test
