#include "storage/ledger_session.h"

#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/read_file.h"

#include <cerrno>
#include <cstring>
#include <exception>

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
  LoadLedgerFile(m_table, m_lines, m_files.ledger, &m_ledgerRead, &m_ledgerForm);
}

std::filesystem::path LedgerSession::PlannedLedgerCopy() const {
  return PlannedCopyName(m_files.ledger, ReadFileBytes(m_files.ledger, kLedgerFileLimit).bytes);
}

bool LedgerSession::MayWriteLedger() const {
  return m_tableFilled && (m_ledgerRead == LedgerReadResult::NoFile || m_ledgerRead == LedgerReadResult::Read);
}

void LedgerSession::Save(const RateTexts& rates, const WindowGeometry& geometry) {
  std::exception_ptr failure;
  if (MayWriteSettings()) {
    try {
      WriteSettingsFile(m_files.settings, rates, geometry);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  m_backupFailure = nullptr;
  if (MayWriteLedger()) {
    try {
      LedgerLines scratch;
      const std::string bytes = LedgerBytes(m_table, scratch);
      // A ledger over the limit is refused by the save below, which then
      // replaces nothing.
      if (bytes.size() <= kLedgerFileLimit) {
        if (const std::optional<std::string> present = PresentBytes(m_files.ledger)) {
          KeepDatedBackup(m_files.ledger, *present, bytes, m_clock());
        }
      }
    } catch (...) {
      m_backupFailure = std::current_exception();
    }
    try {
      SaveLedgerFile(m_table, m_lines, m_files.ledger);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

std::optional<std::filesystem::path> LedgerSession::KeepBackupOfTable(const BackupTime& now) {
  LedgerLines scratch;
  const std::string bytes = LedgerBytes(m_table, scratch);
  // No ledger file at all holds nothing of these bytes: compared with
  // nothing, they are kept.
  const std::string onDisk = PresentBytes(m_files.ledger).value_or(std::string());
  return KeepDatedBackup(m_files.ledger, bytes, onDisk, now);
}

}  // namespace nuvrel
