#include "storage/year_change.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "storage/atomic_file.h"
#include "storage/co2_file_name.h"
#include "storage/file_error.h"
#include "storage/ledger_years.h"
#include "storage/month_records_file.h"
#include "storage/read_file.h"
#include "storage/system_calls.h"
#include "storage/year_target_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHeading = "nuvrel year change";
constexpr std::string_view kJournalEnd = "end";
constexpr std::string_view kPut = "put ";
constexpr std::string_view kRemove = "remove ";
constexpr std::string_view kPutSettings = "put-settings";
constexpr std::string_view kStagedSuffix = ".next";
// A close names seven files at most and a reopen seven; room to spare, no
// more.
constexpr std::size_t kJournalLimit = 4096;

fs::path FolderOf(const fs::path& ledgerFile) {
  return ledgerFile.has_parent_path() ? ledgerFile.parent_path() : fs::path(".");
}

// The line at the front of `text`, taken off it with its CR LF or LF;
// nothing when no line end follows.
std::optional<std::string_view> TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view line = text.substr(0, end);
  if (line.ends_with('\r')) line.remove_suffix(1);
  text.remove_prefix(end + 1);
  return line;
}

void Remove(const fs::path& file) {
  if (sys::Unlink(file.c_str()) != 0 && errno != ENOENT) {
    throw FileError(FileErrorKind::Write, "cannot remove " + file.string() + ": " + std::strerror(errno), file, errno);
  }
}

void CarryOut(const fs::path& ledgerFile, const std::vector<YearChangeStep>& steps, const fs::path& settingsFile) {
  const fs::path folder = FolderOf(ledgerFile);
  for (const YearChangeStep& step : steps) {
    if (step.kind != YearChangeStep::PutSettings || !settingsFile.empty()) continue;
    // Carried out without it, the ledger's months would stand beside rates
    // they were not computed with.
    const fs::path journal = JournalPathFor(ledgerFile);
    throw FileError(FileErrorKind::Open,
                    journal.string() + " puts a settings file that is not known here; the files are left as they are",
                    journal, EINVAL);
  }
  for (const YearChangeStep& step : steps) {
    if (step.kind == YearChangeStep::Put) {
      PutStagedFile(folder / step.name);
    } else if (step.kind == YearChangeStep::PutSettings) {
      PutStagedFile(settingsFile);
      SyncFolderOf(settingsFile);
    } else {
      Remove(folder / step.name);
    }
  }
  SyncFolderOf(ledgerFile);
  RemoveFileDurably(JournalPathFor(ledgerFile));
}

// The file a name in the folder is a leftover of: "X" for a staged ".X.next"
// and for a temporary ".X.PID-N.tmp" of a process that is gone.
std::optional<std::string> LeftoverOf(std::string_view entry) {
  if (!entry.starts_with('.')) return std::nullopt;
  if (entry.ends_with(kStagedSuffix)) return std::string(entry.substr(1, entry.size() - 1 - kStagedSuffix.size()));
  if (!entry.ends_with(".tmp")) return std::nullopt;
  std::string_view inner = entry.substr(1, entry.size() - 5);
  const std::size_t dot = inner.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string owner(inner.substr(0, dot));
  if (!IsStaleTemporaryOf(entry, owner)) return std::nullopt;
  return owner;
}

// Staged files of a change never committed, and what killed saves of our
// files left. Best effort: a leftover that cannot be removed misleads no
// start, as none reads it.
void RemoveLeftovers(const fs::path& ledgerFile) {
  const fs::path folder = FolderOf(ledgerFile);
  const std::string ledgerName = ledgerFile.filename().string();
  const std::string journalName = JournalPathFor(ledgerFile).filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const std::optional<std::string> owner = LeftoverOf(name);
    if (!owner) continue;
    // A staged file's own temporary is named after the staged name.
    std::string_view file = *owner;
    if (name.ends_with(".tmp") && file.starts_with('.') && file.ends_with(kStagedSuffix)) {
      file = file.substr(1, file.size() - 1 - kStagedSuffix.size());
    }
    if (IsYearChangeFile(file, ledgerName) || (file == journalName && name.ends_with(".tmp"))) {
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
  }
  ::closedir(dir);
  // Beside the file a symbolic ledger points at.
  DiscardStagedFile(ledgerFile);
}

}  // namespace

fs::path JournalPathFor(const fs::path& ledgerFile) {
  std::string name = ".";
  name += ledgerFile.filename().string();
  name += ".journal";
  return ledgerFile.parent_path() / name;
}

bool IsYearChangeFile(std::string_view name, std::string_view ledgerName) {
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  if (name == ledgerName || name == kYearRecordFileName) return true;
  if (name == MonthRecordsPath(fs::path(ledgerName)).filename().string()) return true;
  if (name == YearTargetPath(fs::path(ledgerName)).filename().string()) return true;
  if (ParseArchiveFileName(name)) return true;
  // A kept year's month records or target.
  const std::optional<std::string> owner = CompanionOwnerName(name);
  return owner && ParseArchiveFileName(*owner);
}

