#include "storage/ledger_session.h"

#include "storage/file_limits.h"
#include "storage/read_file.h"

#include <exception>

namespace nuvrel {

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
  if (MayWriteLedger()) {
    try {
      SaveLedgerFile(m_table, m_lines, m_files.ledger);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace nuvrel
