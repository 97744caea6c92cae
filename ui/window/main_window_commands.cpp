// What the window's commands do: the year's report, the workbook, the way
// back to an earlier ledger, the close of a year, help; and the comparison
// page with the tooltips that follow it.

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <vector>

#include "chart/chart_view.h"
#include "ui/window/chart_menu.h"
#include "core/bills.h"
#include "core/ledger_layout.h"
#include "storage/backup_record.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_workbook.h"
#include "ui/pages/comparison_page.h"
#include "ui/ledger/entry_row.h"
#include "ui/texts/export_name.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/failure_report.h"
#include "ui/window/fonts.h"
#include "ui/window/guard.h"
#include "model/year_model.h"
#include "ui/window/main_window.h"
#include "ui/window/year_paper.h"
#include "ui/texts/report_guide.h"
#include "ui/window/program_files.h"
#include "ui/dialogs/restore_dialog.h"
#include "ui/dialogs/year_target_dialog.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"
#include "ui/window/window_actions.h"
#include "ui/ledger/target_presenter.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {
namespace {

// A backup's time as fixed-width, zero-padded text: 5 March 2024, 7:09 reads "2024-03-05 07:09". A
// sequence above 1 is appended, so the second of that minute reads "2024-03-05 07:09 (2)"; the
// restore dialog's rows and the notice after a restore both use this text.
QString WhenOf(const BackupInfo& backup) {
  QString when = QStringLiteral("%1-%2-%3 %4:%5")
                     .arg(backup.time.year, 4, 10, QLatin1Char('0'))
                     .arg(backup.time.month, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.day, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.hour, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.minute, 2, 10, QLatin1Char('0'));
  if (backup.sequence > 1) when += QStringLiteral(" (%1)").arg(backup.sequence);
  return when;
}

// A relative path is completed from the current working directory, so the text names the whole
// place however the program was started. Completing it can throw, so callers belong under
// RunGuarded.
QString NativePath(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(std::filesystem::absolute(path).string())));
}

}  // namespace

