#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/rate_settings.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_file.h"
#include "storage/ledger_years.h"
#include "storage/settings_file.h"

namespace nuvrel {

// Where a session keeps its two files. An empty settings path means the
// program's own settings file (SettingsFilePath), found at start-up.
struct SessionFiles {
  std::filesystem::path settings;
  std::filesystem::path ledger = kLedgerFileName;
};

// The ledger and its two files over one run of the program: where the files
// are, what start-up managed to read, and therefore what shut-down may
// overwrite. A file is never replaced unless start-up got far enough to have
// read it (or to know there was none): the user's year must not be lost to
// a fresh table because something failed before the file was read.
class LedgerSession {
 public:
  explicit LedgerSession(SessionFiles files = {});

  const SessionFiles& Files() const { return m_files; }
  LedgerTable& Table() { return m_table; }
  const LedgerTable& Table() const { return m_table; }
  // The rates each month was computed with and its bills, kept beside the
  // ledger file (MonthRecordsPath) and saved with it.
  MonthRecords& Records() { return m_records; }
  const MonthRecords& Records() const { return m_records; }

  // Start-up steps, in this order. Each may throw; a step not reached
  // leaves what it guards unwritten at the end.
  //
  // Finds the settings file when none was given. Throws FileError when the
  // program's folder cannot be found.
  void LocateFiles();
  // The banner's host from the settings file.
  std::string BannerHost() const;
  // Sets the rates and returns the window's stored rectangle. A settings
  // file that exists but cannot be read is never replaced: SettingsReadable
  // then says false, and the caller should tell the user now.
  WindowGeometry ReadSettings(RateTexts& rates);
  bool SettingsReadable() const { return m_settingsRead; }
  // The table's start-up fill; from here on the ledger file may be written.
  void FillTable();
  // Reads the ledger file into the table. Any failure leaves the file as it
  // is for the rest of the run (MayWriteLedger), even one after its bytes
  // were read; a FileError is thrown again as LedgerLeftError.
  void ReadLedger();
  // Lists the past years kept beside the ledger file and reads each; one
  // that cannot be read is kept with its failure and never written. The
  // copy a close left when it stopped before replacing the ledger is no
  // past year: the ledger still holds that year. Never throws.
  void FindYears();

  struct PastYear {
    ArchivedYear where;
    std::shared_ptr<const LedgerTable> table;  // null when it could not be read whole
    std::exception_ptr failure;                // why not; null when it was
    bool reordered = false;  // its file's rows were out of month order; the table has them in order
  };
  // Sorted as ListArchivedYears.
  const std::vector<PastYear>& PastYears() const { return m_pastYears; }
  // The year the ledger holds: the recorded year whenever there is a
  // record; without one, the year of a close that did not happen, or else a
  // guess: the newest past year plus one. Nothing when there is none of
  // these.
  std::optional<int> LedgerYear() const;
  // The past year LedgerYear was guessed from (the newest), when no record
  // says the year and no close that did not happen does: the user should be
  // asked. Nothing when the year is known or there is no past year.
  std::optional<ArchivedYear> YearGuessedFrom() const;
  // Records that the ledger holds `year` (WriteRecordedYear); LedgerYear
  // says it from then on. Throws FileError as the write does, changing
  // nothing.
  void RecordYear(int year);
  // Whether the name of the year's `copy` (the plain name for 1) is taken,
  // by anything but the copy of a close that did not happen, which a close
  // of that year takes over.
  bool ArchiveExists(int year, int copy = 1) const;

  using ArchiveCollision = nuvrel::ArchiveCollision;
  // Closes the year: the table's bytes, as Save would write them, become a
  // new archive beside the ledger (ArchiveCollision says which name), the
  // year record goes, the ledger file is replaced by `nextYear` with Save's
  // backup rules, then the year record says year + 1. A kill at any point leaves what a fresh
  // start sees as before the close or after it: when the ledger file does
  // not hold the table's bytes yet, they are saved to it first, so that an
  // archive with the ledger file's own bytes marks a close that did not
  // happen. Afterwards the table holds `nextYear` and PastYears the archive.
  // Returns the archive's path. Throws FileError: Exists when Refuse finds
  // the name taken, Open when start-up did not read the ledger file (it is
  // then never replaced), Create and Write as the writes do; the archive is
  // then removed again and the table unchanged, though the ledger file may
  // by then hold the table as the shut-down save would have written it. A
  // backup that cannot be kept is no failure (BackupFailure), nor is a
  // record that cannot be written (YearRecordFailure).
  // Refuse takes the name of `copy` alone, so that a close done again after
  // ReopenYear keeps the name it had.
  std::filesystem::path CloseYear(int year, const LedgerTable& nextYear, ArchiveCollision collision,
                                  int copy = 1);
  // Why the last CloseYear could not write the year record; null when it
  // could. Until it is written, a next year whose bytes equal the closed
  // year's looks to the next start like a close that did not happen.
  std::exception_ptr YearRecordFailure() const { return m_recordFailure; }

