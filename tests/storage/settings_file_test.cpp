#include "storage/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/atomic_file.h"
#include "storage/ini_file.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

const std::vector<std::string> kDefaultRates = {"0.12", "0.16", "0.64", "1.8", "0.64", "0.72", "0.69",
                                                "1.2",  "17",   "200",  "127", "330", "100",  "70",
                                                "40",   "780",  "1200", "690", "1800"};

std::vector<std::string> Texts(const RateTexts& rates) {
  std::vector<std::string> texts;
  for (int number = 1; number <= kRateCount; ++number) texts.push_back(rates.Text(number));
  return texts;
}

// Rates that differ from the defaults and from each other.
RateSettings OwnRates() {
  RateSettings rates;
  for (int number = 1; number <= kRateCount; ++number) rates.SetText(number, std::to_string(number) + ".5");
  return rates;
}

TEST(SettingsFile, FirstRunWritesTheDefaultsInKeyOrder) {
  TempFolder folder;
  WriteSettingsFile(folder / "nuvl.ini", RateSettings(), WindowGeometry());
  EXPECT_EQ(ReadBytes(folder / "nuvl.ini"),
            "[Setup]\r\nE=0.12\r\nW=0.16\r\nG=0.64\r\nL=1.8\r\nGas=0.64\r\nK=0.72\r\nT=0.69\r\nGomi=1.2\r\n"
            "E_m=17\r\nW_m=200\r\nG_m=127\r\nL_m=330\r\nGas_m=100\r\nK_m=70\r\nT_m=40\r\n"
            "E_k=780\r\nW_k=1200\r\nG_k=690\r\nL_k=1800\r\n"
            "\r\n\r\n[Form]\r\nWidth=790\r\nHeight=670\r\nLeft=200\r\nTop=200\r\n");
}

TEST(SettingsFile, WhatIsReadIsWhatWasWritten) {
  TempFolder folder;
  RateSettings written = OwnRates();
  written.SetText(5, "");           // an empty rate stays empty, it does not become the default
  written.SetText(6, "not a number");  // rates are kept as typed
  const WindowGeometry geometry{640, 480, -1200, 99999};
  WriteSettingsFile(folder / "nuvl.ini", written, geometry);
  RateSettings read;
  EXPECT_EQ(ReadSettingsFile(folder / "nuvl.ini", read), geometry);
  EXPECT_EQ(Texts(read), Texts(written));
}

TEST(SettingsFile, MissingPartsGiveTheirDefaults) {
  const std::vector<std::string> own = Texts(OwnRates());
  const struct {
    const char* what;
    std::string content;  // empty: no file at all
    std::vector<std::string> rates;
    WindowGeometry geometry;
  } cases[] = {
      {"no file", "", kDefaultRates, WindowGeometry{}},
      {"only the form", "[Form]\nWidth=700\nHeight=500\nLeft=1\nTop=2\n", kDefaultRates, {700, 500, 1, 2}},
      {"only the rates", "[Setup]\nE=1.5\nW=2.5\nG=3.5\nL=4.5\nGas=5.5\nK=6.5\nT=7.5\nGomi=8.5\nE_m=9.5\n"
                         "W_m=10.5\nG_m=11.5\nL_m=12.5\nGas_m=13.5\nK_m=14.5\nT_m=15.5\nE_k=16.5\nW_k=17.5\n"
                         "G_k=18.5\nL_k=19.5\n",
       own, WindowGeometry{}},
      {"unreadable values", "[Form]\nWidth=abc\nHeight=0x2BC\nLeft=$2BC\nTop=700px\n", kDefaultRates,
       {790, 700, 700, 200}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (!c.content.empty()) WriteBytes(folder / "nuvl.ini", c.content);
    RateSettings rates = OwnRates();
    EXPECT_EQ(ReadSettingsFile(folder / "nuvl.ini", rates), c.geometry) << c.what;
    EXPECT_EQ(Texts(rates), c.rates) << c.what;
  }
}

// Files other programs or a crash left: an editor's byte-order mark, a
// block zeroed by a crash. Their settings are read, and a save changes only
// the values, adding no second section.
TEST(SettingsFile, ByteOrderMarkAndZeroedBlockHideNoSettings) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string head;
  } cases[] = {{"a byte-order mark", "\xEF\xBB\xBF"}, {"a zeroed block", std::string(512, '\0')}};
  for (const auto& c : cases) {
    TempFolder folder;
    WriteBytes(folder / "nuvl.ini", c.head + "[Setup]\r\nE=0.2\r\n[Form]\r\nWidth=700\r\n");
    RateSettings rates;
    EXPECT_EQ(ReadSettingsFile(folder / "nuvl.ini", rates).width, 700) << c.what;
    EXPECT_EQ(rates.Text(1), "0.2") << c.what;
    rates.SetText(1, "0.3");
    WriteSettingsFile(folder / "nuvl.ini", rates, {700, 670, 200, 200});
    const std::string bytes = ReadBytes(folder / "nuvl.ini");
    EXPECT_EQ(bytes.substr(0, c.head.size() + 18), c.head + "[Setup]\r\nE=0.3\r\nW=") << c.what;
    EXPECT_EQ(bytes.find("[Setup]", c.head.size() + 1), std::string::npos) << c.what << ": one section";
  }
}

