#include "storage/backup_record.h"

#include <utility>

#include "storage/file_limits.h"
#include "storage/ledger_backups.h"
#include "storage/month_records_file.h"
#include "storage/read_file.h"
#include "storage/year_target_file.h"

namespace nuvrel {

YearFilesBytes ReadYearFilesBeside(const std::filesystem::path& ledgerFile, std::string ledgerBytes) {
  return YearFilesBytes{std::move(ledgerBytes), ReadFileIfThere(MonthRecordsPath(ledgerFile), kLedgerFileLimit),
                        ReadFileIfThere(YearTargetPath(ledgerFile), kYearTargetFileLimit)};
}

std::optional<std::string> MonthRecordsFileBytes(const MonthRecords& records) {
  if (records.Empty()) return std::nullopt;
  return MonthRecordsBytes(records);
}

BackupRecord ReadBackupRecord(const std::filesystem::path& backup) {
  BackupRecord record;
  LoadBackup(backup, record.table, record.lines);
  const std::filesystem::path months = MonthRecordsPath(backup);
  if (const std::optional<std::string> bytes = ReadFileIfThere(months, kLedgerFileLimit)) {
    record.monthRecords = ParseMonthRecords(*bytes, months);
  }
  record.target = ReadFileIfThere(YearTargetPath(backup), kYearTargetFileLimit);
  return record;
}

}  // namespace nuvrel
