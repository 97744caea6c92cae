#include "storage/ledger_session.h"

#include <sys/stat.h>

#include "core/month_order.h"
#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/month_records_file.h"
#include "storage/read_file.h"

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
  SettingsReadResult result = SettingsReadResult::Read;
  const WindowGeometry geometry = ReadSettingsFile(m_files.settings, rates, &result);
  m_settingsRead = result == SettingsReadResult::Read;
  return geometry;
}

void LedgerSession::FillTable() {
  m_table.FillInitial();
  m_tableFilled = true;
}

void LedgerSession::ReadLedger() {
  try {
    LoadLedgerFile(m_table, m_lines, m_files.ledger, &m_ledgerRead, &m_ledgerForm);
    // The months' rates and bills belong to the ledger: without them its
    // months would be repriced, so a ledger whose records cannot be read is
    // left as it is, like one that cannot be read itself.
    m_records = LoadMonthRecords(MonthRecordsPath(m_files.ledger));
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

void LedgerSession::FindYears() {
  m_pastYears.clear();
  m_interruptedClose.reset();
  try {
    m_recordedYear = ReadRecordedYear(LedgerFolder());
    std::vector<ArchivedYear> archives = ListArchivedYears(LedgerFolder());
    if (!archives.empty() && IsInterruptedClose(archives.back(), m_files.ledger, m_recordedYear)) {
      m_interruptedClose = std::move(archives.back());
      archives.pop_back();
    }
    m_pastYears.reserve(archives.size());
    for (ArchivedYear& archive : archives) m_pastYears.push_back(ReadPastYear(std::move(archive)));
  } catch (...) {
    // Out of memory, say: what was found so far stands, and the ledger
    // itself needs none of it.
  }
}

std::optional<int> LedgerSession::LedgerYear() const {
  // A record is written by the program or its user and says the year; the
  // past years only hint at it, and a hint that overrode the record would
  // title a year copied in by hand as the one after it.
  if (m_recordedYear) return m_recordedYear;
  if (m_interruptedClose) return m_interruptedClose->year;
  if (const std::optional<ArchivedYear> newest = YearGuessedFrom()) return newest->year + 1;
  return std::nullopt;
}

std::optional<ArchivedYear> LedgerSession::YearGuessedFrom() const {
  if (m_recordedYear || m_interruptedClose || m_pastYears.empty()) return std::nullopt;
  return m_pastYears.back().where;
}

void LedgerSession::RecordYear(int year) {
  WriteRecordedYear(LedgerFolder(), year);
  m_recordedYear = year;
}

bool LedgerSession::ArchiveExists(int year, int copy) const {
  if (!ArchiveNameTaken(LedgerFolder(), year, copy)) return false;
  return !(m_interruptedClose && m_interruptedClose->file == LedgerFolder() / ArchiveFileName(year, copy));
}

void LedgerSession::RequireLedgerRead() const {
  if (!MayWriteLedger()) {
    throw FileError(FileErrorKind::Open, m_files.ledger.string() + " was not read at start-up; it is left as it is",
                    m_files.ledger);
  }
}

std::filesystem::path LedgerSession::CloseYear(int year, const LedgerTable& nextYear, ArchiveCollision collision,
                                               int copy) {
  RequireLedgerRead();
  LedgerLines scratch;
  const std::string closed = LedgerBytes(m_table, scratch);
  LedgerLines nextLines;
  const std::string next = LedgerBytes(nextYear, nextLines);
  for (const std::string* bytes : {&closed, &next}) {
    if (bytes->size() > kLedgerFileLimit) {
      throw FileError(FileErrorKind::Write,
                      "the ledger would exceed " + std::to_string(kLedgerFileLimit) + " bytes", m_files.ledger, EFBIG);
    }
  }
  const std::filesystem::path folder = LedgerFolder();
  if (collision == ArchiveCollision::Refuse && ArchiveExists(year, copy)) {
    const std::filesystem::path taken = folder / ArchiveFileName(year, copy);
    throw FileError(FileErrorKind::Exists, "there is already " + taken.string(), taken, EEXIST);
  }
  m_backupFailure = nullptr;
  m_recordFailure = nullptr;
  // The copy a stopped close left holds the ledger file's bytes; it is this
  // close's archive when those are the table's, and otherwise goes before
  // the ledger file changes, lest it then pass for a past year.
  std::optional<ArchivedYear> archive;
  if (m_interruptedClose) {
    const bool named = collision == ArchiveCollision::KeepBoth || m_interruptedClose->copy == copy;
    if (m_interruptedClose->year == year && named &&
        ReadFileBytes(m_interruptedClose->file, kLedgerFileLimit).bytes == closed) {
      archive = m_interruptedClose;
    } else {
      RemoveArchive(*m_interruptedClose);
      m_interruptedClose.reset();
    }
  }
  // The ledger file holds the closed year's bytes before the archive is
  // linked: an archive equal to it is then a close that did not happen.
  if (PresentBytes(m_files.ledger) != closed) {
    WriteLedger(m_table, m_lines);
    m_ledgerRead = LedgerReadResult::Read;
    m_ledgerForm = FormOfLedger(closed);
  }
  const bool written = !archive;
  if (written) archive = WriteArchive(folder, year, closed, collision, PermissionsOf(m_files.ledger), copy);
  // The record goes before the ledger file changes: a record of the closed
  // year beside the next year's bytes would title them as the closed year.
  // Without it, the archive of the ledger file's bytes still marks the close
  // as not done; once the next year is in, a start guesses the year after
  // the archive's, and the record written last says so.
  // The closed year's month records go beside its archive, before the
  // ledger file changes: they are the rates its months were computed with.
  const std::filesystem::path archivedRecords = MonthRecordsPath(archive->file);
  try {
    SaveMonthRecords(archivedRecords, m_records);
    RemoveRecordedYear(folder);
    WriteLedger(nextYear, nextLines);
  } catch (...) {
    PutRecordBack();
    std::error_code ignored;
    if (written) std::filesystem::remove(archivedRecords, ignored);
    if (written) {
      try {
        RemoveArchive(*archive);
      } catch (const FileError&) {
        // Left, it holds the ledger file's bytes: the next start sees the
        // close as not done.
      }
    }
    throw;
  }
  try {
    WriteRecordedYear(folder, year + 1);
  } catch (...) {
    m_recordFailure = std::current_exception();
  }
  // The next year starts at the settings' rates with nothing billed; a
  // records file that cannot be removed now goes at the next save.
  m_records = MonthRecords();
  try {
    SaveRecords();
  } catch (...) {
    if (!m_recordFailure) m_recordFailure = std::current_exception();
  }
  m_interruptedClose.reset();
  m_recordedYear = year + 1;
  m_table.ReplaceCells(nextYear);
  m_lines = std::move(nextLines);
  m_ledgerRead = LedgerReadResult::Read;
  m_ledgerForm = FormOfLedger(next);
  // Read back, so that it is what the next start will read.
  PastYear past = ReadPastYear(*archive);
  m_pastYears.insert(std::upper_bound(m_pastYears.begin(), m_pastYears.end(), past, Earlier), std::move(past));
  return archive->file;
}

void LedgerSession::ReopenYear(const ArchivedYear& archive) {
  RequireLedgerRead();
  const std::filesystem::path folder = LedgerFolder();
  const FileBytes read = ReadFileBytes(archive.file, kLedgerFileLimit);
  if (read.error != 0) {
    throw FileError(FileErrorKind::Open, "cannot read " + archive.file.string() + ": " + std::strerror(read.error),
                    archive.file, read.error);
  }
  LedgerTable reopened;
  LedgerLines lines;
  LoadLedger(reopened, lines, read.bytes);
  // Only the newest: while the ledger file holds the archive's bytes and no
  // record says otherwise, a start tells the reopen by the newest archive
  // alone (IsInterruptedClose).
  const std::vector<ArchivedYear> archives = ListArchivedYears(folder);
  if (archives.empty() || archives.back().file.filename() != archive.file.filename()) {
    const std::filesystem::path later = archives.empty() ? archive.file : archives.back().file;
    throw FileError(FileErrorKind::Exists, "a later year is kept: " + later.string(), later, EEXIST);
  }
  const ArchivedYear& reopenedArchive = archives.back();
  m_backupFailure = nullptr;
  m_reopenFailure = nullptr;
  // The steps, each whole on disk, and what a start finds if the program
  // dies after it (the archive is the newest one throughout):
  //  1. the record goes: the ledger file still holds the next year and no
  //     record says which, so a start guesses the year after the archive's,
  //     the closed state, and asks (or, when the two years' bytes are the
  //     same, reads it as after 2);
  //  2. the ledger file holds the archive's bytes (the replaced year kept
  //     as a dated backup): with no record past the archive, a start reads
  //     the archive as the copy of a close that did not happen, and the
  //     ledger as the archive's year;
  //  3. the record says the archive's year: the same;
  //  4. the archive goes: the year reopened alone.
  // The record goes first because a record past the archive beside the
  // archive's bytes in the ledger file would title the reopened year as the
  // next one; a start sees the close or the reopen, never a year under
  // another's name.
  // The year's month records come back with it, before its ledger does.
  const std::filesystem::path archivedRecords = MonthRecordsPath(reopenedArchive.file);
  const MonthRecords records = LoadMonthRecords(archivedRecords);
  const MonthRecords kept = std::exchange(m_records, records);
  try {
    SaveRecords();
  } catch (...) {
    m_records = kept;
    throw;
  }
  RemoveRecordedYear(folder);
  try {
    // Its very bytes: a load makes an empty field a blank, which a save
    // would then write.
    KeepBackupBefore(read.bytes);
    WriteFileAtomically(m_files.ledger, read.bytes);
  } catch (...) {
    PutRecordBack();
    m_records = kept;
    try {
      SaveRecords();
    } catch (const FileError&) {
      // The records of the year that stays are saved again with its next change.
    }
    throw;
  }
  m_table.ReplaceCells(reopened);
  m_lines = std::move(lines);
  m_ledgerRead = LedgerReadResult::Read;
  m_ledgerForm = FormOfLedger(read.bytes);
  std::erase_if(m_pastYears, [&](const PastYear& past) { return past.where.file.filename() == reopenedArchive.file.filename(); });
  m_recordedYear.reset();
  m_interruptedClose = reopenedArchive;
  try {
    WriteRecordedYear(folder, reopenedArchive.year);
    m_recordedYear = reopenedArchive.year;
    RemoveArchive(reopenedArchive);
    m_interruptedClose.reset();
    std::error_code ignored;
    std::filesystem::remove(archivedRecords, ignored);
  } catch (...) {
    m_reopenFailure = std::current_exception();
  }
}

void LedgerSession::PutRecordBack() {
  try {
    if (m_recordedYear) WriteRecordedYear(LedgerFolder(), *m_recordedYear);
  } catch (const FileError&) {
    // Without it the next start asks which year the ledger holds, offering
    // the year after the newest kept one first.
  }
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
  if (MayWriteSettings()) WriteSettingsFile(m_files.settings, rates, geometry);
}

void LedgerSession::SaveRecords() {
  if (m_records == m_savedRecords) return;
  SaveMonthRecords(MonthRecordsPath(m_files.ledger), m_records);
  m_savedRecords = m_records;
}

void LedgerSession::SaveLedger() {
  m_backupFailure = nullptr;
  if (!MayWriteLedger()) return;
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
  // The records first: a kill between the two leaves records that a start
  // recomputes the ledger's months from, never months without their rates.
  SaveRecords();
  if (present == bytes) return;
  if (m_sessionBackupKept) {
    SaveLedgerFile(m_table, m_lines, m_files.ledger);
    return;
  }
  WriteLedger(m_table, m_lines, present);
  if (!m_backupFailure) m_sessionBackupKept = true;
}

void LedgerSession::WriteLedger(const LedgerTable& table, LedgerLines& lines) {
  LedgerLines scratch;
  KeepBackupBefore(LedgerBytes(table, scratch));
  SaveLedgerFile(table, lines, m_files.ledger);
}

void LedgerSession::WriteLedger(const LedgerTable& table, LedgerLines& lines,
                                const std::optional<std::string>& present) {
  LedgerLines scratch;
  KeepBackupBefore(LedgerBytes(table, scratch), present);
  SaveLedgerFile(table, lines, m_files.ledger);
}

void LedgerSession::KeepBackupBefore(const std::string& bytes) {
  std::optional<std::string> present;
  try {
    present = PresentBytes(m_files.ledger);
  } catch (...) {
    m_backupFailure = std::current_exception();
    return;
  }
  KeepBackupBefore(bytes, present);
}

void LedgerSession::KeepBackupBefore(const std::string& bytes, const std::optional<std::string>& present) {
  try {
    // A ledger over the limit is refused by the save that follows, which
    // then replaces nothing.
    if (present && bytes.size() <= kLedgerFileLimit) KeepDatedBackup(m_files.ledger, *present, bytes, m_clock());
  } catch (...) {
    m_backupFailure = std::current_exception();
  }
}

std::optional<std::filesystem::path> LedgerSession::KeepBackupOfTable(const BackupTime& now) {
  LedgerLines scratch;
  const std::string bytes = LedgerBytes(m_table, scratch);
  // No ledger file at all holds nothing of these bytes: compared with
  // nothing, they are kept. A file that holds them keeps them until the
  // session's first save replaces it and keeps them as its backup; once that
  // backup is kept, no later save keeps one, so they are kept here.
  const std::string onDisk = PresentBytes(m_files.ledger).value_or(std::string());
  if (onDisk == bytes && !m_sessionBackupKept) return std::nullopt;
  return KeepDatedBackup(m_files.ledger, bytes, std::string_view(), now);
}

}  // namespace nuvrel
