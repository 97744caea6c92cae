// The year's report from the window: printed through a preview, or
// written as a PDF file.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "core/ledger_layout.h"
#include "chart/chart_view.h"
#include "chart/export_folder.h"
#include "ui/failure_detail.h"
#include "ui/fonts.h"
#include "ui/guard.h"
#include "ui/ledger_charts.h"
#include "ui/main_window.h"
#include "report/year_report.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

// What a rate is counted in: kilograms of carbon or yen for one unit of its
// resource, the base charges in yen a month.
QString RateUnit(int number) {
  // Numbers 1 to 8 are carbon rates for resources 0 to 7, 9 to 15 are prices for resources 0 to 6,
  // and those above 15 are base charges. So 8 reads index 7 and is in kg-C, while 9 starts again
  // at index 0 in yen. A number below 1 would index outside the table.
  if (number > 15) return QStringLiteral("円/月");
  const std::string_view unit = kResourceNames[static_cast<std::size_t>(number > 8 ? number - 9 : number - 1)].unit;
  const QString quantity = QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
  return (number > 8 ? QStringLiteral("円/") : QStringLiteral("kg-C/")) + quantity;
}

}  // namespace

// The report points at the window's table and charts instead of copying the table, so it is to be
// used at once, before another year is shown.
YearReport MainWindow::CurrentYearReport() const {
  // The year shown, as the charts show it; a kept year keeps the figures
  // it was saved with, but not the rates that made them.
  YearReport report;
  report.title = ShownYearName() + QStringLiteral(" CO2排出量の記録");
  report.table = m_shownYear != 0 ? &m_pastTable : &m_session.Table();
  for (std::size_t i = 0; i < m_chartViews.size(); ++i) report.charts[i] = m_chartViews[i];
  if (m_shownYear == 0) {
    // Rates count from 1, and the caption, the unit and the text must all be asked for with the
    // same number.
    for (int number = 1; number <= kRateCount; ++number) {
      report.rates.emplace_back(QStringLiteral("%1 [%2]").arg(RateCaption(number), RateUnit(number)),
                                QString::fromStdString(m_rates.Text(number)));
    }
  } else {
    report.ratesNote = QStringLiteral("この年の係数と単価は残っていません。表とグラフの数値は、この年が保存されたときのものです。");
  }
  report.printed = QDate::currentDate();
  report.separators = m_chartViews[0]->Separators();
  report.font = WindowFont();
  return report;
}

void MainWindow::SetUpReport() {
  auto* print = new QAction(QStringLiteral("年間レポートを印刷…"), this);
  print->setObjectName(QStringLiteral("PrintReportAction"));
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  print->setShortcutContext(Qt::WindowShortcut);
  // Added to the window as well as the grid: ShowYear hides the ledger grid while a kept year is
  // shown, and a shortcut does not work through a hidden widget.
  addAction(print);
  connect(print, &QAction::triggered, this, [this] {
    // Declared before the preview, which holds a pointer to it, so that it is destroyed after the
    // preview.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(QStringLiteral("年間レポートを印刷"));
    // The preview asks for the pages again whenever it must redraw them, for instance after a
    // change of paper, and each time the report is built anew. The guard stands inside the slot
    // because an exception must not pass through Qt's event handling.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { RunGuarded([&] { PrintYearReport(*target, CurrentYearReport()); }); });
    preview.exec();
    activateWindow();
  });
  m_ledgerGrid->addAction(print);

  auto* pdf = new QAction(QStringLiteral("年間レポートをPDFに書き出す…"), this);
  pdf->setObjectName(QStringLiteral("ReportPdfAction"));
  connect(pdf, &QAction::triggered, this, [this] {
    const QString title = QStringLiteral("年間レポートをPDFに書き出す");
    const QString suggested = InExportFolder(ShownYearName() + QStringLiteral("_年間レポート.pdf"), QDir::homePath());
    QString path = QFileDialog::getSaveFileName(this, title, suggested, QStringLiteral("PDF 文書 (*.pdf)"));
    activateWindow();
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    QString reason;
    if (!WriteYearReportPdf(path, CurrentYearReport(), &reason)) {
      QMessageBox::warning(this, title,
                           QStringLiteral("年間レポートを書き出せませんでした。\n%1\n%2")
                               .arg(QDir::toNativeSeparators(path), reason));
      return;
    }
    // Reached only after the file was written, so a cancelled or failed export leaves the folder
    // as it was.
    SetExportFolder(QFileInfo(path).absolutePath());
    m_notice->Show(QStringLiteral("%1 に書き出しました。").arg(QDir::toNativeSeparators(path)), 6000);
  });
  m_ledgerGrid->addAction(pdf);
}

}  // namespace nuvrel
