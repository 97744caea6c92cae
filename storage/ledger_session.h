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
#include "core/year_target.h"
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
  // The year's target beside the ledger file (YearTargetPath), saved with
  // the year by SaveRecord: none until ReadTarget, and none while its file
  // cannot be read, which is then left as it is until another target is
  // set.
  const std::optional<YearTarget>& Target() const { return m_target; }
  void SetTarget(std::optional<YearTarget> target) { m_target = std::move(target); }
  // Reads the target beside the ledger file. Throws FileError as
  // LoadYearTarget does, leaving no target.
  void ReadTarget();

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
  // then says false, and the caller should tell the user now. A change of
  // rates that a kill stopped is finished, or dropped, first
  // (SettleYearChange); when that fails, neither file is ever replaced and
  // ReadLedger throws its failure.
  WindowGeometry ReadSettings(RateTexts& rates);
  bool SettingsReadable() const { return m_settingsRead; }
  // The table's start-up fill; from here on the ledger file may be written.
  void FillTable();
  // Finishes or drops a close (or its undo) that a kill stopped
  // (SettleYearChange), then reads the ledger file into the table. Any failure leaves the file as it
  // is for the rest of the run (MayWriteLedger), even one after its bytes
  // were read; a FileError is thrown again as LedgerLeftError.
  void ReadLedger();
  // Lists the past years kept beside the ledger file and reads each; one
  // that cannot be read is kept with its failure and never written. Never
  // throws.
  void FindYears();

  struct PastYear {
    ArchivedYear where;
    std::shared_ptr<const LedgerTable> table;  // null when it could not be read whole
    std::exception_ptr failure;                // why not; null when it was
    bool reordered = false;  // its file's rows were out of month order; the table has them in order
  };
  // Sorted as ListArchivedYears.
  const std::vector<PastYear>& PastYears() const { return m_pastYears; }
  // The rates and bills a kept year's months were computed with, read from
  // beside it (MonthRecordsPath) when asked, not at start: empty without
  // that file, null when it cannot be read, which leaves the year itself
  // readable.
  static std::shared_ptr<const MonthRecords> PastYearRecords(const ArchivedYear& year);
  // The year the ledger holds: the recorded year whenever there is a
  // record; without one a guess: the year of the past year whose file holds
  // the ledger file's very bytes (a close an earlier version left half
  // done, or a year copied back by hand), otherwise the newest past year
  // plus one. Nothing when there is neither.
  std::optional<int> LedgerYear() const;
  // The past year LedgerYear was guessed from (the one whose bytes the
  // ledger file holds, or the newest), when no record says the year: the
  // user should be asked. Nothing when the year is known or there is no
  // past year.
  std::optional<ArchivedYear> YearGuessedFrom() const;
  // Records that the ledger holds `year` (WriteRecordedYear); LedgerYear
  // says it from then on. Throws FileError as the write does, changing
  // nothing.
  void RecordYear(int year);
  // Whether the name of the year's `copy` (the plain name for 1) is taken.
  bool ArchiveExists(int year, int copy = 1) const;

  using ArchiveCollision = nuvrel::ArchiveCollision;
  // Closes the year, as one step whatever the moment of a kill (a
  // YearChangeStaging): the table's bytes, as Save would write them, become
  // a new archive beside the ledger (ArchiveCollision says which name), with
  // the months' records and the year's target (YearTargetPath) beside it;
  // the ledger file holds `nextYear` as a start reads it back, with no
  // records and no target, and the year record says year + 1. The ledger file is first saved by Save's rules when it does not
  // hold the table yet, and the file the close replaces is kept as a dated
  // backup (BackupFailure). Afterwards the table holds the next year and
  // PastYears the archive. Returns the archive's path. Throws FileError,
  // having changed nothing but that first save: Exists when Refuse finds
  // the name taken, Open when start-up did not read the ledger file (it is
  // then never replaced), Create and Write as the writes do.
  // Refuse takes the name of `copy` alone, so that a close done again after
  // ReopenYear keeps the name it had.
  std::filesystem::path CloseYear(int year, const LedgerTable& nextYear, ArchiveCollision collision,
                                  int copy = 1);
  // Why the last CloseYear, having passed its commit point, could not put
  // all its files in place; null when it could. The close stands: the next
  // save, or the next start, finishes it.
  std::exception_ptr YearRecordFailure() const { return m_recordFailure; }

  // Takes a close back, as one step: `archive`, which must be the newest
  // past year, is the ledger again with its very bytes, its month records
  // and its target when it was closed with one, the record says its year,
  // and the archive goes. The ledger file it
  // replaces is kept as a dated backup by Save's rules (BackupFailure).
  // Throws FileError, having changed nothing in the table or on disk, when
  // start-up did not read the ledger file (Open), the archive or its records
  // cannot be read whole (Open, TooFewLines), a later past year stands after
  // it (Exists, naming that one), or the files cannot be staged (Create,
  // Write).
  void ReopenYear(const ArchivedYear& archive);
  // Why the last ReopenYear, past its commit point, could not put all its
  // files in place; null when it could. The reopen stands.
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

  // Writes the records (when changed) and then the table to their files
  // where allowed, unless the files hold them already: every change is saved
  // as it is made, so that a power cut loses nothing entered. Before the
  // first save of the session replaces either file, the year's files as
  // they stand (the ledger, its month records and target) are kept as a
  // dated backup (KeepDatedBackup); later saves keep none, lest every
  // registration leave one. A backup that
  // cannot be kept never stops the save; its failure is kept for
  // BackupFailure, and the next save tries the backup again. Throws as
  // SaveLedgerFile does; the file then holds what it held, and the next save
  // writes the table again.
  void SaveLedger();
  // The same for the table, its month records, its target and, when given,
  // the rates in force, as one step: where more than one of the files changes,
  // they are put in place together (YearChangeStaging), so that a kill
  // leaves them all as they were or all as they are now, and no start finds
  // months beside rates they were not computed with. The settings file keeps
  // the window's rectangle as last read or saved, and is written only where
  // SaveSettings may write it. Throws FileError as the writes do: before the
  // commit point nothing has changed; past it, the change stands and the
  // next save or start finishes it.
  void SaveRecord(const RateTexts* rates);

  // Why the last Save could not keep its backup; null when it could or none
  // was due.
  std::exception_ptr BackupFailure() const { return m_backupFailure; }
  // The present the backups are dated by; LocalTimeNow unless a test sets
  // another.
  void SetClock(std::function<BackupTime()> clock) { m_clock = std::move(clock); }
  BackupTime Now() const { return m_clock(); }

  // Keeps the table's bytes, as a save would write them, with the session's
  // month records and the target file as it stands, as a dated backup of
  // `now`: before a restore replaces them, so that what it replaces can be
  // had back (ReadBackupRecord). None is due when the files hold this table
  // and these records and the session has kept no backup yet: the save that
  // next replaces them keeps them as its backup then. Otherwise the rules of
  // KeepDatedBackup hold. Returns the backup's path or nothing; throws
  // FileError when the ledger file or the target exists but cannot be read,
  // or the backup cannot be written.
  std::optional<std::filesystem::path> KeepBackupOfTable(const BackupTime& now);

 private:
  std::filesystem::path LedgerFolder() const { return m_files.ledger.parent_path(); }
  // Throws FileError (Open) unless start-up read the ledger file, or found
  // none: only then may it be replaced.
  void RequireLedgerRead() const;
  // The newest past year read whole whose file holds the ledger file's very
  // bytes; nothing when none does or the ledger file cannot be read.
  std::optional<ArchivedYear> PastYearHoldingTheLedger() const;
  // The archive a close of `year` writes (CloseYear's collision rules).
  ArchivedYear FreeArchiveName(int year, ArchiveCollision collision, int copy) const;
  // Finishes a close or reopen that this run committed but could not put
  // wholly in place; throws FileError as SettleYearChange does.
  void FinishYearChange();
  // The ledger part of a save for any table: the dated backup of what it
  // replaces (its failure kept), then the file with its .bak rule.
  void WriteLedger(const LedgerTable& table, LedgerLines& lines);
  // Turns the year's files as they stand into what replaces them.
  using FilesChange = std::function<void(YearFilesBytes&)>;
  // The dated backup of the year's files as they stand (the ledger, its
  // records and target), before `change` replaces them; its failure is kept
  // for BackupFailure.
  void KeepBackupBefore(const FilesChange& change);
  // The same with the ledger file's present bytes read already (nothing: no
  // file, or one that could not be read, and no backup).
  void KeepBackupBefore(const FilesChange& change, const std::optional<std::string>& present);
  // The records to their file beside the ledger, unless it holds them.
  void SaveRecords();
  // The settings file's bytes with `rates`, when they differ from the file's.
  std::optional<std::string> ChangedSettings(const RateTexts& rates) const;
  // SaveRecord's commit of several files; `lines` are the ledger's lines
  // as `ledgerBytes` were made from them.
  void CommitTogether(const std::string* ledgerBytes, LedgerLines lines,
                      const std::optional<std::string>& settingsBytes, bool targetDue);
  // The target's file as SaveYearTarget leaves it for `target`: nothing
  // for none, which removes the file.
  static std::optional<std::string> TargetFileBytes(const std::optional<YearTarget>& target);

  SessionFiles m_files;
  LedgerTable m_table;
  MonthRecords m_records;
  // What the records file holds, as far as this session knows.
  MonthRecords m_savedRecords;
  std::optional<YearTarget> m_target;
  // What the target file holds, as far as this session knows.
  std::optional<YearTarget> m_savedTarget;
  // The ledger file's lines as read, so that cells nobody changed are
  // written back with their own bytes.
  LedgerLines m_lines;
  bool m_settingsRead = false;
  // The rectangle last read or saved, which a change of rates keeps.
  WindowGeometry m_geometry;
  // Why a change stopped by a kill could not be settled before the
  // settings were read.
  std::exception_ptr m_settleFailure;
  bool m_settled = false;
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
  // Without a record: the newest past year whose file holds the ledger
  // file's bytes, as FindYears found them.
  std::optional<ArchivedYear> m_ledgerCopyOf;
  std::exception_ptr m_recordFailure;
  std::exception_ptr m_reopenFailure;
};

}  // namespace nuvrel
