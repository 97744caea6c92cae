#include "storage/ledger_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/text_codec.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

using Row = std::vector<std::string>;

Row RowTexts(const LedgerTable& table, int row) {
  Row texts;
  for (int column = 0; column < kLedgerColumns; ++column) texts.push_back(table.CellText(column, row));
  return texts;
}

LedgerTable InitialTable() {
  LedgerTable table;
  table.FillInitial();
  return table;
}

// A file of `count` lines, line r holding "r0".."r11" (with "row" as r).
std::string NumberedLines(int count) {
  return LedgerFileBytes(count, [](int column, int row) { return std::to_string(row) + "." + std::to_string(column); });
}

Row NumberedRow(int row) {
  Row texts;
  for (int column = 0; column < kLedgerColumns; ++column) texts.push_back(std::to_string(row) + "." + std::to_string(column));
  return texts;
}

std::string BytesOf(const LedgerTable& table) {
  LedgerLines lines;
  return LedgerBytes(table, lines);
}

std::optional<FileErrorKind> KindOfLoadFailure(LedgerTable& table, const fs::path& file, LedgerReadResult& result) {
  LedgerLines lines;
  return FileErrorOf([&] { LoadLedgerFile(table, lines, file, &result); });
}

std::optional<FileErrorKind> KindOfSaveFailure(const fs::path& file) {
  LedgerLines lines;
  return FileErrorOf([&] { SaveLedgerFile(InitialTable(), lines, file); });
}

TEST(LedgerFile, FreshTableIsWrittenAsSeventeenQuotedShiftJisLines) {
  TempFolder folder;
  LedgerLines lines;
  SaveLedgerFile(InitialTable(), lines, folder / "co2.csv");
  const std::string zeros = R"(,"0","0","0","0","0","0","0","0","0","0","0")";
  std::string expected =
      R"x("","電力(kwh)","上水道(m3)","都市ガス(m3)","LPガス(m3)","ガソリン(L)","軽油(L)","灯油(L)",)x"
      R"x("ゴミ(45L袋)","C計(kg)","CO2計(kg)","金額(円)")x"
      "\r\n";
  for (const char* label : {"１月", "２月", "３月", "４月", "５月", "６月", "７月", "８月", "９月", "１０月", "１１月",
                            "１２月", "計", "C計", "CO2計", "金額"}) {
    expected += std::string("\"") + label + "\"" + zeros + "\r\n";
  }
  const std::string bytes = ReadBytes(folder / "co2.csv");
  EXPECT_EQ(FromCp932(bytes), expected);
  // Shift-JIS without a byte-order mark: the file opens with the empty
  // corner cell and "電力" is 93 64 97 CD.
  EXPECT_EQ(bytes.substr(0, 9), "\"\",\"\x93\x64\x97\xCD(");
  EXPECT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[1], "\"\x82\x50\x8C\x8E\"" + zeros);
}

TEST(LedgerFile, EveryKindOfCellTextSurvivesSaveAndLoad) {
  const Row texts = {"0",       "12345", "-7",     "101.22", "9.99999999E18", "5E-5",   "0.333333333333333",
                     "電力(kwh)", "１２月", "金額(円)", "say \"hi\"",   " ",      "ｱｲｳ"};
  LedgerTable saved;
  int next = 0;
  for (int row = 0; row < kLedgerRows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) {
      saved.SetCellText(column, row, texts[static_cast<std::size_t>(next++) % texts.size()]);
    }
  }
  TempFolder folder;
  LedgerLines lines;
  SaveLedgerFile(saved, lines, folder / "co2.csv");
  LedgerTable loaded;
  LoadLedgerFile(loaded, lines, folder / "co2.csv");
  for (int row = 0; row < kLedgerRows; ++row) EXPECT_EQ(RowTexts(loaded, row), RowTexts(saved, row)) << row;
  // Saved again, the loaded table gives the same bytes.
  const std::string first = ReadBytes(folder / "co2.csv");
  SaveLedgerFile(loaded, lines, folder / "co2.csv");
  EXPECT_EQ(ReadBytes(folder / "co2.csv"), first);
}

TEST(LedgerFile, QuoteInACellIsWrittenDoubledSoItRoundTrips) {
  LedgerTable table = InitialTable();
  table.SetCellText(0, 3, R"(a"b)");
  TempFolder folder;
  LedgerLines lines;
  SaveLedgerFile(table, lines, folder / "co2.csv");
  EXPECT_EQ(lines[3].substr(0, 7), R"("a""b",)");
  LedgerTable loaded;
  LoadLedgerFile(loaded, lines, folder / "co2.csv");
  EXPECT_EQ(RowTexts(loaded, 3), RowTexts(table, 3));
}