  // Takes a close back: `archive`, which must be the newest past year, is
  // the ledger again with its very bytes, the record says its year, and the
  // archive is removed. The ledger file it replaces is kept as a dated backup
  // by Save's rules (BackupFailure). Throws FileError, having changed nothing
  // in the table or on disk, when start-up did not read the ledger file
  // (Open), the archive cannot be read whole (Open, TooFewLines), a later
  // past year stands after it (Exists, naming that one), or the record
  // cannot be removed or the ledger file written (Write, Create). Once the
  // ledger file holds the archive's bytes the reopen stands: a record or a
  // removal that fails after that leaves the archive as the copy of a close
  // that did not happen, which the next start and the next close of that
  // year read as such, and is kept for ReopenFailure.
  void ReopenYear(const ArchivedYear& archive);
  // Why the last ReopenYear left its archive beside the ledger; null when
  // it did not.
  std::exception_ptr ReopenFailure() const { return m_reopenFailure; }

  // How the ledger file read at start-up stands to what the save writes.
  // Unless it is the program's own form, the save keeps the file's bytes as
  // a copy first, under PlannedLedgerCopy (the user should hear of it now,
  // while the window is there).
  LedgerForm LedgerFileForm() const { return m_ledgerForm; }
  std::filesystem::path PlannedLedgerCopy() const;

  bool MayWriteSettings() const { return m_settingsRead; }
  // A ledger file that exists but could not be read whole is left as it
  // is, and so is any file when start-up never filled the table.
  bool MayWriteLedger() const;

  // The settings file first, then the ledger file (SaveLedger), each only
  // where allowed. Both are attempted even when the first fails, so a
  // settings file that cannot be written never costs the year's entries;
  // the first failure is then thrown.
  void Save(const RateTexts& rates, const WindowGeometry& geometry);
  // The settings file alone, where allowed; throws as WriteSettingsFile.
  void SaveSettings(const RateTexts& rates, const WindowGeometry& geometry);

  // Writes the table to the ledger file where allowed, unless the file holds
  // its bytes already: every change is saved as it is made, so that a power
  // cut loses nothing entered. Before the first save of the session replaces
  // the file, its present bytes are kept as a dated backup (KeepDatedBackup);
  // later saves keep none, lest every registration leave one. A backup that
  // cannot be kept never stops the save; its failure is kept for
  // BackupFailure, and the next save tries the backup again. Throws as
  // SaveLedgerFile does; the file then holds what it held, and the next save
  // writes the table again.
  void SaveLedger();

  // Why the last Save could not keep its backup; null when it could or none
  // was due.
  std::exception_ptr BackupFailure() const { return m_backupFailure; }
  // The present the backups are dated by; LocalTimeNow unless a test sets
  // another.
  void SetClock(std::function<BackupTime()> clock) { m_clock = std::move(clock); }

  // Keeps the table's bytes, as a save would write them, as a dated backup
  // of `now`: before a restore replaces the table, so that what it replaces
  // can be had back. None is due when the ledger file holds these very bytes
  // and the session has kept no backup yet: the save that next replaces the
  // file keeps them as its backup then. Otherwise the rules of
  // KeepDatedBackup hold. Returns the
  // backup's path or nothing; throws FileError when the ledger file exists
  // but cannot be read, or the backup cannot be written.
  std::optional<std::filesystem::path> KeepBackupOfTable(const BackupTime& now);

 private:
  std::filesystem::path LedgerFolder() const { return m_files.ledger.parent_path(); }
  // Throws FileError (Open) unless start-up read the ledger file, or found
  // none: only then may it be replaced.
  void RequireLedgerRead() const;
  // Writes the record as it stood before a close or reopen removed it, if
  // there was one and it can be written.
  void PutRecordBack();
  // The ledger part of Save for any table: the dated backup of what is
  // replaced (its failure kept), then the file with its .bak rule.
  void WriteLedger(const LedgerTable& table, LedgerLines& lines);
  // The same with the file's present bytes read already (nothing: no file,
  // or one that could not be read).
  void WriteLedger(const LedgerTable& table, LedgerLines& lines, const std::optional<std::string>& present);
  // The dated backup of the ledger file before `bytes` replace it; its
  // failure is kept for BackupFailure.
  void KeepBackupBefore(const std::string& bytes);
  // The records to their file beside the ledger, unless it holds them.
  void SaveRecords();
  void KeepBackupBefore(const std::string& bytes, const std::optional<std::string>& present);

  SessionFiles m_files;
  LedgerTable m_table;
  MonthRecords m_records;
  // What the records file holds, as far as this session knows.
  MonthRecords m_savedRecords;
  // The ledger file's lines as read, so that cells nobody changed are
  // written back with their own bytes.
  LedgerLines m_lines;
  bool m_settingsRead = false;
  bool m_tableFilled = false;
  // Unreadable also when the bytes were read but not the whole table.
  LedgerReadResult m_ledgerRead = LedgerReadResult::NotAttempted;
  LedgerForm m_ledgerForm = LedgerForm::Own;
  std::function<BackupTime()> m_clock = LocalTimeNow;
  std::exception_ptr m_backupFailure;
  // Whether this session's backup of the ledger file has been kept, or
  // none was due when the file was first replaced.
  bool m_sessionBackupKept = false;
  std::vector<PastYear> m_pastYears;
  std::optional<int> m_recordedYear;
  // The archive a close left before it replaced the ledger file.
  std::optional<ArchivedYear> m_interruptedClose;
  std::exception_ptr m_recordFailure;
  std::exception_ptr m_reopenFailure;
};

}  // namespace nuvrel
