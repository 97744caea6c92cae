#include "storage/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/atomic_file.h"
#include "storage/text_codec.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

// A file in the shape the old program's users have: Windows line ends,
// comments, sections and keys of its own, Japanese in Shift-JIS.
const std::string kHandWritten =
    "; \x90\xDD\x92\xE8\r\n"  // "; 設定"
    "[Setup]\r\n"
    "E=0.5\r\n"
    "; my own key\r\n"
    "Mine = keep me\r\n"
    "\r\n"
    "[Notes]\r\n"
    "Who=\x8E\x84\r\n"  // "私"
    "; the end\r\n";

TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
  TempFolder folder;
  WriteBytes(folder / "present.ini", "[Form]\nWidth=700\n");
  const struct {
    const char* what;
    const char* file;
    const char* section;
    const char* key;
  } cases[] = {
      {"no file", "absent.ini", "Form", "Width"},
      {"no section", "present.ini", "Setup", "Width"},
      {"no key", "present.ini", "Form", "Height"},
  };
  for (const auto& c : cases) {
    IniFile ini(folder / c.file);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), "dflt") << c.what;
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, 670), 670) << c.what;
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"present.ini"});
}

TEST(IniFile, IntegersReadLikeTheProgramsNumbers) {
  const struct {
    const char* stored;
    std::int32_t value;
  } cases[] = {
      {"700", 700},       {"0x2BC", 700},     {"$2BC", 700},  {"X2bc", 700}, {"-35", -35},
      {"007", 7},         {"$FFFFFFFF", -1},  {"abc", 790},   {"700px", 790}, {"", 790},
      {"7.0", 790},       {"2147483648", 790}, {"-0x10", 790}, {"１", 790},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "a.ini", ToCp932(std::string("[Form]\nWidth=") + c.stored + "\n"));
    EXPECT_EQ(IniFile(folder / "a.ini").ReadInteger("Form", "Width", 790), c.value) << c.stored;
  }
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

TEST(IniFile, LongValueIsCutTo2047BytesOfTheFile) {
  const struct {
    const char* what;
    std::string stored;  // in the file, CP932
    std::string read;
  } cases[] = {
      {"ASCII", Repeat("7", 3000), Repeat("7", 2047)},
      {"exactly 2047 bytes", Repeat("x", 2047), Repeat("x", 2047)},
      // Byte 2047 is the first half of a character: the cut keeps whole ones.
      {"two-byte characters", Repeat("\x82\xA0", 1500), Repeat("あ", 1023)},
      {"two-byte characters after one byte", "a" + Repeat("\x82\xA0", 1500), "a" + Repeat("あ", 1023)},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "a.ini", "[Setup]\nE=" + c.stored + "\n");
    EXPECT_EQ(IniFile(folder / "a.ini").ReadString("Setup", "E", ""), c.read) << c.what;
  }
}

TEST(IniFile, WrittenTextReadsBackAsWritten) {
  for (const char* text : {"", "0.12", " lead", "trail ", "  both  ", "\"quoted\"", "a\"b", "\"", "\"\"",
                           "電力 1.5", ";not a comment", "#nor this", "a=b", "[x]", "ｱ"}) {
    TempFolder folder;
    IniFile writer(folder / "a.ini");
    writer.WriteString("Setup", "E", text);
    EXPECT_EQ(writer.ReadString("Setup", "E", "dflt"), text) << "same accessor: " << text;
    EXPECT_EQ(IniFile(folder / "a.ini").ReadString("Setup", "E", "dflt"), text) << "new accessor: " << text;
  }
}

TEST(IniFile, NewFileHoldsKeyEqualsValueLines) {
  TempFolder folder;
  IniFile ini(folder / "a.ini");
  ini.WriteString("Setup", "E", "0.12");
  ini.WriteInteger("Form", "Left", -40);
  ini.WriteString("Setup", "W", "0.16");
  EXPECT_EQ(ReadBytes(folder / "a.ini"), "[Setup]\r\nE=0.12\r\nW=0.16\r\n\r\n\r\n[Form]\r\nLeft=-40\r\n");
}

