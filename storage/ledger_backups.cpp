#include "storage/ledger_backups.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <system_error>
#include <tuple>

#include "core/ledger_layout.h"
#include "storage/atomic_file.h"
#include "storage/co2_file_name.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/month_records_file.h"
#include "storage/read_file.h"
#include "storage/system_calls.h"
#include "storage/year_target_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

// The stem of a backup's name: the minute it was made, "2026-12-16-0930".
constexpr std::size_t kStampLength = std::string_view("YYYY-MM-DD-hhmm").size();

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly `count` decimal digits at the front of `text`, taken off it.
std::optional<int> TakeDigits(std::string_view& text, std::size_t count) {
  if (text.size() < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(count);
  return value;
}

bool TakeText(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// A calendar month as one number, so that "twelve months back" is a subtraction.
int MonthNumber(const BackupTime& time) { return time.year * 12 + (time.month - 1); }

struct NamedBackup {
  std::string name;
  BackupTime time;
  int sequence;
  std::size_t index;  // where the name stood among those given

  bool NewerThan(const NamedBackup& other) const {
    return std::tie(time, sequence) > std::tie(other.time, other.sequence);
  }
};

// The backups among the names, newest first.
std::vector<NamedBackup> BackupsAmong(const std::vector<std::string>& names) {
  std::vector<NamedBackup> backups;
  for (std::size_t index = 0; index < names.size(); ++index) {
    int sequence = 0;
    if (const std::optional<BackupTime> time = ParseBackupFileName(names[index], &sequence)) {
      backups.push_back({names[index], *time, sequence, index});
    }
  }
  std::sort(backups.begin(), backups.end(), [](const NamedBackup& a, const NamedBackup& b) { return a.NewerThan(b); });
  return backups;
}

// Every name in the folder; none when it is missing or cannot be listed.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

void MakeFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return;
  const int error = errno;
  throw FileError(FileErrorKind::Create, "cannot create the folder " + folder.string() + ": " + std::strerror(error),
                  folder, error);
}

mode_t PermissionsOf(const fs::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0644;
}

// The backup a file beside it belongs to: "co2-2026-12-16-0930.csv" for
// its "-months.csv" or "-target.txt"; nothing for any other name.
std::optional<std::string> BackupOwning(std::string_view name) {
  std::optional<std::string> owner = CompanionOwnerName(name);
  if (!owner || !ParseBackupFileName(*owner)) return std::nullopt;
  return owner;
}

// The files kept beside a backup: its month records, its target.
std::array<fs::path, 2> CompanionsOf(const fs::path& backup) {
  return {MonthRecordsPath(backup), YearTargetPath(backup)};
}

// Best effort: what cannot be removed now is tried again after the next backup.
void Rotate(const fs::path& folder, const BackupTime& now, const std::string& written) {
  for (const std::string& name : BackupsToRemove(NamesIn(folder), now)) {
    // Never the backup just written, nor what lies beside it, even when the
    // clock stood far behind the backups already there.
    if (name != written && BackupOwning(name) != written) ::unlink((folder / name).c_str());
  }
}

// What lies beside a backup, as a record's bytes: nothing for a file that
// is not there. False when one cannot be read.
bool ReadCompanions(const fs::path& backup, YearFilesBytes& record) {
  const std::array<fs::path, 2> paths = CompanionsOf(backup);
  std::optional<std::string>* parts[] = {&record.monthRecords, &record.target};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FileBytes read = ReadFileBytes(paths[i], kLedgerFileLimit);
    if (read.error == ENOENT) continue;
    if (read.error != 0) return false;
    *parts[i] = std::move(read.bytes);
  }
  return true;
}

// Whether the backup holds this very record, what lies beside it included.
bool BackupHolds(const fs::path& backup, const YearFilesBytes& record) {
  FileBytes ledger = ReadFileBytes(backup, kLedgerFileLimit);
  if (ledger.error != 0) return false;
  YearFilesBytes kept{std::move(ledger.bytes), std::nullopt, std::nullopt};
  return ReadCompanions(backup, kept) && kept == record;
}

// Writes the record under the backup's name: what lies beside it first, each
// file whole or not at all, the ledger's last. A file a stopped backup left
// beside that name goes first, or it would pass for this one's. A failure
// removes what was written, so that nothing passes for a backup's.
void WriteBackup(const fs::path& backup, const YearFilesBytes& record, mode_t mode) {
  const std::array<fs::path, 2> companions = CompanionsOf(backup);
  const std::optional<std::string>* parts[] = {&record.monthRecords, &record.target};
  try {
    for (std::size_t i = 0; i < companions.size(); ++i) {
      if (std::error_code error; fs::exists(fs::symlink_status(companions[i], error))) {
        RemoveFileDurably(companions[i]);
      }
      if (*parts[i]) WriteNewFileAtomically([&](int) { return companions[i]; }, **parts[i], mode, 1);
    }
    WriteNewFileAtomically([&](int) { return backup; }, record.ledger, mode, 1);
  } catch (...) {
    for (const fs::path& companion : companions) static_cast<void>(sys::Unlink(companion.c_str()));
    throw;
  }
}

// Loads a backup's bytes; false when they are not a whole ledger in the
// program's own form.
bool LoadOwnLedger(std::string_view bytes, LedgerTable& table, LedgerLines& lines) {
  if (FormOfLedger(bytes) != LedgerForm::Own) return false;
  try {
    LoadLedger(table, lines, bytes);
  } catch (const FileError&) {
    return false;
  }
  return true;
}

}  // namespace

BackupTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