// An empty field reads as one blank; the corner, which nothing reads, is
// written empty however it came, so that a file read once and saved is the
// file a fresh table saves. Other cells go back as they read.
TEST(LedgerFile, EmptyCellComesBackAsOneBlankAndTheCornerIsWrittenEmpty) {
  const std::string fresh = BytesOf(InitialTable());
  const auto withFirstLine = [&fresh](std::string_view start) {
    return std::string(start) + fresh.substr(fresh.find(",\"\x93\x64\x97\xCD("));
  };
  const struct {
    const char* what;
    std::string file;       // loaded into the table; empty: the fresh table
    const char* corner;     // the corner's text as read
    std::string firstCell;  // what a save writes first
  } cases[] = {
      {"a fresh table", "", "", "\"\","},
      {"read back once", fresh, " ", "\"\","},
      {"as earlier versions wrote it after a read", withFirstLine("\" \""), " ", "\"\","},
      {"two blanks", withFirstLine("\"  \""), "  ", "\"  \","},
      {"a text", withFirstLine("\"x\""), "x", "\"x\","},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LedgerTable table = InitialTable();
    LedgerLines lines;
    if (!c.file.empty()) LoadLedger(table, lines, c.file);
    EXPECT_EQ(table.CellText(0, 0), c.corner);
    EXPECT_EQ(LedgerBytes(table, lines).substr(0, c.firstCell.size()), c.firstCell);
  }
  // A value cell's empty field is a blank from then on.
  std::string emptyValue = fresh;
  emptyValue.replace(emptyValue.find("\"0\""), 3, "\"\"");
  LedgerTable table = InitialTable();
  LedgerLines lines;
  LoadLedger(table, lines, emptyValue);
  EXPECT_EQ(table.CellText(1, 1), " ");
  EXPECT_EQ(SplitLedgerLines(LedgerBytes(table, lines))[1].substr(0, 14), "\"\x82\x50\x8C\x8E\",\" \",\"0\"");
}

