#include "storage/ledger_session.h"

#include <sys/stat.h>

#include "core/month_order.h"
#include "core/registration.h"
#include "storage/atomic_file.h"
#include "storage/backup_record.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/month_records_file.h"
#include "storage/read_file.h"
#include "storage/settings_file.h"
#include "storage/year_change.h"
#include "storage/year_target_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <tuple>
#include <utility>

namespace nuvrel {
namespace {

// The ledger file's present bytes; nothing when there is no file to lose.
// Throws FileError (Open) when there is one that cannot be read.
std::optional<std::string> PresentBytes(const std::filesystem::path& file) {
  FileBytes present = ReadFileBytes(file, kLedgerFileLimit);
  if (present.error == ENOENT || present.error == ENOTDIR || present.error == EISDIR) return std::nullopt;
  if (present.error != 0) {
    throw FileError(FileErrorKind::Open,
                    "cannot read " + file.string() + " to keep a backup of it: " + std::strerror(present.error), file,
                    present.error);
  }
  return std::move(present.bytes);
}

mode_t PermissionsOf(const std::filesystem::path& file) {
  struct stat status {};
  return ::stat(file.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0644;
}

// A past year read whole, or its failure.
LedgerSession::PastYear ReadPastYear(ArchivedYear where) {
  LedgerSession::PastYear past{std::move(where), nullptr, nullptr, false};
  try {
    auto table = std::make_shared<LedgerTable>();
    LoadArchivedYear(past.where.file, *table);
    // A kept year is never written, and whatever shows it goes by position:
    // rows another program reordered are read at their labels' places.
    if (OrderOfRows(*table) == RowOrder::OutOfOrder) {
      table = std::make_shared<LedgerTable>(InMonthOrder(*table));
      past.reordered = true;
    }
    past.table = std::move(table);
  } catch (...) {
    past.failure = std::current_exception();
  }
  return past;
}

bool Earlier(const LedgerSession::PastYear& a, const LedgerSession::PastYear& b) {
  return std::tie(a.where.year, a.where.copy) < std::tie(b.where.year, b.where.copy);
}

}  // namespace

LedgerSession::LedgerSession(SessionFiles files) : m_files(std::move(files)) {}

void LedgerSession::LocateFiles() {
  if (m_files.settings.empty()) m_files.settings = SettingsFilePath();
}

std::string LedgerSession::BannerHost() const { return ReadBannerHost(m_files.settings); }

WindowGeometry LedgerSession::ReadSettings(RateTexts& rates) {
  // A change of rates puts the settings file in place with the ledger's:
  // one a kill stopped is settled before its rates are read.
  m_settleFailure = nullptr;
  try {
    SettleYearChange(m_files.ledger, m_files.settings);
    m_settled = true;
  } catch (...) {
    m_settleFailure = std::current_exception();
  }
  SettingsReadResult result = SettingsReadResult::Read;
  m_geometry = ReadSettingsFile(m_files.settings, rates, &result);
  m_settingsRead = result == SettingsReadResult::Read && !m_settleFailure;
  return m_geometry;
}

void LedgerSession::FillTable() {
  m_table.FillInitial();
  m_tableFilled = true;
}

void LedgerSession::ReadLedger() {
  try {
    // A close, or its undo, that a kill stopped is finished when it was
    // committed and otherwise never happened, before anything is read.
    if (m_settleFailure) std::rethrow_exception(m_settleFailure);
    // Once a start: the folder is not read twice for what a kill left.
    if (!m_settled) SettleYearChange(m_files.ledger, m_files.settings);
    LoadLedgerFile(m_table, m_lines, m_files.ledger, &m_ledgerRead, &m_ledgerForm);
    // The months' rates and bills belong to the ledger: without them its
    // months would be repriced, so a ledger whose records cannot be read is
    // left as it is, like one that cannot be read itself.
    m_records = LoadMonthRecords(MonthRecordsPath(m_files.ledger));
    // Months computed with rates no record keeps keep the money they hold.
    MarkStoredFigures(m_records, m_table);
    m_savedRecords = m_records;
  } catch (const FileError& error) {
    // Read in part (too few lines, say) is not read: the table lacks what
    // the file holds beyond the failure, and a save would lose it.
    m_ledgerRead = LedgerReadResult::Unreadable;
    throw LedgerLeftError(error);
  } catch (...) {
    m_ledgerRead = LedgerReadResult::Unreadable;
    throw;
  }
}

std::shared_ptr<const MonthRecords> LedgerSession::PastYearRecords(const ArchivedYear& year) {
  try {
    return std::make_shared<const MonthRecords>(LoadMonthRecords(MonthRecordsPath(year.file)));
  } catch (const FileError&) {
    // Only the money by resource of the year's months goes unknown, and
    // the comparison says so.
    return nullptr;
  }
}

void LedgerSession::FindYears() {
  m_pastYears.clear();
  m_ledgerCopyOf.reset();
  try {
    m_recordedYear = ReadRecordedYear(LedgerFolder());
    std::vector<ArchivedYear> archives = ListArchivedYears(LedgerFolder());
    m_pastYears.reserve(archives.size());
    for (ArchivedYear& archive : archives) m_pastYears.push_back(ReadPastYear(std::move(archive)));
    if (!m_recordedYear) m_ledgerCopyOf = PastYearHoldingTheLedger();
  } catch (...) {
    // Out of memory, say: what was found so far stands, and the ledger
    // itself needs none of it.
  }
}

std::optional<ArchivedYear> LedgerSession::PastYearHoldingTheLedger() const {
  const FileBytes ledger = ReadFileBytes(m_files.ledger, kLedgerFileLimit);
  if (ledger.error != 0) return std::nullopt;
  for (auto past = m_pastYears.rbegin(); past != m_pastYears.rend(); ++past) {
    if (!past->table) continue;
    const FileBytes kept = ReadFileBytes(past->where.file, kLedgerFileLimit);
    if (kept.error == 0 && kept.bytes == ledger.bytes) return past->where;
  }
  return std::nullopt;
}

std::optional<int> LedgerSession::LedgerYear() const {
  // A record is written by the program or its user and says the year; the
  // past years only hint at it, and a hint that overrode the record would
  // title a year copied in by hand as the one after it.
  if (m_recordedYear) return m_recordedYear;
  // A ledger with a past year's very bytes holds that year's figures: to
  // take it for the year after would title them wrongly.
  if (m_ledgerCopyOf) return m_ledgerCopyOf->year;
  if (const std::optional<ArchivedYear> newest = YearGuessedFrom()) return newest->year + 1;
  return std::nullopt;
}

std::optional<ArchivedYear> LedgerSession::YearGuessedFrom() const {
  if (m_recordedYear || m_pastYears.empty()) return std::nullopt;
  return m_ledgerCopyOf ? *m_ledgerCopyOf : m_pastYears.back().where;
}

void LedgerSession::RecordYear(int year) {
  WriteRecordedYear(LedgerFolder(), year);
  m_recordedYear = year;
  m_ledgerCopyOf.reset();
}

bool LedgerSession::ArchiveExists(int year, int copy) const { return ArchiveNameTaken(LedgerFolder(), year, copy); }

void LedgerSession::RequireLedgerRead() const {
  if (!MayWriteLedger()) {
    throw FileError(FileErrorKind::Open, m_files.ledger.string() + " was not read at start-up; it is left as it is",
                    m_files.ledger);
  }
}

std::filesystem::path LedgerSession::CloseYear(int year, const LedgerTable& nextYear, ArchiveCollision collision,
                                               int copy) {
  RequireLedgerRead();
  FinishYearChange();
  LedgerLines scratch;
  const std::string closed = LedgerBytes(m_table, scratch);
  // The next year as a start reads it back (an empty field is read as a
  // blank), so that the table holds what every later start holds and its
  // bytes are those every later save writes: the first start after the
  // close then finds nothing to save.
  LedgerTable next;
  LedgerLines nextLines;
  {
    LedgerLines fresh;
    LoadLedger(next, nextLines, LedgerBytes(nextYear, fresh));
  }
  LedgerLines nextWritten = nextLines;
  const std::string nextBytes = LedgerBytes(next, nextWritten);
  for (const std::string* bytes : {&closed, &nextBytes}) {
    if (bytes->size() > kLedgerFileLimit) {
      throw FileError(FileErrorKind::Write,
                      "the ledger would exceed " + std::to_string(kLedgerFileLimit) + " bytes", m_files.ledger, EFBIG);
    }
  }
  const ArchivedYear archive = FreeArchiveName(year, collision, copy);
  const std::filesystem::path target = YearTargetPath(m_files.ledger);
  const std::filesystem::path archivedTarget = YearTargetPath(archive.file);
  // The target's bytes move as they are, never parsed: a close carries
  // even one a hand edit spoilt.
  const std::optional<std::string> targetBytes = ReadFileIfThere(target, kYearTargetFileLimit);
  m_backupFailure = nullptr;
  m_recordFailure = nullptr;
  // A ledger file that does not hold the closed year yet gets it first, by
  // the save's own rules (a dated backup, a copy of what it held beyond the
  // ledger): a kill before the commit point leaves the year saved.
  if (const std::optional<std::string> present = PresentBytes(m_files.ledger);
      !present || !LedgerFileHolds(*present, closed)) {
    WriteLedger(m_table, m_lines);
    m_ledgerRead = LedgerReadResult::Read;
    m_ledgerForm = FormOfLedger(closed);
  }
  // The close leaves the ledger's next year with no records and no target.
  KeepBackupBefore([&nextBytes](YearFilesBytes& files) {
    files = YearFilesBytes{nextBytes, std::nullopt, std::nullopt};
  });
  const mode_t mode = PermissionsOf(m_files.ledger);
  YearChangeStaging change(m_files.ledger);
  change.Put(archive.file, closed, mode);
  // The closed year's months keep the rates they were computed with beside
  // its archive; the next year starts at the settings' rates with nothing
  // billed.
  change.PutOrRemove(MonthRecordsPath(archive.file), m_records.Empty() ? std::string() : MonthRecordsBytes(m_records),
                     mode);
  change.Remove(MonthRecordsPath(m_files.ledger));
  change.Put(m_files.ledger, nextBytes, mode);
  change.Put(LedgerFolder() / kYearRecordFileName, RecordedYearBytes(year + 1), mode);
  // The target goes with its year; the next year starts without one. One
  // left beside a free archive name by hand is no target of that year.
  if (targetBytes) {
    change.Put(archivedTarget, *targetBytes, mode);
    change.Remove(target);
  } else if (std::error_code error; std::filesystem::exists(std::filesystem::symlink_status(archivedTarget, error))) {
    change.Remove(archivedTarget);
  }
  m_recordFailure = change.Commit();
  m_records = MonthRecords();
  m_savedRecords = m_records;
  m_target.reset();
  m_savedTarget.reset();
  m_recordedYear = year + 1;
  m_table.ReplaceCells(next);
  m_lines = std::move(nextLines);
  m_ledgerRead = LedgerReadResult::Read;
  m_ledgerForm = FormOfLedger(nextBytes);
  // Read back, so that it is what the next start will read.
  PastYear past = ReadPastYear(archive);
  m_pastYears.insert(std::upper_bound(m_pastYears.begin(), m_pastYears.end(), past, Earlier), std::move(past));
  return archive.file;
}

ArchivedYear LedgerSession::FreeArchiveName(int year, ArchiveCollision collision, int copy) const {
  const std::filesystem::path folder = LedgerFolder();
  if (collision == ArchiveCollision::Refuse) {
    if (ArchiveExists(year, copy)) {
      const std::filesystem::path taken = folder / ArchiveFileName(year, copy);
      throw FileError(FileErrorKind::Exists, "there is already " + taken.string(), taken, EEXIST);
    }
    return ArchivedYear{year, copy, folder / ArchiveFileName(year, copy)};
  }
  for (int free = 1; free <= kArchiveCopies; ++free) {
    if (!ArchiveExists(year, free)) return ArchivedYear{year, free, folder / ArchiveFileName(year, free)};
  }
  const std::filesystem::path first = folder / ArchiveFileName(year);
  throw FileError(FileErrorKind::Create, "no free name for another copy of " + first.string(), first, EEXIST);
}

void LedgerSession::ReopenYear(const ArchivedYear& archive) {
  RequireLedgerRead();
  FinishYearChange();
  const std::filesystem::path folder = LedgerFolder();
  const FileBytes read = ReadFileBytes(archive.file, kLedgerFileLimit);
  if (read.error != 0) {
    throw FileError(FileErrorKind::Open, "cannot read " + archive.file.string() + ": " + std::strerror(read.error),
                    archive.file, read.error);
  }
  LedgerTable reopened;
  LedgerLines lines;
  LoadLedger(reopened, lines, read.bytes);
  // Only the newest: the ledger never goes back past a year kept after it.
  const std::vector<ArchivedYear> archives = ListArchivedYears(folder);
  if (archives.empty() || archives.back().file.filename() != archive.file.filename()) {
    const std::filesystem::path later = archives.empty() ? archive.file : archives.back().file;
    throw FileError(FileErrorKind::Exists, "a later year is kept: " + later.string(), later, EEXIST);
  }
  const ArchivedYear& reopenedArchive = archives.back();
  // The year's month records come back with it, byte for byte.
  const std::filesystem::path archivedRecords = MonthRecordsPath(reopenedArchive.file);
  FileBytes recordBytes = ReadFileBytes(archivedRecords, kLedgerFileLimit);
  if (recordBytes.error == ENOENT) recordBytes = FileBytes{};
  if (recordBytes.error != 0) {
    throw FileError(FileErrorKind::Open,
                    "cannot read " + archivedRecords.string() + ": " + std::strerror(recordBytes.error),
                    archivedRecords, recordBytes.error);
  }
  const MonthRecords records =
      recordBytes.bytes.empty() ? MonthRecords() : ParseMonthRecords(recordBytes.bytes, archivedRecords);
  const std::filesystem::path archivedTarget = YearTargetPath(reopenedArchive.file);
  const std::optional<std::string> targetBytes = ReadFileIfThere(archivedTarget, kYearTargetFileLimit);
  m_backupFailure = nullptr;
  m_reopenFailure = nullptr;
  // Its very bytes: a load makes an empty field a blank, which a save
  // would then write.
  KeepBackupBefore([&](YearFilesBytes& files) {
    files.ledger = read.bytes;
    files.monthRecords = recordBytes.bytes.empty() ? std::nullopt : std::optional<std::string>(recordBytes.bytes);
    if (targetBytes) files.target = targetBytes;
  });
  const mode_t mode = PermissionsOf(m_files.ledger);
  YearChangeStaging change(m_files.ledger);
  change.PutOrRemove(MonthRecordsPath(m_files.ledger), recordBytes.bytes, mode);
  change.Put(m_files.ledger, read.bytes, mode);
  change.Put(folder / kYearRecordFileName, RecordedYearBytes(reopenedArchive.year), mode);
  change.Remove(reopenedArchive.file);
  change.Remove(archivedRecords);
  // The year's target comes back with it, byte for byte. A year closed
  // without one leaves the target set since as it is: it says itself that
  // its base is gone when that was the year reopened.
  if (targetBytes) {
    change.Put(YearTargetPath(m_files.ledger), *targetBytes, mode);
    change.Remove(archivedTarget);
  }
  m_reopenFailure = change.Commit();
  m_records = records;
  MarkStoredFigures(m_records, reopened);
  m_savedRecords = m_records;
  if (targetBytes) {
    // A target a hand edit spoilt came back as it was and sets none.
    m_target = ParseYearTarget(*targetBytes);
    m_savedTarget = m_target;
  }
  m_table.ReplaceCells(reopened);
  m_lines = std::move(lines);
  m_ledgerRead = LedgerReadResult::Read;
  m_ledgerForm = FormOfLedger(read.bytes);
  std::erase_if(m_pastYears, [&](const PastYear& past) {
    return past.where.file.filename() == reopenedArchive.file.filename();
  });
  m_recordedYear = reopenedArchive.year;
}

void LedgerSession::FinishYearChange() {
  if (YearChangePending(m_files.ledger)) SettleYearChange(m_files.ledger, m_files.settings);
}

std::filesystem::path LedgerSession::PlannedLedgerCopy() const {
  return PlannedCopyName(m_files.ledger, ReadFileBytes(m_files.ledger, kLedgerFileLimit).bytes);
}

bool LedgerSession::MayWriteLedger() const {
  return m_tableFilled && (m_ledgerRead == LedgerReadResult::NoFile || m_ledgerRead == LedgerReadResult::Read);
}

void LedgerSession::Save(const RateTexts& rates, const WindowGeometry& geometry) {
  std::exception_ptr failure;
  try {
    SaveSettings(rates, geometry);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    SaveLedger();
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
}

void LedgerSession::SaveSettings(const RateTexts& rates, const WindowGeometry& geometry) {
  if (!MayWriteSettings()) return;
  WriteSettingsFile(m_files.settings, rates, geometry);
  m_geometry = geometry;
}

void LedgerSession::SaveRecords() {
  if (m_records == m_savedRecords) return;
  SaveMonthRecords(MonthRecordsPath(m_files.ledger), m_records);
  m_savedRecords = m_records;
}

void LedgerSession::SaveLedger() { SaveRecord(nullptr); }

void LedgerSession::ReadTarget() {
  m_target.reset();
  m_savedTarget.reset();
  m_target = LoadYearTarget(YearTargetPath(m_files.ledger));
  m_savedTarget = m_target;
}

std::optional<std::string> LedgerSession::TargetFileBytes(const std::optional<YearTarget>& target) {
  if (!target) return std::nullopt;
  return YearTargetBytes(*target);
}

std::optional<std::string> LedgerSession::ChangedSettings(const RateTexts& rates) const {
  std::string bytes = SettingsFileBytes(m_files.settings, rates, m_geometry);
  const FileBytes now = ReadFileBytes(m_files.settings, kSettingsFileLimit);
  if (now.error == 0 && now.bytes == bytes) return std::nullopt;
  return bytes;
}

void LedgerSession::SaveRecord(const RateTexts* rates) {
  m_backupFailure = nullptr;
  const bool settingsDue = rates != nullptr && MayWriteSettings();
  const bool targetDue = m_target != m_savedTarget;
  if (!MayWriteLedger()) {
    // The ledger is left as it is; the rates in force still reach the
    // settings file, and a target set still reaches its own.
    if (settingsDue) WriteSettingsFile(m_files.settings, *rates, m_geometry);
    if (targetDue) {
      SaveYearTarget(YearTargetPath(m_files.ledger), m_target);
      m_savedTarget = m_target;
    }
    return;
  }
  // A close whose files could not all be put in place is finished first:
  // until then its staged ledger would replace this save at the next start.
  FinishYearChange();
  LedgerLines lines = m_lines;
  const std::string bytes = LedgerBytes(m_table, lines);
  std::optional<std::string> present;
  try {
    present = PresentBytes(m_files.ledger);
  } catch (const FileError&) {
    // Unreadable now, it can be neither compared nor kept: the save goes on,
    // and the user hears of it as of a backup that could not be kept.
    m_backupFailure = std::current_exception();
  }
  const std::optional<std::string> settingsBytes = settingsDue ? ChangedSettings(*rates) : std::nullopt;
  const bool ledgerDue = !present || !LedgerFileHolds(*present, bytes);
  const bool recordsDue = m_records != m_savedRecords;
  if (!ledgerDue && !recordsDue && !settingsBytes && !targetDue) return;
  // The session's backup keeps the year's files as they stood before this
  // save replaced any of them.
  if ((ledgerDue || recordsDue || targetDue) && !m_sessionBackupKept) {
    KeepBackupBefore(
        [&](YearFilesBytes& files) {
          files.ledger = bytes;
          if (recordsDue) files.monthRecords = MonthRecordsFileBytes(m_records);
          if (targetDue) files.target = TargetFileBytes(m_target);
        },
        present);
    if (!m_backupFailure) m_sessionBackupKept = true;
  }
  if (int{ledgerDue} + int{recordsDue} + int{settingsBytes.has_value()} + int{targetDue} > 1) {
    CommitTogether(ledgerDue ? &bytes : nullptr, std::move(lines), settingsBytes, targetDue);
    return;
  }
  if (settingsBytes) WriteFileAtomically(m_files.settings, *settingsBytes);
  if (targetDue) {
    SaveYearTarget(YearTargetPath(m_files.ledger), m_target);
    m_savedTarget = m_target;
  }
  SaveRecords();
  if (ledgerDue) SaveLedgerFile(m_table, m_lines, m_files.ledger);
}

void LedgerSession::CommitTogether(const std::string* ledgerBytes, LedgerLines lines,
                                   const std::optional<std::string>& settingsBytes, bool targetDue) {
  if (ledgerBytes != nullptr) {
    if (ledgerBytes->size() > kLedgerFileLimit) {
      throw FileError(FileErrorKind::Write, "the ledger would exceed " + std::to_string(kLedgerFileLimit) + " bytes",
                      m_files.ledger, EFBIG);
    }
    // A copy of what the ledger's bytes hold beyond the program's own form,
    // as any save keeps it.
    KeepOriginalIfShortened(m_files.ledger);
  }
  const mode_t mode = PermissionsOf(m_files.ledger);
  YearChangeStaging change(m_files.ledger, m_files.settings);
  if (m_records != m_savedRecords) {
    change.PutOrRemove(MonthRecordsPath(m_files.ledger), MonthRecordsFileBytes(m_records).value_or(std::string()), mode);
  }
  if (targetDue) {
    change.PutOrRemove(YearTargetPath(m_files.ledger), TargetFileBytes(m_target).value_or(std::string()), mode);
  }
  if (ledgerBytes != nullptr) change.Put(m_files.ledger, *ledgerBytes, mode);
  if (settingsBytes) change.PutSettings(*settingsBytes, PermissionsOf(m_files.settings));
  const std::exception_ptr unfinished = change.Commit();
  // Past the commit point the change stands, whole.
  m_savedRecords = m_records;
  m_savedTarget = m_target;
  if (ledgerBytes != nullptr) m_lines = std::move(lines);
  if (unfinished) std::rethrow_exception(unfinished);
}

void LedgerSession::WriteLedger(const LedgerTable& table, LedgerLines& lines) {
  LedgerLines scratch;
  const std::string bytes = LedgerBytes(table, scratch);
  KeepBackupBefore([&bytes](YearFilesBytes& files) { files.ledger = bytes; });
  SaveLedgerFile(table, lines, m_files.ledger);
}

void LedgerSession::KeepBackupBefore(const FilesChange& change) {
  std::optional<std::string> present;
  try {
    present = PresentBytes(m_files.ledger);
  } catch (...) {
    m_backupFailure = std::current_exception();
    return;
  }
  KeepBackupBefore(change, present);
}

void LedgerSession::KeepBackupBefore(const FilesChange& change, const std::optional<std::string>& present) {
  if (!present) return;
  try {
    const YearFilesBytes before = ReadYearFilesBeside(m_files.ledger, *present);
    YearFilesBytes after = before;
    change(after);
    // A ledger over the limit is refused by the save that follows, which
    // then replaces nothing.
    if (after.ledger.size() <= kLedgerFileLimit) KeepDatedBackup(m_files.ledger, before, after, m_clock());
  } catch (...) {
    m_backupFailure = std::current_exception();
  }
}

std::optional<std::filesystem::path> LedgerSession::KeepBackupOfTable(const BackupTime& now) {
  LedgerLines scratch;
  const std::string bytes = LedgerBytes(m_table, scratch);
  // No ledger file at all holds nothing of these bytes: compared with
  // nothing, they are kept. Files that hold the table and its records (they
  // are saved together) keep them until the session's first save replaces
  // them and keeps them as its backup; once that backup is kept, no later
  // save keeps one, so they are kept here.
  const std::optional<std::string> onDisk = PresentBytes(m_files.ledger);
  const bool targetSaved = m_target == m_savedTarget;
  if (onDisk && LedgerFileHolds(*onDisk, bytes) && m_records == m_savedRecords && targetSaved &&
      !m_sessionBackupKept) {
    return std::nullopt;
  }
  const YearFilesBytes table{bytes, MonthRecordsFileBytes(m_records),
                             targetSaved ? ReadFileIfThere(YearTargetPath(m_files.ledger), kYearTargetFileLimit)
                                         : TargetFileBytes(m_target)};
  return KeepDatedBackup(m_files.ledger, table, YearFilesBytes{}, now);
}

}  // namespace nuvrel