TEST(SettingsFile, UnreadableFileGivesTheDefaults) {
  TempFolder folder;
  fs::create_directory(folder / "nuvl.ini");
  RateSettings rates = OwnRates();
  EXPECT_EQ(ReadSettingsFile(folder / "nuvl.ini", rates), WindowGeometry{});
  EXPECT_EQ(Texts(rates), kDefaultRates);
}

TEST(SettingsFile, WriteIsOneSaveSoAFailureLeavesTheOldFileWhole) {
  const std::string old = "[Setup]\r\nE=0.5\r\n[Form]\r\nWidth=700\r\n";
  TempFolder scratch;
  WriteBytes(scratch / "nuvl.ini", old);
  WriteSettingsFile(scratch / "nuvl.ini", OwnRates(), WindowGeometry{1, 2, 3, 4});
  const long size = static_cast<long>(fs::file_size(scratch / "nuvl.ini"));
  for (const long budget : {0L, 1L, 40L, size / 2, size - 1}) {
    TempFolder folder;
    WriteBytes(folder / "nuvl.ini", old);
    nuvrel::testing::FailWritesAfter(budget);
    EXPECT_EQ(FileErrorOf([&] { WriteSettingsFile(folder / "nuvl.ini", OwnRates(), WindowGeometry{1, 2, 3, 4}); }),
              FileErrorKind::Write) << budget;
    nuvrel::testing::FailWritesAfter(-1);
    EXPECT_EQ(ReadBytes(folder / "nuvl.ini"), old) << budget;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"nuvl.ini"}) << budget;
  }
}

TEST(SettingsFile, WriteKeepsTheBannerHostAndOtherSections) {
  TempFolder folder;
  WriteBytes(folder / "nuvl.ini", "[Banner]\nHost=banner.example\n[Mine]\nx=1\n");
  WriteSettingsFile(folder / "nuvl.ini", OwnRates(), WindowGeometry{});
  EXPECT_EQ(ReadBannerHost(folder / "nuvl.ini"), "banner.example");
  EXPECT_EQ(IniFile(folder / "nuvl.ini").ReadString("Mine", "x", ""), "1");
}

TEST(SettingsFile, BannerHostDefaultsToANameThatNeverResolves) {
  const struct {
    const char* content;
    const char* host;
  } cases[] = {
      {nullptr, "nuvrel.invalid"},
      {"[Setup]\nE=1\n", "nuvrel.invalid"},
      {"[Banner]\nHost=\n", "nuvrel.invalid"},
      {"[Banner]\nHost=www.example.org\n", "www.example.org"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.content != nullptr) WriteBytes(folder / "nuvl.ini", c.content);
    EXPECT_EQ(ReadBannerHost(folder / "nuvl.ini"), c.host) << (c.content ? c.content : "no file");
  }
}

TEST(SettingsFile, LivesBesideTheProgramWhateverTheWorkingDirectory) {
  TempFolder folder;
  const fs::path before = SettingsFilePath();
  WorkingDirectory elsewhere(folder.path());
  const fs::path path = SettingsFilePath();
  EXPECT_EQ(path, before);
  EXPECT_EQ(path.filename(), "nuvl.ini");
  EXPECT_TRUE(path.is_absolute());
  EXPECT_TRUE(fs::exists(path.parent_path() / "nuvrel_storage_tests"));
}

}  // namespace
}  // namespace nuvrel::test
