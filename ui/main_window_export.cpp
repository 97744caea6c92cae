// The window's ways out for a year: an Excel workbook of the ledger.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>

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
    const QString year = QStringLiteral("%1年").arg(QDate::currentDate().year());
    const QString suggested = QDir::home().filePath(year + QStringLiteral("_台帳.xlsx"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Excelファイルに書き出す"), suggested,
                                                QStringLiteral("Excel ブック (*.xlsx)"));
    activateWindow();
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    RunGuarded([&] { ExportWorkbook(path, year); });
  });
  m_ledgerGrid->addAction(workbook);
}

void MainWindow::ExportWorkbook(const QString& path, const QString& sheetName) {
  WriteLedgerWorkbook(QFile::encodeName(path).toStdString(), {{sheetName.toStdString(), &m_session.Table()}},
                      m_numberFormat);
  m_notice->Show(QStringLiteral("%1 に書き出しました。").arg(QDir::toNativeSeparators(path)), 6000);
}

}  // namespace nuvrel
