// The window's ways out for the years: an Excel workbook of the ledger and
// the years kept; and the folder every save dialog opens in, kept between
// runs.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <vector>

#include "storage/ledger_workbook.h"
#include "ui/guard.h"
#include "ui/main_window.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

// In the user's own settings of the program, apart from its settings file
// beside the ledger: where files are saved is the user's, not the ledger's.
const QString kExportFolderKey = QStringLiteral("export/folder");

QSettings UserSettings() { return QSettings(QStringLiteral("Nuvrel"), QStringLiteral("Nuvrel")); }

}  // namespace

void MainWindow::SetUpExport() {
  m_storedExportFolder = UserSettings().value(kExportFolderKey).toString();
  if (!m_storedExportFolder.isEmpty()) m_saver.SetFolder(m_storedExportFolder);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  m_ledgerGrid->addAction(separator);
  auto* workbook = new QAction(QStringLiteral("Excelファイルに書き出す…"), this);
  workbook->setObjectName(QStringLiteral("WorkbookAction"));
  connect(workbook, &QAction::triggered, this, [this] {
    FileSaver::Request request;
    request.title = QStringLiteral("Excelファイルに書き出す");
    request.fileName = YearName(m_ledgerYear) + QStringLiteral("_台帳.xlsx");
    request.fallbackFolder = QDir::homePath();
    request.filters = QStringList{QStringLiteral("Excel ブック (*.xlsx)")};
    RunGuarded([&] {
      m_saver.Save(request, [this](const QString& path, qsizetype, QString*) {
        ExportWorkbook(path);
        return true;
      });
    });
  });
  m_ledgerGrid->addAction(workbook);
}

void MainWindow::ExportWorkbook(const QString& path) {
  // This year first, then the years kept, newest first; a kept year that
  // cannot be read has no sheet.
  std::vector<YearSheet> sheets{{YearName(m_ledgerYear).toStdString(), &m_session.Table()}};
  const std::vector<LedgerSession::PastYear>& years = m_session.PastYears();
  for (auto year = years.rbegin(); year != years.rend(); ++year) {
    if (year->table) sheets.push_back({YearName(year->where.year, year->where.copy).toStdString(), year->table.get()});
  }
  WriteLedgerWorkbook(QFile::encodeName(path).toStdString(), sheets, m_numberFormat);
  m_notice->Show(QStringLiteral("%1 に書き出しました。").arg(QDir::toNativeSeparators(path)), 6000);
}

}  // namespace nuvrel

namespace nuvrel {

void MainWindow::StoreExportFolder() {
  if (m_saver.Folder() == m_storedExportFolder) return;
  UserSettings().setValue(kExportFolderKey, m_saver.Folder());
  m_storedExportFolder = m_saver.Folder();
}

}  // namespace nuvrel
