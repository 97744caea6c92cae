// The window's ways out for the years: an Excel workbook of the ledger and the years kept.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <vector>

#include "storage/ledger_workbook.h"
#include "ui/guard.h"
#include "ui/main_window.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {

void MainWindow::SetUpExport() {
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  m_ledgerGrid->addAction(separator);
  auto* workbook = new QAction(QStringLiteral("Excelファイルに書き出す…"), this);
  workbook->setObjectName(QStringLiteral("WorkbookAction"));
  connect(workbook, &QAction::triggered, this, [this] {
    const QString suggested = QDir::home().filePath(YearName(m_ledgerYear) + QStringLiteral("_台帳.xlsx"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Excelファイルに書き出す"), suggested,
                                                QStringLiteral("Excel ブック (*.xlsx)"));
    activateWindow();
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    RunGuarded([&] { ExportWorkbook(path); });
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