TEST(IniFile, WriteKeepsOtherKeysSectionsAndComments) {
  TempFolder folder;
  WriteBytes(folder / "a.ini", kHandWritten);
  {
    IniFile ini(folder / "a.ini");
    ini.WriteString("Setup", "E", "0.25");
    ini.WriteInteger("Form", "Width", 700);
  }
  // Only the stored key's line changes; every other line keeps its bytes,
  // blanks around "=" included, and a new section goes at the end.
  std::string expected = kHandWritten;
  expected.replace(expected.find("E=0.5"), 5, "E=0.25");
  expected += "\r\n\r\n[Form]\r\nWidth=700\r\n";
  EXPECT_EQ(ReadBytes(folder / "a.ini"), expected);
  IniFile ini(folder / "a.ini");
  EXPECT_EQ(ini.ReadString("Setup", "Mine", ""), "keep me");
  EXPECT_EQ(ini.ReadString("Notes", "Who", ""), "私");
  EXPECT_EQ(ini.ReadString("Setup", "E", ""), "0.25");
}

TEST(IniFile, EveryCommentSurvivesAWriteOnce) {
  for (const char* content : {"; note\n", "; note\n\n", "\n; note\n", "# note\n[Setup]\nE=0\n",
                              "[Setup]\nE=0\n; note\n", "[Setup]\n; note\nE=0\n", "[Setup]\nE=0\n; note\n\n[Form]\n",
                              "[Setup]\r\nE=0\r\n  ; note\r\n"}) {
    TempFolder folder;
    WriteBytes(folder / "a.ini", content);
    IniFile(folder / "a.ini").WriteString("Setup", "E", "1");
    const std::string bytes = ReadBytes(folder / "a.ini");
    EXPECT_EQ(Count(bytes, "note"), 1u) << content << "became\n" << bytes;
    EXPECT_EQ(IniFile(folder / "a.ini").ReadString("Setup", "E", ""), "1") << content;
  }
}

TEST(IniFile, TextShiftJisCannotHoldIsWrittenAsQuestionMarks) {
  TempFolder folder;
  IniFile(folder / "a.ini").WriteString("Setup", "E", "1€2 電");
  EXPECT_EQ(ReadBytes(folder / "a.ini"), "[Setup]\r\nE=1?2 \x93\x64\r\n");
  EXPECT_EQ(IniFile(folder / "a.ini").ReadString("Setup", "E", ""), "1?2 電");
}

TEST(IniFile, InvalidShiftJisIsReadWithoutStopping) {
  TempFolder folder;
  WriteBytes(folder / "a.ini", "[Setup]\nE=\x80x\xFF\x82\nW=1\n");
  IniFile ini(folder / "a.ini");
  EXPECT_EQ(ini.ReadString("Setup", "E", ""), "\uFFFDx\uFFFD\uFFFD");
  EXPECT_EQ(ini.ReadString("Setup", "W", ""), "1");
}

TEST(IniFile, FailedWriteIsAWriteErrorAndLeavesTheFile) {
  const struct {
    const char* what;
    const char* name;        // the settings file, relative to the folder
    long writeLimit;         // -1: no simulated full disk
    bool readOnly;
  } cases[] = {
      {"a regular file used as a folder", "plain/a.ini", -1, false},
      {"a folder in the file's place", "folder", -1, false},
      {"a read-only file", "a.ini", -1, true},
      {"a full disk", "a.ini", 10, false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "plain", "x");
    fs::create_directory(folder / "folder");
    WriteBytes(folder / "a.ini", kHandWritten);
    if (c.readOnly) fs::permissions(folder / "a.ini", fs::perms::owner_read);
    IniFile ini(folder / c.name);
    const std::string before = ini.ReadString("Setup", "E", "dflt");
    nuvrel::testing::FailWritesAfter(c.writeLimit);
    EXPECT_EQ(FileErrorOf([&] { ini.WriteString("Setup", "E", "9"); }), FileErrorKind::Write) << c.what;
    nuvrel::testing::FailWritesAfter(-1);
    EXPECT_EQ(ini.ReadString("Setup", "E", "dflt"), before) << c.what;
    EXPECT_EQ(ReadBytes(folder / "a.ini"), kHandWritten) << c.what;
    EXPECT_EQ(ReadBytes(folder / "plain"), "x") << c.what;
    EXPECT_TRUE(fs::is_empty(folder / "folder")) << c.what;
  }
}

}  // namespace
}  // namespace nuvrel::test