std::string JournalBytes(const std::vector<YearChangeStep>& steps) {
  std::string bytes(kJournalHeading);
  bytes += "\r\n";
  for (const YearChangeStep& step : steps) {
    if (step.kind == YearChangeStep::PutSettings) {
      bytes += kPutSettings;
    } else {
      bytes += step.kind == YearChangeStep::Put ? kPut : kRemove;
      bytes += step.name;
    }
    bytes += "\r\n";
  }
  bytes += kJournalEnd;
  bytes += "\r\n";
  return bytes;
}

std::optional<std::vector<YearChangeStep>> ParseJournal(std::string_view bytes, std::string_view ledgerName) {
  if (TakeLine(bytes) != kJournalHeading) return std::nullopt;
  std::vector<YearChangeStep> steps;
  for (;;) {
    const std::optional<std::string_view> line = TakeLine(bytes);
    if (!line) return std::nullopt;
    if (*line == kJournalEnd) break;
    YearChangeStep step{YearChangeStep::Put, {}};
    std::string_view name = *line;
    if (name == kPutSettings) {
      step.kind = YearChangeStep::PutSettings;
      steps.push_back(std::move(step));
      continue;
    }
    if (name.starts_with(kPut)) {
      name.remove_prefix(kPut.size());
    } else if (name.starts_with(kRemove)) {
      step.kind = YearChangeStep::Remove;
      name.remove_prefix(kRemove.size());
    } else {
      return std::nullopt;
    }
    if (!IsYearChangeFile(name, ledgerName)) return std::nullopt;
    step.name = name;
    steps.push_back(std::move(step));
  }
  if (!bytes.empty()) return std::nullopt;
  return steps;
}

void DiscardYearChange(const fs::path& ledgerFile, const std::vector<YearChangeStep>& steps,
                       const fs::path& settingsFile) {
  for (const YearChangeStep& step : steps) {
    if (step.kind == YearChangeStep::Put) DiscardStagedFile(FolderOf(ledgerFile) / step.name);
    if (step.kind == YearChangeStep::PutSettings && !settingsFile.empty()) DiscardStagedFile(settingsFile);
  }
}

std::exception_ptr CommitYearChange(const fs::path& ledgerFile, const std::vector<YearChangeStep>& steps,
                                    const fs::path& settingsFile) {
  try {
    WriteFileAtomically(JournalPathFor(ledgerFile), JournalBytes(steps));
  } catch (...) {
    DiscardYearChange(ledgerFile, steps, settingsFile);
    throw;
  }
  try {
    CarryOut(ledgerFile, steps, settingsFile);
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

bool YearChangePending(const fs::path& ledgerFile) {
  std::error_code error;
  return fs::exists(fs::symlink_status(JournalPathFor(ledgerFile), error));
}

bool SettleYearChange(const fs::path& ledgerFile, const fs::path& settingsFile) {
  const fs::path journal = JournalPathFor(ledgerFile);
  const FileBytes read = ReadFileBytes(journal, kJournalLimit);
  if (read.error == ENOENT || read.error == ENOTDIR) {
    RemoveLeftovers(ledgerFile);
    if (!settingsFile.empty()) DiscardStagedFile(settingsFile);
    return false;
  }
  if (read.error != 0) {
    throw FileError(FileErrorKind::Open, "cannot read " + journal.string() + ": " + std::strerror(read.error), journal,
                    read.error);
  }
  const std::optional<std::vector<YearChangeStep>> steps = ParseJournal(read.bytes, ledgerFile.filename().string());
  if (!steps) {
    throw FileError(FileErrorKind::Open, journal.string() + " is not a journal of this program; the files beside it are left as they are",
                    journal, EINVAL);
  }
  CarryOut(ledgerFile, *steps, settingsFile);
  RemoveLeftovers(ledgerFile);
  return true;
}

YearChangeStaging::~YearChangeStaging() {
  if (!m_committed) DiscardYearChange(m_ledgerFile, m_steps, m_settingsFile);
}

void YearChangeStaging::Put(const fs::path& file, std::string_view bytes, mode_t newFileMode) {
  StageFile(file, bytes, newFileMode);
  m_steps.push_back({YearChangeStep::Put, file.filename().string()});
}

void YearChangeStaging::Remove(const fs::path& file) {
  m_steps.push_back({YearChangeStep::Remove, file.filename().string()});
}

void YearChangeStaging::PutOrRemove(const fs::path& file, std::string_view bytes, mode_t newFileMode) {
  if (bytes.empty()) {
    Remove(file);
  } else {
    Put(file, bytes, newFileMode);
  }
}

void YearChangeStaging::PutSettings(std::string_view bytes, mode_t newFileMode) {
  StageFile(m_settingsFile, bytes, newFileMode);
  m_steps.push_back({YearChangeStep::PutSettings, {}});
}

std::exception_ptr YearChangeStaging::Commit() {
  m_committed = true;
  return CommitYearChange(m_ledgerFile, m_steps, m_settingsFile);
}

}  // namespace nuvrel