fs::path BackupFolderOf(const fs::path& ledgerFile) { return ledgerFile.parent_path() / "backup"; }

std::string BackupFileName(const BackupTime& time, int sequence) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d", time.year, time.month, time.day, time.hour,
                time.minute);
  return Co2FileName(stamp, sequence);
}

std::optional<BackupTime> ParseBackupFileName(std::string_view name, int* sequence) {
  const std::optional<Co2FileNameParts> parts = SplitCo2FileName(name, kStampLength);
  if (!parts) return std::nullopt;
  std::string_view stamp = parts->stem;
  const std::optional<int> year = TakeDigits(stamp, 4);
  if (!year || !TakeText(stamp, "-")) return std::nullopt;
  const std::optional<int> month = TakeDigits(stamp, 2);
  if (!month || !TakeText(stamp, "-")) return std::nullopt;
  const std::optional<int> day = TakeDigits(stamp, 2);
  if (!day || !TakeText(stamp, "-")) return std::nullopt;
  const std::optional<int> hour = TakeDigits(stamp, 2);
  const std::optional<int> minute = TakeDigits(stamp, 2);
  if (!hour || !minute) return std::nullopt;
  if (!IsMonth(*month) || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59) {
    return std::nullopt;
  }
  if (sequence != nullptr) *sequence = parts->copy;
  return BackupTime{*year, *month, *day, *hour, *minute};
}

std::vector<std::string> BackupsToRemove(const std::vector<std::string>& names, const BackupTime& now) {
  const std::vector<NamedBackup> backups = BackupsAmong(names);
  const std::set<std::string> present(names.begin(), names.end());
  std::set<std::size_t> kept;
  std::set<int> monthsKept;
  const int thisMonth = MonthNumber(now);
  for (std::size_t rank = 0; rank < backups.size(); ++rank) {
    const NamedBackup& backup = backups[rank];
    const int month = MonthNumber(backup.time);
    // Newest first, so the first of a month met is that month's newest.
    const bool monthly =
        month <= thisMonth && month > thisMonth - kMonthlyBackupsKept && monthsKept.insert(month).second;
    if (rank < static_cast<std::size_t>(kNewestBackupsKept) || monthly) kept.insert(backup.index);
  }
  std::set<std::size_t> removedAt;
  std::set<std::string> removedNames;
  for (const NamedBackup& backup : backups) {
    if (kept.contains(backup.index)) continue;
    removedAt.insert(backup.index);
    removedNames.insert(backup.name);
  }
  // What lies beside a backup goes with it, and so does what a stopped
  // backup left beside a name that never became one.
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::optional<std::string> owner = BackupOwning(names[index]);
    if (owner && (removedNames.contains(*owner) || !present.contains(*owner))) removedAt.insert(index);
  }
  std::vector<std::string> removed;
  for (std::size_t index : removedAt) removed.push_back(names[index]);
  return removed;
}

std::optional<fs::path> KeepDatedBackup(const fs::path& ledgerFile, const YearFilesBytes& present,
                                        const YearFilesBytes& replacing, const BackupTime& now) {
  if (present == replacing || FormOfLedger(present.ledger) != LedgerForm::Own) return std::nullopt;
  const fs::path folder = BackupFolderOf(ledgerFile);
  const std::vector<NamedBackup> backups = BackupsAmong(NamesIn(folder));
  if (!backups.empty() && BackupHolds(folder / backups.front().name, present)) return std::nullopt;
  MakeFolder(folder);
  // One past the highest of this minute, so that the order of the names is
  // the order of the backups even after rotation removed the first of them.
  int first = 1;
  for (const NamedBackup& backup : backups) {
    if (backup.time == now) first = std::max(first, backup.sequence + 1);
  }
  const fs::path written = folder / BackupFileName(now, first);
  WriteBackup(written, present, PermissionsOf(ledgerFile));
  Rotate(folder, now, written.filename().string());
  return written;
}

std::vector<BackupInfo> ListBackups(const fs::path& ledgerFile) {
  const fs::path folder = BackupFolderOf(ledgerFile);
  std::vector<BackupInfo> list;
  for (const NamedBackup& backup : BackupsAmong(NamesIn(folder))) {
    BackupInfo info{folder / backup.name, backup.time, backup.sequence, true, {}, {}};
    const FileBytes read = ReadFileBytes(info.path, kLedgerFileLimit);
    LedgerTable table;
    LedgerLines lines;
    if (read.error == 0 && LoadOwnLedger(read.bytes, table, lines)) {
      info.damaged = false;
      info.co2Total = table.CellText(10, 15);
      info.moneyTotal = table.CellText(11, 16);
    }
    list.push_back(std::move(info));
  }
  return list;
}

void LoadBackup(const fs::path& backup, LedgerTable& table, LedgerLines& lines) {
  const FileBytes read = ReadFileBytes(backup, kLedgerFileLimit);
  if (read.error != 0) {
    throw FileError(FileErrorKind::Open, "cannot read " + backup.string() + ": " + std::strerror(read.error), backup,
                    read.error);
  }
  // Loaded aside first, so that a backup that is no whole ledger leaves the
  // table as it was; every cell is then taken over at once.
  LedgerTable loaded;
  LedgerLines loadedLines;
  if (!LoadOwnLedger(read.bytes, loaded, loadedLines)) {
    throw FileError(FileErrorKind::Open, backup.string() + " is not a ledger as the program writes it", backup);
  }
  table.ReplaceCells(loaded);
  lines = std::move(loadedLines);
}

}  // namespace nuvrel