TEST(LedgerFile, AFileHoldsATableWhoseBytesDifferOnlyInTheBlankCorner) {
  const std::string table = BytesOf(InitialTable());
  std::string blankCorner = table;
  blankCorner.insert(1, " ");
  std::string otherCell = table;
  otherCell.replace(otherCell.find("\"0\""), 3, "\"1\"");
  std::string otherCorner = table;
  otherCorner.insert(1, "x");
  const struct {
    const char* what;
    std::string file;
    bool holds;
  } cases[] = {
      {"the same bytes", table, true},
      {"a blank corner", blankCorner, true},
      {"a blank corner and another cell", [&] {
         std::string bytes = otherCell;
         bytes.insert(1, " ");
         return bytes;
       }(), false},
      {"another cell", otherCell, false},
      {"a corner with a text", otherCorner, false},
      {"no bytes", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LedgerFileHolds(c.file, table), c.holds) << c.what;
  EXPECT_FALSE(LedgerFileHolds(table, blankCorner)) << "a blank the table holds is no blank the file lacks";
}

TEST(LedgerFile, FieldsFillTheRowFromTheLeft) {
  const struct {
    const char* what;
    std::string line;
    Row row;
  } cases[] = {
      {"13 fields drop the last", "a,b,c,d,e,f,g,h,i,j,k,l,m", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
      {"3 fields leave the rest empty", "\"x\",\"y\",\"z\"", {"x", "y", "z", "", "", "", "", "", "", "", "", ""}},
      {"an empty line empties the row, label too", "", Row(12, "")},
      {"empty fields become one blank", "\"\",,\"a\",", {" ", " ", "a", " ", "", "", "", "", "", "", "", ""}},
      {"a blank in an unquoted field shifts the row", "1 2,3", {"1", "2", "3", "", "", "", "", "", "", "", "", ""}},
      {"Shift-JIS text is decoded", "\"\x8C\x8E\",\x95\x5C", {"月", "表", "", "", "", "", "", "", "", "", "", ""}},
      {"invalid Shift-JIS is read all the same", "\"\x80\",\"\x82\"", {"\uFFFD", "\uFFFD", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    std::string bytes = NumberedLines(kLedgerRows);
    const std::size_t start = bytes.find("\r\n\"5.0\"") + 2;
    bytes.replace(start, bytes.find("\r\n", start) - start, c.line);
    WriteBytes(folder / "co2.csv", bytes);
    LedgerTable table = InitialTable();
    LedgerLines lines;
    LoadLedgerFile(table, lines, folder / "co2.csv");
    EXPECT_EQ(RowTexts(table, 5), c.row) << c.what;
    EXPECT_EQ(RowTexts(table, 6), NumberedRow(6)) << c.what;
  }
}

TEST(LedgerFile, ShortFileLoadsTheRowsItHasThenFails) {
  for (const int count : {0, 1, 16}) {
    TempFolder folder;
    WriteBytes(folder / "co2.csv", NumberedLines(count));
    const LedgerTable initial = InitialTable();
    LedgerTable table = initial;
    LedgerReadResult result = LedgerReadResult::NotAttempted;
    EXPECT_EQ(KindOfLoadFailure(table, folder / "co2.csv", result), FileErrorKind::TooFewLines) << count;
    EXPECT_EQ(result, LedgerReadResult::Read);
    for (int row = 0; row < kLedgerRows; ++row) {
      EXPECT_EQ(RowTexts(table, row), row < count ? NumberedRow(row) : RowTexts(initial, row)) << count << " " << row;
    }
  }
}

TEST(LedgerFile, LinesAfterTheSeventeenthAreIgnored) {
  TempFolder folder;
  WriteBytes(folder / "co2.csv", NumberedLines(20));
  LedgerTable table;
  LedgerLines lines;
  LedgerReadResult result = LedgerReadResult::NotAttempted;
  LoadLedgerFile(table, lines, folder / "co2.csv", &result);
  EXPECT_EQ(result, LedgerReadResult::Read);
  EXPECT_EQ(lines.size(), 20u);
  for (int row = 0; row < kLedgerRows; ++row) EXPECT_EQ(RowTexts(table, row), NumberedRow(row));
}

TEST(LedgerFile, NoRegularFileLeavesTheTableAlone) {
  TempFolder folder;
  fs::create_directory(folder / "folder");
  fs::create_directory(folder / "folder" / "co2.csv");
  WriteBytes(folder / "plain", "x");
  for (const fs::path& file : {folder / "co2.csv", folder / "folder" / "co2.csv", folder / "plain" / "co2.csv"}) {
    LedgerTable table = InitialTable();
    LedgerLines lines = {"kept"};
    LedgerReadResult result = LedgerReadResult::NotAttempted;
    LoadLedgerFile(table, lines, file, &result);
    EXPECT_EQ(result, LedgerReadResult::NoFile) << file;
    EXPECT_EQ(lines, LedgerLines{"kept"});
    for (int row = 0; row < kLedgerRows; ++row) EXPECT_EQ(RowTexts(table, row), RowTexts(InitialTable(), row));
  }
}

TEST(LedgerFile, NameThatCannotBeOpenedIsAnOpenError) {
  TempFolder folder;
  fs::create_symlink("co2.csv", folder / "co2.csv");  // a link to itself: it cannot be opened, not even by root
  LedgerTable table = InitialTable();
  LedgerReadResult result = LedgerReadResult::NotAttempted;
  EXPECT_EQ(KindOfLoadFailure(table, folder / "co2.csv", result), FileErrorKind::Open);
  EXPECT_EQ(result, LedgerReadResult::Unreadable);
  EXPECT_EQ(RowTexts(table, 1), RowTexts(InitialTable(), 1));
}

TEST(LedgerFile, UnreadableFileIsAnOpenError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  TempFolder folder;
  WriteBytes(folder / "co2.csv", NumberedLines(17));
  fs::permissions(folder / "co2.csv", fs::perms::none);
  LedgerTable table = InitialTable();
  LedgerReadResult result = LedgerReadResult::NotAttempted;
  EXPECT_EQ(KindOfLoadFailure(table, folder / "co2.csv", result), FileErrorKind::Open);
  EXPECT_EQ(result, LedgerReadResult::Unreadable);
}

TEST(LedgerFile, FailedSaveKeepsTheOldFile) {
  const struct {
    const char* what;
    long writeLimit;
    fs::perms mode;
    FileErrorKind kind;
  } cases[] = {
      {"disk full at once", 0, fs::perms::owner_read | fs::perms::owner_write, FileErrorKind::Write},
      {"disk full part-way", 500, fs::perms::owner_read | fs::perms::owner_write, FileErrorKind::Write},
      {"read-only file", -1, fs::perms::owner_read | fs::perms::group_read, FileErrorKind::Create},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "co2.csv", NumberedLines(17));
    fs::permissions(folder / "co2.csv", c.mode);
    nuvrel::testing::FailWritesAfter(c.writeLimit);
    EXPECT_EQ(KindOfSaveFailure(folder / "co2.csv"), c.kind) << c.what;
    nuvrel::testing::FailWritesAfter(-1);
    EXPECT_EQ(ReadBytes(folder / "co2.csv"), NumberedLines(17)) << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"co2.csv"}) << c.what;
  }
}

TEST(LedgerFile, SaveWhereNoFileCanBeIsACreateError) {
  TempFolder folder;
  fs::create_directory(folder / "co2.csv");
  WriteBytes(folder / "plain", "x");
  for (const fs::path& file : {folder / "co2.csv", folder / "plain" / "co2.csv"}) {
    EXPECT_EQ(KindOfSaveFailure(file), FileErrorKind::Create) << file;
  }
  EXPECT_TRUE(fs::is_empty(folder / "co2.csv"));
  EXPECT_EQ(ReadBytes(folder / "plain"), "x");
}

TEST(LedgerFile, DefaultFileIsInTheWorkingDirectory) {
  TempFolder folder;
  LedgerTable table = InitialTable();
  table.SetCellText(3, 4, "77");
  LedgerLines lines;
  {
    WorkingDirectory inFolder(folder.path());
    SaveLedgerFile(table, lines);
    table.SetCellText(3, 4, "0");
    LoadLedgerFile(table, lines);
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"co2.csv"});
  EXPECT_EQ(table.CellText(3, 4), "77");
}

