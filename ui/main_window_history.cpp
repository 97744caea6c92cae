// The window's way back: undo and redo of the ledger's changes, and a
// return to an earlier ledger from the dated backups.

#include <QAction>

#include <vector>

#include "storage/ledger_backups.h"
#include "ui/guard.h"
#include "ui/ledger_history.h"
#include "ui/main_window.h"
#include "ui/restore_dialog.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {

// The grid's context menu is its list of actions, so the order of the addAction calls is the order
// of the menu: undo, redo, a separator, then the return to a backup. The ledger grid must exist
// before this runs.
void MainWindow::SetUpHistory() {
  m_history = new LedgerHistory(m_session.Table(), this);
  m_ledgerGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_ledgerGrid->addAction(m_history->UndoAction());
  m_ledgerGrid->addAction(m_history->RedoAction());
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  m_ledgerGrid->addAction(separator);
  auto* restore = new QAction(QString::fromUtf8(RestoreDialog::kTitle) + QStringLiteral("…"), this);
  restore->setObjectName(QStringLiteral("RestoreAction"));
  connect(restore, &QAction::triggered, this, [this] { RunGuarded([this] { RestoreEarlierLedger(); }); });
  m_ledgerGrid->addAction(restore);
  connect(m_history, &LedgerHistory::restored, this, &MainWindow::ShowHistoryStep);
}

namespace {

QString WhenOf(const BackupInfo& backup) {
  // Year 2024, month 3, day 5, hour 7 and minute 9 with sequence 2 read "2024-03-05 07:09 (2)"; a
  // sequence of 1 adds no number.
  QString when = QStringLiteral("%1-%2-%3 %4:%5")
                     .arg(backup.time.year, 4, 10, QLatin1Char('0'))
                     .arg(backup.time.month, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.day, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.hour, 2, 10, QLatin1Char('0'))
                     .arg(backup.time.minute, 2, 10, QLatin1Char('0'));
  if (backup.sequence > 1) when += QStringLiteral(" (%1)").arg(backup.sequence);
  return when;
}

}  // namespace

// The backup is read into a copy, so a load that throws leaves the session's table, the history
// and the window as they were. The cells are replaced only once a backup of the present table has
// been kept.
void MainWindow::RestoreEarlierLedger() {
  const std::vector<BackupInfo> backups = ListBackups(m_session.Files().ledger);
  if (backups.empty()) {
    m_notice->Show(QStringLiteral("以前の台帳はまだありません。終了時の保存が台帳を置き換えるたびに、"
                                  "置き換えられる台帳が backup フォルダーに残ります。"),
                   8000);
    return;
  }
  std::vector<EarlierLedger> rows;
  for (const BackupInfo& backup : backups) {
    rows.push_back({WhenOf(backup), QString::fromStdString(backup.co2Total),
                    QString::fromStdString(backup.moneyTotal), backup.damaged});
  }
  RestoreDialog dialog(rows, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  activateWindow();  // as after any question: the keys come back here
  if (!accepted || dialog.Chosen() < 0) return;
  // The rows were built one for one from backups, so the dialog's row number is an index into it
  // as well.
  const BackupInfo& chosen = backups[static_cast<std::size_t>(dialog.Chosen())];

  LedgerTable restored = m_session.Table();
  LedgerLines lines;
  LoadBackup(chosen.path, restored, lines);
  m_session.KeepBackupOfTable(LocalTimeNow());
  // Copied before ReplaceCells, since afterwards the session no longer holds the cells that the
  // history needs as its earlier state.
  const LedgerTable before = m_session.Table();
  m_session.Table().ReplaceCells(restored);
  m_history->Record(QStringLiteral("以前の台帳への復元"), before);
  m_notice->Show(QStringLiteral("%1 の台帳に戻しました。Ctrl+Z で戻す前に戻せます。").arg(WhenOf(chosen)), 6000);
  ShowTableInCharts();
  // The entry fields still hold the figures from before the restore. Index 0 is month 1 and index
  // 11 is month 12; with no month chosen the index is -1 and the fields are left alone.
  const int index = m_monthBox->currentIndex();
  if (index >= 0 && index < 12) LoadEntryFields(MonthRow(index + 1));
  MarkUnregisteredFields();
}

void MainWindow::ShowHistoryStep(const QString& notice) {
  m_notice->Show(notice, 4000);
  // The charts and the entry fields are guarded separately, so that a failure in the charts does
  // not keep the fields from following the undo or redo.
  RunGuarded([this] { ShowTableInCharts(); });
  const int index = m_monthBox->currentIndex();
  if (index >= 0 && index < 12) RunGuarded([this, index] { LoadEntryFields(MonthRow(index + 1)); });
  MarkUnregisteredFields();
}

}  // namespace nuvrel
