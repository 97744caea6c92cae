// The months' rates and bills beside co2.csv: read back as written, a file
// that is not such a file is refused (and the ledger then left alone), and
// a year's records go beside its archive when it is closed, are read with
// it, and come back when the close is undone.

#include "storage/month_records_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/registration.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"
#include "storage/ledger_session.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

MonthRecords Sample() {
  RateSettings settings;
  MonthRecords records = WithRateChanged({}, settings, 9, "31", 7);
  records.Month(3).Billed(ResourceKind::Water).amount = "4700";
  records.Month(3).Billed(ResourceKind::Water).sharedWith = 4;
  records.Month(5).rates->SetText(10, "say \"200\", or so");  // a typed text, quotes and commas kept
  return records;
}

TEST(MonthRecordsFile, ReadsBackWhatItWrites) {
  TempFolder folder;
  const fs::path file = folder / "co2-months.csv";
  SaveMonthRecords(file, Sample());
  EXPECT_EQ(LoadMonthRecords(file), Sample());
  const std::string bytes = ReadBytes(file);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Nothing to keep: the file goes.
  SaveMonthRecords(file, {});
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(LoadMonthRecords(file).Empty());
}

// The heading line as a spreadsheet shows it, and a month's line under it.
TEST(MonthRecordsFile, OpensInASpreadsheetWithHeadingsAHouseholdReads) {
  const std::string bytes = MonthRecordsBytes(Sample());
  ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << "UTF-8 with its byte-order mark";
  const LedgerLines lines = SplitLedgerLines(bytes.substr(3));
  ASSERT_EQ(lines.size(), 13u);
  const std::vector<std::string> heading = SplitLedgerFields(lines[0]);
  const std::vector<std::string> expected = {
      "月",
      "C係数 電力（kwh）", "C係数 上水道(m3)", "C係数 都市ガス(m3)", "C係数 LPガス(m3)",
      "C係数 ガソリン(L)", "C係数 軽油(L)", "C係数 灯油(L)", "C係数 ゴミ（45L袋）",
      "単価 電力（kwh）", "単価 上水道(m3)", "単価 都市ガス(m3)", "単価 LPガス(m3)",
      "単価 ガソリン(L)", "単価 軽油(L)", "単価 灯油(L)",
      "基本料金／月 電力（kwh）", "基本料金／月 上水道(m3)", "基本料金／月 都市ガス(m3)",
      "基本料金／月 LPガス(m3)",
      "電力の請求額", "上水道の請求額", "都市ガスの請求額", "LPガスの請求額", "ガソリンの請求額",
      "軽油の請求額", "灯油の請求額",
      "電力の2か月分の相手の月", "上水道の2か月分の相手の月", "都市ガスの2か月分の相手の月",
      "LPガスの2か月分の相手の月", "ガソリンの2か月分の相手の月", "軽油の2か月分の相手の月",
      "灯油の2か月分の相手の月",
  };
  EXPECT_EQ(heading, expected);
  EXPECT_EQ(lines[0].front(), '"') << "every field quoted";
  // March: the rates before July's change, its water bill shared with April.
  std::vector<std::string> march(expected.size());
  march[0] = "3";
  for (int number = 1; number <= kRateCount; ++number) {
    march[static_cast<std::size_t>(number)] = RateSettings().Text(number);
  }
  march[1 + kRateCount + 1] = "4700";
  march[1 + kRateCount + kBilledKinds + 1] = "4";
  EXPECT_EQ(SplitLedgerFields(lines[3]), march);
}

// What was written before (no mark, the settings keys and codes as
// headings) is read as it was meant; the mark alone may be dropped, as a
// spreadsheet saving the file again may drop it.
TEST(MonthRecordsFile, TheFormWrittenBeforeIsStillRead) {
  const std::string today = MonthRecordsBytes(Sample()).substr(3);
  const std::string rows = today.substr(today.find("\r\n") + 2);
  const std::string codes =
      "\"月\",\"E\",\"W\",\"G\",\"L\",\"Gas\",\"K\",\"T\",\"Gomi\",\"E_m\",\"W_m\",\"G_m\",\"L_m\","
      "\"Gas_m\",\"K_m\",\"T_m\",\"E_k\",\"W_k\",\"G_k\",\"L_k\",\"E_bill\",\"W_bill\",\"G_bill\","
      "\"L_bill\",\"Gas_bill\",\"K_bill\",\"T_bill\",\"E_with\",\"W_with\",\"G_with\",\"L_with\","
      "\"Gas_with\",\"K_with\",\"T_with\"\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"the form written before", codes + rows},
      {"today's headings without the mark", today},
      {"today's form", MonthRecordsBytes(Sample())},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseMonthRecords(c.bytes, "co2-months.csv"), Sample()) << c.what;
  }
}

