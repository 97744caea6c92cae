// A ledger whose months' rates are not recorded beside it keeps the money
// it holds: a start never reprices it, and later months add to it.

#include <gtest/gtest.h>

#include <string>

#include "core/cell_numbers.h"
#include "storage/month_records_file.h"
#include "storage/settings_file.h"
#include "tests/model/model_fixture.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

constexpr int kElectricityPrice = 9;
constexpr int kAmountColumn = 11;
constexpr int kAmountTotalRow = 16;

// A quarter kept at a price of 40 yen a kWh where today's settings say the
// default, with a bill in February.
std::string QuarterAtOtherPrices() {
  TempFolder kept;
  RateSettings rates;
  rates.SetText(kElectricityPrice, "40");
  WriteSettingsFile(kept / "nuvl.ini", rates, WindowGeometry());
  OpenedYear year(kept.path());
  for (int month = 1; month <= 3; ++month) {
    year.Model().Register(month, Quantities({450 + month, 20, 11, 0, 30, 0, 18, 3}));
  }
  return ReadBytes(kept / "co2.csv");
}

long double Money(OpenedYear& year, int row) {
  return CellDecimal(year.Model().Table(), kAmountColumn, row, NumberFormat{});
}

TEST(LedgerCopiedAlone, KeepsItsMoneyAndAStartWritesNothing) {
  const std::string ledger = QuarterAtOtherPrices();
  TempFolder folder;
  WriteBytes(folder / "co2.csv", ledger);
  {
    OpenedYear year(folder.path());
    EXPECT_TRUE(year.Model().Records().AnyStoredFigures());
    for (int month = 1; month <= 3; ++month) EXPECT_TRUE(year.Model().Records().Month(month).keepsStoredFigures);
    EXPECT_FALSE(year.Model().Records().Month(4).keepsStoredFigures);
    year.Session().Save(year.Model().Rates(), WindowGeometry());
  }
  EXPECT_EQ(ReadBytes(folder / "co2.csv"), ledger);
  EXPECT_FALSE(std::filesystem::exists(MonthRecordsPath(folder / "co2.csv")));
}

TEST(LedgerCopiedAlone, AddsLaterMonthsToTheMoneyItHolds) {
  const std::string ledger = QuarterAtOtherPrices();
  TempFolder folder;
  WriteBytes(folder / "co2.csv", ledger);
  OpenedYear year(folder.path());
  const std::string january = year.Cell(kAmountColumn, 1);
  const long double quarter = Money(year, 1) + Money(year, 2) + Money(year, 3);
  year.Model().Register(5, Quantities({380, 19, 10, 0, 25, 0, 0, 3}));
  EXPECT_EQ(year.Cell(kAmountColumn, 1), january);
  EXPECT_TRUE(year.Model().Records().Month(2).keepsStoredFigures);
  EXPECT_NEAR(static_cast<double>(Money(year, kAmountTotalRow)), static_cast<double>(quarter + Money(year, 5)), 1e-6);
  // A change of price from April leaves the quarter as it stands too.
  year.Model().ChangeRate(kElectricityPrice, "33", 4);
  EXPECT_EQ(year.Cell(kAmountColumn, 1), january);
  EXPECT_FALSE(year.Model().Records().Month(1).rates.has_value());
  // Registered again, a month is computed with the rates in force.
  year.Model().Register(1, Quantities({451, 20, 11, 0, 30, 0, 18, 3}));
  EXPECT_NE(year.Cell(kAmountColumn, 1), january);
  EXPECT_FALSE(year.Model().Records().Month(1).keepsStoredFigures);
}

TEST(Restore, OfALedgerWithoutRecordsLeavesLaterMonthsFree) {
  TempFolder folder;
  WriteSettingsFile(folder / "nuvl.ini", RateSettings(), WindowGeometry());
  OpenedYear year(folder.path());
  for (int month = 1; month <= 3; ++month) {
    year.Model().Register(month, Quantities({300, 20, 11, 0, 30, 0, 18, 3}));
  }
  const LedgerTable quarter = year.Model().Table();
  for (int month = 4; month <= 12; ++month) {
    year.Model().Register(month, Quantities({300, 20, 11, 0, 30, 0, 18, 3}));
  }
  year.Model().ChangeRate(kElectricityPrice, "40", 7);
  year.Model().Restore(quarter, MonthRecords(), std::nullopt);
  year.Model().Register(5, Quantities({280, 18, 9, 0, 20, 0, 0, 2}));
  // June to December hold nothing: they cost nothing, whatever was billed
  // or priced there before the restore.
  for (int month = 6; month <= 12; ++month) EXPECT_EQ(year.Cell(kAmountColumn, month), "0") << month;
  EXPECT_EQ(year.Model().Records().Month(7).rates, std::nullopt);
}

}  // namespace
}  // namespace nuvrel::test
