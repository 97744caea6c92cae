#include "app/program_session.h"

#include <QSettings>

#include "storage/file_error.h"
#include "ui/window/failure_report.h"

namespace nuvrel {
namespace {

const QString kSaveFolderKey = QStringLiteral("export/folder");

QSettings UserSettings() { return QSettings(QStringLiteral("Nuvrel"), QStringLiteral("Nuvrel")); }

}  // namespace

ProgramSession::ProgramSession(SessionFiles files) : m_session(std::move(files)) {
  try {
    Open();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

void ProgramSession::Open() {
  m_session.LocateFiles();
  m_start.located = true;
  m_start.geometry = m_session.ReadSettings(m_rates);
  m_start.rates = &m_rates;
  // A settings file that is there but cannot be read, or is too large, is
  // never replaced, and the user hears of it now, not at the end.
  if (!m_session.SettingsReadable()) {
    const std::filesystem::path& settings = m_session.Files().settings;
    ReportFailure(std::make_exception_ptr(FileError(FileErrorKind::Open, "cannot read " + settings.string(), settings)));
  }
  m_session.FillTable();
  m_start.ledgerAttempted = true;
  try {
    m_session.ReadLedger();
  } catch (...) {
    // A ledger read only in part still has its years beside it.
    m_session.FindYears();
    throw;
  }
  m_session.FindYears();
  m_start.ledgerRead = true;
}

std::exception_ptr ProgramSession::Save(const RateTexts& rates, const WindowGeometry& geometry) {
  if (m_saved) return nullptr;
  m_saved = true;
  try {
    m_session.Save(rates, geometry);
  } catch (...) {
    return std::current_exception();
  }
  return m_session.BackupFailure();
}

std::unique_ptr<MainWindow> ProgramSession::CreateWindow(NumberFormat format) {
  auto window = std::make_unique<MainWindow>(m_session, m_start, format);
  window->SetSaveFolder(StoredSaveFolder());
  return window;
}

std::exception_ptr ProgramSession::End(const MainWindow& window) {
  const std::exception_ptr failure = Save(window.Rates(), window.Geometry());
  StoreSaveFolder(window.SaveFolder());
  return failure;
}

QString StoredSaveFolder() { return UserSettings().value(kSaveFolderKey).toString(); }

void StoreSaveFolder(const QString& folder) {
  if (folder == StoredSaveFolder()) return;
  UserSettings().setValue(kSaveFolderKey, folder);
}

}  // namespace nuvrel
