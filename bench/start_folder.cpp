// Writes a household's folder as the program leaves it after many years of
// use, for timing start-up over it: a full year in co2.csv with its month
// records, the year recorded, thirty kept years (co2-1996.csv to
// co2-2025.csv, each with its records) and twenty dated backups. Every file
// is written by the program's own storage code, so each is what the program
// itself would have saved.
//
//   nuvrel_start_folder FOLDER

#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/registration.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_file.h"
#include "storage/ledger_years.h"
#include "storage/month_records_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

constexpr int kLedgerYear = 2026;
constexpr int kKeptYears = 30;

// A year in which every month used every resource, its quantities differing
// from year to year.
LedgerTable HouseholdYear(int year, const RateSettings& rates) {
  LedgerTable table;
  table.FillInitial();
  for (int month = 1; month <= 12; ++month) {
    MonthQuantities q;
    for (int k = 0; k < kResourceCount; ++k) q[static_cast<std::size_t>(k)] = 97 * month + 13 * k + year % 50;
    RegisterMonth(table, rates, MonthRow(month), q, NumberFormat{});
  }
  RecalculateTotals(table, rates, NumberFormat{});
  return table;
}

// The records a year of registrations leaves: each month at the rates it
// was computed with.
MonthRecords RecordsOf(const RateSettings& rates) {
  MonthRecords records;
  for (int month = 1; month <= 12; ++month) records.KeepRates(month, rates);
  return records;
}

void WriteFolder(const fs::path& folder) {
  fs::create_directories(folder);
  const RateSettings rates;
  const MonthRecords records = RecordsOf(rates);
  LedgerLines lines;
  const fs::path ledger = folder / kLedgerFileName;
  SaveLedgerFile(HouseholdYear(kLedgerYear, rates), lines, ledger);
  SaveMonthRecords(MonthRecordsPath(ledger), records);
  WriteRecordedYear(folder, kLedgerYear);
  for (int year = kLedgerYear - kKeptYears; year < kLedgerYear; ++year) {
    LedgerLines kept;
    const fs::path archive = folder / ArchiveFileName(year);
    SaveLedgerFile(HouseholdYear(year, rates), kept, archive);
    SaveMonthRecords(MonthRecordsPath(archive), records);
  }
  // Twenty saves' backups, one a day, each of the ledger a little earlier.
  const fs::path backups = BackupFolderOf(ledger);
  fs::create_directories(backups);
  for (int day = 1; day <= kNewestBackupsKept; ++day) {
    LedgerTable earlier = HouseholdYear(kLedgerYear, rates);
    earlier.SetCellText(1, 12, "0");
    LedgerLines backupLines;
    SaveLedgerFile(earlier, backupLines, backups / BackupFileName({kLedgerYear, 12, day, 9, 30}, 1));
  }
}

}  // namespace
}  // namespace nuvrel

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  try {
    nuvrel::WriteFolder(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
    return 1;
  }
  return 0;
}
