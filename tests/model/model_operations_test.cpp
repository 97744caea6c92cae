// Each edit of the year is one step: announced once, saved at once, and
// taken back by an undo to the very bytes it replaced.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/bills.h"
#include "core/month_records.h"
#include "storage/settings_file.h"
#include "tests/model/model_fixture.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

constexpr int kElectricityPrice = 9;

// Half a year entered through the model, with the settings file written
// as a start and an exit would leave it.
void EnterHalfYear(const std::filesystem::path& folder) {
  WriteSettingsFile(folder / "nuvl.ini", RateSettings(), WindowGeometry());
  OpenedYear year(folder);
  for (int month = 1; month <= 6; ++month) {
    year.Model().Register(month, Quantities({300 + month, 20, 11, 0, 30, 0, month < 4 ? 18 : 0, 3}));
  }
}

struct Operation {
  const char* name;
  std::function<void(YearModel&)> apply;
  LedgerChange announced;
  QString step;
};

const Operation kOperations[] = {
    {"Registration", [](YearModel& m) { m.Register(7, Quantities({420, 21, 9, 0, 28, 0, 0, 4})); },
     LedgerChange::Registration, QStringLiteral("7月の登録")},
    {"Bills",
     [](YearModel& m) {
       MonthBills bills{};
       bills[0].amount = Quantity(9000);
       m.EnterBills(3, bills);
     },
     LedgerChange::Registration, QStringLiteral("3月の請求額")},
    {"RateFromJuly", [](YearModel& m) { m.ChangeRate(kElectricityPrice, "31.5", 7); }, LedgerChange::Rates,
     QStringLiteral("単価 電力（kwh）の変更（7月から）")},
    {"RateForTheYear", [](YearModel& m) { m.ChangeRate(kElectricityPrice, "31.5", 1); }, LedgerChange::Rates,
     QStringLiteral("単価 電力（kwh）の変更")},
    {"Reset", [](YearModel& m) { m.Reset(); }, LedgerChange::Reset, QStringLiteral("データ初期化")},
    {"Restore",
     [](YearModel& m) {
       LedgerTable earlier = m.Table();
       earlier.ResetValues();
       m.Restore(earlier, MonthRecords(), YearTarget{5, TargetBase{}});
     },
     LedgerChange::Restore, QStringLiteral("以前の台帳への復元")},
    {"Target", [](YearModel& m) { m.SetTarget(YearTarget{5, TargetBase{TargetBaseKind::KeptYear, 2025}}); },
     LedgerChange::Target, QStringLiteral("目標の設定")},
};

class EveryOperation : public ::testing::TestWithParam<Operation> {};

TEST_P(EveryOperation, IsOneStepSavedAtOnceAndUndoneToTheSameBytes) {
  const Operation& operation = GetParam();
  TempFolder folder;
  EnterHalfYear(folder.path());
  const RecordBytes before = BytesIn(folder.path());
  OpenedYear year(folder.path());
  operation.apply(year.Model());

  ASSERT_EQ(year.Changes().size(), 1u);
  EXPECT_EQ(year.Changes().front(), operation.announced);
  EXPECT_TRUE(year.SaveFailures().empty());
  EXPECT_EQ(year.Model().UndoText(), operation.step);
  const RecordBytes after = BytesIn(folder.path());
  EXPECT_NE(after, before);
  // What was saved is what the model holds: a start reads it back.
  {
    OpenedYear again(folder.path());
    // The corner holds no label: a read makes its empty field a blank.
    for (int row = 0; row < kLedgerRows; ++row) {
      for (int column = row == 0 ? 1 : 0; column < kLedgerColumns; ++column) {
        EXPECT_EQ(again.Cell(column, row), year.Cell(column, row)) << column << ", " << row;
      }
    }
    for (int number = 1; number <= kRateCount; ++number) {
      EXPECT_EQ(again.Model().Rates().Text(number), year.Model().Rates().Text(number)) << number;
    }
    EXPECT_EQ(again.Model().Target(), year.Model().Target());
  }
  year.Model().Undo();
  EXPECT_EQ(year.Changes().back(), LedgerChange::Undo);
  EXPECT_EQ(BytesIn(folder.path()), before);
  year.Model().Redo();
  EXPECT_EQ(year.Changes().back(), LedgerChange::Redo);
  EXPECT_EQ(BytesIn(folder.path()), after);
}

