#pragma once

#include <compare>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger_table.h"
#include "storage/backup_record.h"
#include "storage/ledger_file.h"

namespace nuvrel {

// Dated backups of the ledger file. A save replaces the household's only
// copy of its year; before it does, the file's bytes are kept in a folder
// "backup" beside it under a name that tells when: "co2-2026-12-16-0930.csv",
// and "co2-2026-12-16-0930-2.csv", "-3", ... for further ones in the same
// minute. Only a file in the program's own form is kept this way: any other
// file gets its ".bak" copy from SaveLedgerFile, so every dated backup is a
// ledger the program can read back whole. Beside each backup lie the month
// records and the target as they stood (backup_record.h).

// A local date and time to the minute. Given from outside, so that tests can
// make any day the present.
struct BackupTime {
  int year;
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  auto operator<=>(const BackupTime&) const = default;
};

// The system clock's present, in local time.
BackupTime LocalTimeNow();

// "<folder of the ledger>/backup".
std::filesystem::path BackupFolderOf(const std::filesystem::path& ledgerFile);

// The backup's name: sequence 1 has no suffix, 2 gives "-2", and so on.
std::string BackupFileName(const BackupTime& time, int sequence);

// The time in a backup's name, or nothing when the name is not exactly one
// BackupFileName makes (a real date and time, no leading zero in the
// sequence, nothing before or after). `sequence`, when given, receives it.
std::optional<BackupTime> ParseBackupFileName(std::string_view name, int* sequence = nullptr);

// How many backups rotation keeps in any case, and how many calendar months
// back (the present one included) it keeps the newest backup of each.
inline constexpr int kNewestBackupsKept = 20;
inline constexpr int kMonthlyBackupsKept = 12;

// Keeps `present` (the year's files as they stand, about to be replaced by
// `replacing`) as a dated backup of `now`: the ledger's bytes under the
// backup's name, and its month records and target, where there are any,
// beside it. None is due when the two are equal, when the ledger's bytes
// are not in the program's own form, or when the newest backup holds this
// very record already (its ledger, month records and target alike). Every
// file gets the ledger file's permission bits (0644 when it has none) and
// is written whole or not at all; the ledger's comes last, so that a backup
// is there only with what lies beside it. It never replaces a backup: its
// sequence is one past the highest of that minute, and what a stopped
// backup left beside that name goes first. Afterwards the folder is rotated
// (BackupsToRemove); a file that cannot be removed stays until the next
// backup. Returns the backup's path, or nothing when none was due. Throws
// FileError (Create when the folder cannot be made, Write when a file left
// beside the name cannot be removed, and as WriteNewFileAtomically does),
// leaving nothing of the backup behind.
std::optional<std::filesystem::path> KeepDatedBackup(const std::filesystem::path& ledgerFile,
                                                     const YearFilesBytes& present, const YearFilesBytes& replacing,
                                                     const BackupTime& now);

// Among these names, the files rotation removes at `now`: all backups but
// the kNewestBackupsKept newest and the newest of each of the
// kMonthlyBackupsKept calendar months up to now's, with the month records
// and targets beside them, and any such file whose backup is not among the
// names (left by a backup that was stopped). Names of other files are never
// among them. In the order given.
std::vector<std::string> BackupsToRemove(const std::vector<std::string>& names, const BackupTime& now);

// One backup beside a ledger. The totals are the year's CO2 (column 10, row
// 15) and money (column 11, row 16) as their cells read; both are empty for
// a damaged backup: one that cannot be read, is over kLedgerFileLimit, or is
// not a ledger in the program's own form.
struct BackupInfo {
  std::filesystem::path path;
  BackupTime time;
  int sequence;
  bool damaged;
  std::string co2Total;
  std::string moneyTotal;
};

// The backups beside the ledger file, newest first; none when the folder is
// missing or cannot be read. What lies beside a backup is no backup.
std::vector<BackupInfo> ListBackups(const std::filesystem::path& ledgerFile);

// Reads a backup into the table and its lines, as LoadLedgerFile reads the
// ledger. Throws FileError (Open) when the backup cannot be read, is over
// the limit or is not in the program's own form; the table and lines are
// then untouched.
void LoadBackup(const std::filesystem::path& backup, LedgerTable& table, LedgerLines& lines);

}  // namespace nuvrel