// The rule for keeping a copy: a file is kept as it was whenever it is not
// exactly in the form the program writes.
TEST(LedgerFile, OnlyTheProgramsOwnFormCountsAsWritten) {
  using namespace std::string_literals;
  const std::string own = NumberedLines(17);
  const auto withLine5 = [&](std::string_view line) {
    std::string bytes = own;
    const std::size_t start = bytes.find("\r\n\"5.0\"") + 2;
    bytes.replace(start, bytes.find("\r\n", start) - start, line);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
    bool written;
  } cases[] = {
      {"as the program writes it", own, true},
      {"an empty and a doubled-quote field", withLine5(R"("","a""b","","","","","","","","","","")"), true},
      {"control bytes inside quotes", withLine5("\"\t\x01\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""), true},
      {"16 lines", NumberedLines(16), false},
      {"18 lines", NumberedLines(18), false},
      {"an empty line after the last", own + "\r\n", false},
      {"no line end after the last line", own.substr(0, own.size() - 2), false},
      {"LF line ends", [&] { std::string b = own; std::erase(b, '\r'); return b; }(), false},
      {"13 fields", withLine5(R"("","","","","","","","","","","","","")"), false},
      {"11 fields", withLine5(R"("","","","","","","","","","","")"), false},
      {"unquoted fields", withLine5("1,2,3,4,5,6,7,8,9,10,11,12"), false},
      {"a blank after a comma", withLine5(R"("", "","","","","","","","","","","")"), false},
      {"text after a closing quote", withLine5(R"(""x,"","","","","","","","","","","")"), false},
      {"a NUL", withLine5("\"\0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""s), false},
      {"an unclosed quote", withLine5(R"("","","","","","","","","","","",")"), false},
      {"nothing", "", false},
      {"binary", "\x7F" "ELF\x02\x01\x01\0\0\0"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLedgerAsWritten(c.bytes), c.written) << c.what;
}

}  // namespace
}  // namespace nuvrel::test

namespace nuvrel::test {
namespace {

// A co2.csv a spreadsheet saved again as UTF-8: its labels read as they
// show, and the next save writes the program's own CP932 form after keeping
// the file as it was.
TEST(LedgerFile, FileSavedAsUtf8ReadsItsLabelsAndIsSavedBackAsShiftJis) {
  std::string utf8;
  for (const std::string& line : FreshLedgerLines()) utf8 += line + "\r\n";
  for (const std::string& mark : {std::string(), std::string(kUtf8ByteOrderMark)}) {
    TempFolder folder;
    WriteBytes(folder / "co2.csv", mark + utf8);
    LedgerTable table;
    LedgerLines lines;
    LoadLedgerFile(table, lines, folder / "co2.csv");
    EXPECT_EQ(table.CellText(0, 1), "１月") << mark.size();
    EXPECT_EQ(table.CellText(1, 0), "電力(kwh)") << mark.size();
    EXPECT_EQ(table.CellText(0, 0), " ") << "the empty corner, as from any file";

    SaveLedgerFile(table, lines, folder / "co2.csv");
    LedgerTable own;
    own.FillInitial();
    own.SetCellText(0, 0, " ");
    LedgerLines ownLines;
    EXPECT_EQ(ReadBytes(folder / "co2.csv"), LedgerBytes(own, ownLines)) << mark.size();
    EXPECT_EQ(ReadBytes(folder / "co2.csv.bak"), mark + utf8) << "the original is kept first";
  }
}

}  // namespace
}  // namespace nuvrel::test
