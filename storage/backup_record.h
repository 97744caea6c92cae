#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "storage/ledger_file.h"

namespace nuvrel {

// The year's record is more than the ledger: beside co2.csv lie the month
// records (each month's rates and bills) and the year's target. A dated
// backup keeps them together, so that a restore brings back that moment's
// money whole, not old months priced by today's records. Beside the
// backup "co2-2026-12-16-0930.csv" lie "co2-2026-12-16-0930-months.csv" and
// "co2-2026-12-16-0930-target.txt" (MonthRecordsPath, YearTargetPath), each
// only when there was such a file to keep.

// The year's files as they hold it: the ledger's bytes, and the month
// records' and the target's; nothing where there is no such file.
struct YearFilesBytes {
  std::string ledger;
  std::optional<std::string> monthRecords;
  std::optional<std::string> target;
  bool operator==(const YearFilesBytes&) const = default;
};

// The month records' and the target's bytes beside `ledgerFile` as they
// stand, with `ledgerBytes` as the ledger's. Throws FileError (Open) when
// one of them is there and cannot be read, or is over its size limit.
YearFilesBytes ReadYearFilesBeside(const std::filesystem::path& ledgerFile, std::string ledgerBytes);

// The bytes SaveMonthRecords leaves for `records`: nothing for empty ones,
// which remove the file.
std::optional<std::string> MonthRecordsFileBytes(const MonthRecords& records);

// A dated backup read as the year's record it keeps.
struct BackupRecord {
  LedgerTable table;
  LedgerLines lines;
  // Nothing when no month records lie beside the backup: there were none
  // when it was made, or it was made before backups kept them. Either way
  // its months stand as written and nothing was billed.
  std::optional<MonthRecords> monthRecords;
  // The target file's bytes as they were, never parsed; nothing when none
  // lies beside the backup (none was set, or the backup is older).
  std::optional<std::string> target;
};

// Reads `backup` (a path ListBackups gives) with what lies beside it, as
// one record. Throws FileError (Open) naming the file when the backup is
// not a whole ledger in the program's own form (as LoadBackup), or when
// its month records or target are there but cannot be read, are over
// their limits, or are no month records.
BackupRecord ReadBackupRecord(const std::filesystem::path& backup);

}  // namespace nuvrel