TEST(MonthRecordsFile, ANameBesideEachLedger) {
  EXPECT_EQ(MonthRecordsPath("/h/co2.csv"), fs::path("/h/co2-months.csv"));
  EXPECT_EQ(MonthRecordsPath("/h/co2-2026.csv"), fs::path("/h/co2-2026-months.csv"));
  EXPECT_EQ(MonthRecordsPath("/h/co2-2026-2.csv"), fs::path("/h/co2-2026-2-months.csv"));
}

TEST(MonthRecordsFile, WhatIsNoSuchFileIsRefused) {
  const std::string good = MonthRecordsBytes(Sample());
  std::string badMonth = good;
  badMonth.replace(badMonth.find("\r\n\"3\"") + 3, 1, "9");
  std::string badShare = MonthRecordsBytes([] {
    MonthRecords records;
    records.Month(2).Billed(ResourceKind::Water) = {"10", 2};  // shared with itself
    return records;
  }());
  const auto withHeading = [&good](std::string_view from, std::string_view to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  const std::string cases[] = {
      "",
      "\"月\"\r\n",
      good.substr(0, good.size() / 2),
      badMonth,
      badShare,
      "\xEF\xBB\xBF" + good,                                  // the mark twice
      withHeading("\"電力の請求額\"", "\"E_bill\""),         // the two headings mixed
      withHeading("\"単価 電力（kwh）\"", "\"単価 電力\""),  // a heading of neither form
      withHeading("\"月\",", ""),                              // a heading missing
  };
  for (const std::string& bytes : cases) {
    EXPECT_THROW(ParseMonthRecords(bytes, "co2-months.csv"), FileError) << bytes.substr(0, 40);
  }
}

TEST(MonthRecordsFile, ALedgerWhoseRecordsCannotBeReadIsLeftAlone) {
  TempFolder folder;
  WriteBytes(folder / "co2-months.csv", "not month records\r\n");
  LedgerSession session({folder / "nuvl.ini", folder / "co2.csv"});
  session.FillTable();
  EXPECT_THROW(session.ReadLedger(), FileError);
  session.Table().SetCellText(1, 1, "300");
  session.SaveLedger();
  EXPECT_FALSE(fs::exists(folder / "co2.csv"));
  EXPECT_EQ(ReadBytes(folder / "co2-months.csv"), "not month records\r\n");
}

TEST(MonthRecordsFile, TravelWithTheCloseAndComeBackWithItsUndo) {
  TempFolder folder;
  LedgerSession session({folder / "nuvl.ini", folder / "co2.csv"});
  session.FillTable();
  session.ReadLedger();
  session.FindYears();
  session.Records() = Sample();
  session.SaveLedger();
  ASSERT_TRUE(fs::exists(folder / "co2-months.csv"));

  LedgerTable next = NextYear(session.Table(), RateSettings(), {});
  session.CloseYear(2026, next, ArchiveCollision::Refuse);
  EXPECT_EQ(LoadMonthRecords(folder / "co2-2026-months.csv"), Sample());
  EXPECT_FALSE(fs::exists(folder / "co2-months.csv")) << "the next year starts at the settings' rates";
  EXPECT_TRUE(session.Records().Empty());
  const auto kept = LedgerSession::PastYearRecords(session.PastYears().back().where);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(*kept, Sample()) << "the kept year's months are read from beside it";

  session.ReopenYear(session.PastYears().back().where);
  EXPECT_EQ(session.Records(), Sample());
  EXPECT_EQ(LoadMonthRecords(folder / "co2-months.csv"), Sample());
  EXPECT_FALSE(fs::exists(folder / "co2-2026-months.csv"));
}

TEST(MonthRecordsFile, AKeptYearIsReadWithItsMonthsOrWithoutWhenTheyCannotBe) {
  const std::string ledger = [] {
    LedgerTable table;
    table.FillInitial();
    LedgerLines lines;
    return LedgerBytes(table, lines);
  }();
  const struct {
    const char* name;
    std::optional<std::string> months;  // the bytes of co2-2025-months.csv, if any
    std::optional<MonthRecords> read;   // nothing: could not be read
  } cases[] = {
      {"kept with its months", MonthRecordsBytes(Sample()), Sample()},
      {"kept before months had rates", std::nullopt, MonthRecords()},
      {"a months file that is none", std::string("not month records\r\n"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "co2-2025.csv", ledger);
    if (c.months) WriteBytes(folder / "co2-2025-months.csv", *c.months);
    LedgerSession session({folder / "nuvl.ini", folder / "co2.csv"});
    session.FindYears();
    ASSERT_EQ(session.PastYears().size(), 1u);
    const LedgerSession::PastYear& past = session.PastYears().front();
    // The year's own figures stand either way.
    EXPECT_NE(past.table, nullptr);
    const auto records = LedgerSession::PastYearRecords(past.where);
    ASSERT_EQ(records != nullptr, c.read.has_value());
    if (c.read) {
      EXPECT_EQ(*records, *c.read);
    }
  }
}

}  // namespace
}  // namespace nuvrel::test
