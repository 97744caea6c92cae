#pragma once

#include <sys/types.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvrel {

// Closing a year, or taking the close back, changes several files beside
// the ledger: the ledger, its month records, the year record, a kept year
// and the year's target when it has one. No one rename replaces them all, so the change is made one step by
// a journal. Every new file is first staged under a hidden name
// (StageFile); then the journal, naming what is to be put in place and what
// removed, is written with one atomic rename: that is the change's commit
// point. Only then are the files put in place. A start that finds a journal
// carries it out (every step can be done again); one that finds staged files
// without a journal removes them. Whatever the moment of a kill, a start
// sees the files before the change or after it, and never depends on two
// files having equal bytes.

// A change of rates puts the settings file in place with the ledger's
// files, so that no start finds new rates beside months computed with the
// old ones, or the reverse. The settings file may live in another folder
// (the program's, or the user's configuration folder): the journal does not
// name it, the session that settles the change knows where it is.
struct YearChangeStep {
  enum Kind { Put, Remove, PutSettings };
  Kind kind;
  // A plain file name beside the ledger (IsYearChangeFile); empty for
  // PutSettings.
  std::string name;
  bool operator==(const YearChangeStep&) const = default;
};

// ".co2.csv.journal" beside the ledger `ledgerFile`.
std::filesystem::path JournalPathFor(const std::filesystem::path& ledgerFile);

// Whether a journal may name `name`: the ledger file itself, its month
// records, its target, the year record, a kept year or a kept year's month
// records or target.
// Nothing with a folder in it, nothing else the folder holds.
bool IsYearChangeFile(std::string_view name, std::string_view ledgerName);

// "nuvrel year change", a line per step ("put NAME", "remove NAME",
// "put-settings"), "end"; CR LF after each line.
std::string JournalBytes(const std::vector<YearChangeStep>& steps);
// Reads what JournalBytes writes (LF alone also ends a line); nothing when
// the text is anything else or names a file IsYearChangeFile refuses.
std::optional<std::vector<YearChangeStep>> ParseJournal(std::string_view bytes, std::string_view ledgerName);

// Commits and carries out a change whose Put files are staged beside
// `ledgerFile`. Throws FileError when the journal cannot be written: nothing
// has changed then, and the staged files are removed. Past that commit point
// the change stands; returns why its files could not all be put in place
// (the journal then stays, and SettleYearChange, in this run or at the next
// start, finishes it), null when they were.
// `settingsFile` is where PutSettings puts its staged file.
std::exception_ptr CommitYearChange(const std::filesystem::path& ledgerFile,
                                    const std::vector<YearChangeStep>& steps,
                                    const std::filesystem::path& settingsFile = {});

// Discards staged files of a change that will not be committed.
void DiscardYearChange(const std::filesystem::path& ledgerFile, const std::vector<YearChangeStep>& steps,
                       const std::filesystem::path& settingsFile = {});

// What a start does before it reads the ledger: finishes the change whose
// journal is there, or removes what a change staged without committing it;
// and removes the temporary files our saves of these files left when killed.
// True when a journal was there and has been carried out. Throws FileError
// (Open) when a journal is there that cannot be read or is no journal, and
// (Write) when its steps cannot be carried out: the files are then left
// as they are, and the ledger must not be written. A journal that puts the
// settings file needs `settingsFile` (Open without it); a settings file
// staged without a journal is removed.
bool SettleYearChange(const std::filesystem::path& ledgerFile, const std::filesystem::path& settingsFile = {});

// Whether a journal is there, waiting to be carried out.
bool YearChangePending(const std::filesystem::path& ledgerFile);

// One change being put together: each Put stages its file at once, and
// Commit makes them all one step. Dropped uncommitted, it removes what it
// staged.
class YearChangeStaging {
 public:
  explicit YearChangeStaging(std::filesystem::path ledgerFile, std::filesystem::path settingsFile = {})
      : m_ledgerFile(std::move(ledgerFile)), m_settingsFile(std::move(settingsFile)) {}
  ~YearChangeStaging();
  YearChangeStaging(const YearChangeStaging&) = delete;
  YearChangeStaging& operator=(const YearChangeStaging&) = delete;

  // `file` is beside the ledger; StageFile's rules and failures.
  void Put(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode);
  void Remove(const std::filesystem::path& file);
  // Put, or Remove when there are no bytes to keep.
  void PutOrRemove(const std::filesystem::path& file, std::string_view bytes, mode_t newFileMode);
  // Stages the settings file given at construction.
  void PutSettings(std::string_view bytes, mode_t newFileMode);
  bool Empty() const { return m_steps.empty(); }
  // CommitYearChange.
  std::exception_ptr Commit();

 private:
  std::filesystem::path m_ledgerFile;
  std::filesystem::path m_settingsFile;
  std::vector<YearChangeStep> m_steps;
  bool m_committed = false;
};

}  // namespace nuvrel