// Handlers that may throw run inside RunGuarded, because the actions call them from Qt's signal
// code, which no exception may pass through. Connect a new command the same way.
void MainWindow::ConnectCommands() {
  // The member pointer is captured by value: the lambda outlives this call and the parameter with
  // it. Only handlers without arguments fit; the others are connected one by one.
  const auto on = [this](Command command, void (MainWindow::*handler)()) {
    m_actions->OnTriggered(command, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
  };
  m_actions->OnTriggered(Command::PrintReport, [this] { RunGuarded([this] { m_paper->Print(false); }); });
  m_actions->OnTriggered(Command::PreviewReport, [this] { RunGuarded([this] { m_paper->Print(true); }); });
  // Names the file only when there is one: an empty path, as after a dialog given up, shows
  // nothing.
  const auto written = [this](const std::optional<QString>& path) {
    if (path) m_notice->Show(QStringLiteral("%1 に書き出しました。").arg(QDir::toNativeSeparators(*path)), 6000);
  };
  // The outer lambda keeps its own copy of `written`, since it runs long after this function has
  // returned. The inner one may capture by reference, because RunGuarded runs it before returning.
  m_actions->OnTriggered(Command::ReportPdf, [this, written] { RunGuarded([&] { written(m_paper->WritePdf()); }); });
  m_actions->OnTriggered(Command::Workbook, [this, written] { RunGuarded([&] { written(m_paper->WriteWorkbook()); }); });
  m_actions->OnTriggered(Command::CloseYear,
                         [this] { RunGuarded([this] { m_years->CloseYear(m_model->Rates(), m_numberFormat); }); });
  on(Command::Restore, &MainWindow::RestoreEarlierLedger);
  m_actions->OnTriggered(Command::Quit, [this] {
    // closeEvent asks about unregistered typing only for spontaneous events, and a close() made by
    // the program is not one, so the question has to be put here first.
    if (m_entry->MayLeaveMonth()) close();
  });
  // A step may be a year's close, which says what it could not write.
  m_actions->OnTriggered(Command::Undo, [this] {
    RunGuarded([this] {
      m_model->Undo();
      // Comes after the step, which is what may leave failures to tell; when the step itself
      // throws, this is skipped and RunGuarded reports that exception instead.
      m_years->ReportLeftFailures();
    });
  });
  m_actions->OnTriggered(Command::Redo, [this] {
    RunGuarded([this] {
      m_model->Redo();
      m_years->ReportLeftFailures();
    });
  });
  // Copy and select all act on the grid of the year shown.
  m_actions->OnTriggered(Command::Copy, [this] { m_years->ShownGrid()->CopySelection(); });
  m_actions->OnTriggered(Command::SelectAll, [this] { m_years->ShownGrid()->SelectAllRows(); });
  on(Command::Bills, &MainWindow::EnterBillsOfMonth);
  on(Command::MonthOrder, &MainWindow::PutRowsInMonthOrder);
  m_actions->OnTriggered(Command::CurrentYear, [this] { RunGuarded([this] { m_years->ShowLedgerYear(); }); });
  m_actions->OnTriggered(Command::YearTarget, [this] { RunGuarded([this] { AskYearTarget(*m_model, this); }); });
  on(Command::Manual, &MainWindow::ShowManual);
  on(Command::About, &MainWindow::ShowAbout);
}

ComparisonPage* MainWindow::Comparison() {
  // Built when first asked for: most starts never compare, and the page's
  // charts and tables would only delay the first paint.
  if (m_comparison == nullptr) {
    m_comparison = new ComparisonPage(*m_model, *m_years, *m_standing, m_comparisonSheet);
    m_comparisonSheet->layout()->addWidget(m_comparison);
    connect(m_comparison, &ComparisonPage::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    // This finds only the charts that exist by now, so the page must have built them in its
    // constructor to get the save menu.
    for (ChartView* chart : m_comparison->findChildren<ChartView*>()) m_chartMenu->Attach(chart);
    connect(m_comparison, &ComparisonPage::comparedYearChanged, this, &MainWindow::ShowComparedMonth);
    // TakeNumberFormat skips the page while it is null, so a page built later has to be given the
    // current format here. The first chart's separators stand for all four, which are always set
    // alike.
    m_comparison->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
    // Shown now, not when the layout next runs, so that it works its
    // figures out before the tab is painted.
    m_comparison->show();
  }
  return m_comparison;
}

void MainWindow::ShowComparedMonth() {
  // Until the comparison tab is opened, the year it would compare with
  // first: the newest one kept.
  std::optional<ComparableYear> compared;
  // Once the page exists its choice alone counts: with no year chosen there, nothing is compared,
  // and the newest kept year does not step in.
  if (m_comparison != nullptr) {
    if (const ComparableYear* chosen = m_comparison->ComparedYear()) compared = *chosen;
  } else if (std::vector<ComparableYear> years = m_years->ComparableYears(); !years.empty()) {
    compared = years.back();
  }
  // The pointer leads to a local of this function and is good only during the call; null means
  // there is no year to compare with.
  m_entry->ShowCompared(compared ? &*compared : nullptr);
}

QString MainWindow::SaveFolder() const { return m_saver.Folder(); }

// The constructor hands this same saver to the charts' menu and to the year's paper, so the folder
// set here holds for their dialogs too.
void MainWindow::SetSaveFolder(const QString& folder) { m_saver.SetFolder(folder); }

void MainWindow::RestoreEarlierLedger() {
  LedgerSession& session = m_model->Session();
  const std::vector<BackupInfo> backups = ListBackups(session.Files().ledger);
  if (backups.empty()) {
    m_notice->Show(QStringLiteral("以前の台帳はまだありません。プログラムを起動して最初の変更を保存するたびに、"
                                  "置き換えられる前の台帳が backup フォルダーに残ります。"),
                   8000);
    return;
  }
  std::vector<EarlierLedger> rows;
  // The rows keep the order and count of `backups`, because the dialog answers with a row's
  // position, which is used below as an index into that list.
  for (const BackupInfo& backup : backups) {
    rows.push_back({WhenOf(backup), QString::fromStdString(backup.co2Total),
                    QString::fromStdString(backup.moneyTotal), backup.damaged});
  }
  RestoreDialog dialog(rows, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  activateWindow();  // as after any question: the keys come back here
  // A negative choice means no row; it must be turned away before the cast below, which would make
  // a huge index of it.
  if (!accepted || dialog.Chosen() < 0) return;
  const BackupInfo& chosen = backups[static_cast<std::size_t>(dialog.Chosen())];
  // If this throws, the notice below is not shown, and the guard set up in ConnectCommands reports
  // the failure.
  m_model->RestoreBackup(chosen.path);
  m_notice->Show(QStringLiteral("%1 の台帳に戻しました。Ctrl+Z で戻す前に戻せます。").arg(WhenOf(chosen)), 6000);
}

void MainWindow::ShowManual() {
  const QString guide = UserManualPath();
  // An empty path stops the test before openUrl is tried. Both failures share one notice, whose
  // text is chosen by testing the path again.
  if (guide.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
    m_notice->Show(guide.isEmpty() ? QStringLiteral("使い方の文書が見つかりません。")
                                   : QStringLiteral("使い方の文書 %1 を開けませんでした。").arg(guide),
                   8000);
  }
}

void MainWindow::ShowAbout() {
  const LedgerSession& session = m_model->Session();
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Nuvrel について"),
                  QStringLiteral("Nuvrel %1").arg(QCoreApplication::applicationVersion()), QMessageBox::NoButton,
                  this);
  box.setObjectName(QStringLiteral("AboutBox"));
  box.setIconPixmap(windowIcon().pixmap(64, 64));
  box.setInformativeText(
      QStringLiteral("家庭の1年間の消費量を炭素・CO2・金額で記録します。\n\n"
                     "ライセンス: %1\n\n"
                     "台帳: %2\n設定: %3\n以前の台帳: %4")
          .arg(LicenceText(), NativePath(session.Files().ledger), NativePath(session.Files().settings),
               NativePath(BackupFolderOf(session.Files().ledger))));
  // Lets the user select the paths and copy them.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  activateWindow();
}

}  // namespace nuvrel