INSTANTIATE_TEST_SUITE_P(Model, EveryOperation, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RateChange, KeepsTheMonthsBeforeAndTheSettingsFileFollows) {
  TempFolder folder;
  EnterHalfYear(folder.path());
  OpenedYear year(folder.path());
  const std::string june = year.Cell(11, 6);
  const std::string may = year.Cell(11, 5);
  year.Model().Register(7, Quantities({420, 21, 9, 0, 28, 0, 0, 4}));
  const std::string july = year.Cell(11, 7);
  year.Model().ChangeRate(kElectricityPrice, "40", 6);
  EXPECT_EQ(year.Cell(11, 5), may);
  EXPECT_NE(year.Cell(11, 6), june);
  EXPECT_NE(year.Cell(11, 7), july);
  RateSettings stored;
  ReadSettingsFile(folder / "nuvl.ini", stored);
  EXPECT_EQ(stored.Text(kElectricityPrice), "40");
  // The rates in force are the model's, not a field's: the next month
  // registered takes them.
  year.Model().Register(8, Quantities({400, 20, 9, 0, 28, 0, 0, 4}));
  EXPECT_EQ(year.Model().Records().Month(8).rates->Text(kElectricityPrice), "40");
}

TEST(RateChange, OfTheTextInForceIsNoStep) {
  TempFolder folder;
  EnterHalfYear(folder.path());
  OpenedYear year(folder.path());
  const RecordBytes before = BytesIn(folder.path());
  year.Model().ChangeRate(kElectricityPrice, year.Model().Rates().Text(kElectricityPrice), 1);
  EXPECT_TRUE(year.Changes().empty());
  EXPECT_FALSE(year.Model().CanUndo());
  EXPECT_EQ(BytesIn(folder.path()), before);
}

TEST(RateChange, ThatCannotBeComputedChangesNothing) {
  TempFolder folder;
  EnterHalfYear(folder.path());
  OpenedYear year(folder.path());
  const RecordBytes before = BytesIn(folder.path());
  EXPECT_ANY_THROW(year.Model().ChangeRate(kElectricityPrice, "abc", 3));
  EXPECT_EQ(year.Model().Rates().Text(kElectricityPrice), RateSettings().Text(kElectricityPrice));
  EXPECT_TRUE(year.Changes().empty());
  EXPECT_EQ(BytesIn(folder.path()), before);
}

TEST(Start, ThatChangesNothingWritesNothing) {
  TempFolder folder;
  EnterHalfYear(folder.path());
  const RecordBytes before = BytesIn(folder.path());
  {
    OpenedYear year(folder.path());
    year.Session().Save(year.Model().Rates(), WindowGeometry());
  }
  EXPECT_EQ(BytesIn(folder.path()), before);
}

// A backup keeps the year whole: a restore brings back that moment's
// months, their rates and the target, and Ctrl+Z brings back what it
// replaced, the target included.
TEST(Restore, OfABackupBringsBackItsMonthsRatesAndTarget) {
  TempFolder folder;
  EnterHalfYear(folder.path());
  const YearTarget then{5, TargetBase{}};
  {
    OpenedYear year(folder.path());
    year.Model().SetTarget(then);
  }
  const RecordBytes kept = BytesIn(folder.path());
  OpenedYear year(folder.path());
  // This session's first save keeps the files as they stood as a backup.
  year.Model().ChangeRate(kElectricityPrice, "40", 1);
  year.Model().SetTarget(YearTarget{20, TargetBase{TargetBaseKind::KeptYear, 2025}});
  year.Model().Register(7, Quantities({420, 21, 9, 0, 28, 0, 0, 4}));
  const RecordBytes replaced = BytesIn(folder.path());
  // Newest first: before the target was set, and with it.
  const std::vector<BackupInfo> backups = ListBackups(folder / "co2.csv");
  ASSERT_EQ(backups.size(), 2u);

  year.Model().RestoreBackup(backups.front().path);
  EXPECT_EQ(year.Model().Target(), then);
  EXPECT_EQ(year.Model().Records().Month(3).rates->Text(kElectricityPrice),
            RateSettings().Text(kElectricityPrice));
  const RecordBytes restored = BytesIn(folder.path());
  EXPECT_EQ(restored.ledger, kept.ledger);
  EXPECT_EQ(restored.months, kept.months);
  EXPECT_EQ(restored.target, kept.target);
  // The rates in force are the household's, not the backup's.
  EXPECT_EQ(year.Model().Rates().Text(kElectricityPrice), "40");
  // What the restore replaced was kept too.
  EXPECT_EQ(ListBackups(folder / "co2.csv").size(), 3u);

  year.Model().Undo();
  EXPECT_EQ(BytesIn(folder.path()), replaced);
  EXPECT_EQ(year.Model().Target()->reductionPercent, 20);
}

}  // namespace
}  // namespace nuvrel::test
