// The years: the one the ledger holds, the ones kept beside it, a selector
// that shows any of them read-only, closing a year, and the comparison.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>

#include "core/ledger_layout.h"
#include "core/registration.h"
#include "storage/file_error.h"
#include "chart/chart_view.h"
#include "ui/chart_menu.h"
#include "ui/comparison_page.h"
#include "ui/failure_detail.h"
#include "ui/guard.h"
#include "ui/ledger_history.h"
#include "ui/main_window.h"
#include "ui/widgets/anchored_panel.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"
#include "ui/year_questions.h"

namespace nuvrel {
namespace {

// A past year reads a little darker than the cream of the year being kept.
const QColor kPastYearBase(232, 232, 226);

QString FileNameOf(const std::filesystem::path& path) {
  return QString::fromStdString(path.filename().string());
}

}  // namespace

QString MainWindow::YearName(int year, int copy) {
  QString name = QStringLiteral("%1年").arg(year);
  if (copy > 1) name += QStringLiteral("（%1）").arg(copy);
  return name;
}

QString MainWindow::ShownYearName() const {
  if (m_shownYear == 0) return YearName(m_ledgerYear);
  const LedgerSession::PastYear& past = m_session.PastYears()[m_yearChoices[static_cast<std::size_t>(m_shownYear - 1)]];
  return YearName(past.where.year, past.where.copy);
}

void MainWindow::SetUpYears() {
  auto* corner = new QWidget(m_pages);
  corner->setObjectName(QStringLiteral("YearBar"));
  auto* row = new QHBoxLayout(corner);
  row->setContentsMargins(0, 0, 2, 2);
  row->setSpacing(4);
  auto* caption = new QLabel(QStringLiteral("表示する年"), corner);
  m_yearBox = new QComboBox(corner);
  m_yearBox->setObjectName(QStringLiteral("YearBox"));
  m_yearBox->setAccessibleName(caption->text());
  m_yearBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  caption->setBuddy(m_yearBox);
  m_currentYearButton = new QPushButton(QStringLiteral("今年に戻る"), corner);
  m_currentYearButton->setObjectName(QStringLiteral("CurrentYearButton"));
  m_currentYearButton->setAccessibleName(m_currentYearButton->text());
  m_currentYearButton->hide();
  row->addWidget(caption);
  row->addWidget(m_yearBox);
  row->addWidget(m_currentYearButton);
  m_pages->setCornerWidget(corner, Qt::TopRightCorner);
  QWidget::setTabOrder(m_pages, m_yearBox);
  QWidget::setTabOrder(m_yearBox, m_currentYearButton);
  connect(m_yearBox, &QComboBox::activated, this, [this](int index) { RunGuarded([this, index] { ShowYear(index); }); });
  connect(m_currentYearButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowYear(0); }); });

  auto* separator = new QAction(this);
  separator->setSeparator(true);
  m_ledgerGrid->addAction(separator);
  m_closeYearAction = new QAction(QStringLiteral("年を締める…"), this);
  m_closeYearAction->setObjectName(QStringLiteral("CloseYearAction"));
  connect(m_closeYearAction, &QAction::triggered, this, [this] { RunGuarded([this] { CloseYear(); }); });
  m_ledgerGrid->addAction(m_closeYearAction);

  connect(m_pages, &QTabWidget::currentChanged, this, [this] {
    if (m_pages->currentWidget() == m_comparisonSheet) Comparison();
  });
}

ComparisonPage* MainWindow::Comparison() {
  // Built when first asked for: most starts never compare, and the page's
  // charts and tables would only delay the first paint.
  if (m_comparison == nullptr) {
    m_comparison = new ComparisonPage(m_comparisonSheet);
    m_comparisonSheet->layout()->addWidget(m_comparison);
    connect(m_comparison, &ComparisonPage::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    for (ChartView* chart : m_comparison->findChildren<ChartView*>()) m_chartMenu->Attach(chart);
    connect(m_comparison, &ComparisonPage::comparedYearChanged, this, &MainWindow::ShowComparedMonth);
    m_comparison->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
    m_comparison->SetCurrentYear(&m_session.Table(), YearName(m_ledgerYear));
    m_comparison->SetPastYears(ComparableYears());
    // Shown now, not when the layout next runs, so that it works its
    // figures out before the tab is painted.
    m_comparison->show();
  }
  return m_comparison;
}

std::vector<ComparableYear> MainWindow::ComparableYears() const {
  std::vector<ComparableYear> years;
  for (const LedgerSession::PastYear& past : m_session.PastYears()) {
    if (past.table) {
      years.push_back({YearName(past.where.year, past.where.copy), past.table, past.where.file.filename().string()});
    }
  }
  return years;
}

void MainWindow::StartYears() {
  m_session.FindYears();
  const QDate today = QDate::currentDate();
  m_ledgerYear = m_session.LedgerYear().value_or(SuggestedYearToClose(today.year(), today.month()));
  QStringList damaged;
  for (const LedgerSession::PastYear& past : m_session.PastYears()) {
    if (!past.table) damaged << FileNameOf(past.where.file);
  }
  if (!damaged.isEmpty()) {
    m_notice->Add(QStringLiteral("%1 は壊れていて読めないため、年の一覧に入れていません。ファイルはそのままです。")
                      .arg(damaged.join(QStringLiteral("、"))),
                  10000);
  }
  FillYearBox();
  ShowYear(0);
  ShowComparedMonth();
  connect(m_monthBox, &QComboBox::currentIndexChanged, this, &MainWindow::ShowComparedMonth);
}

void MainWindow::FillYearBox() {
  const QSignalBlocker quiet(m_yearBox);
  m_yearBox->clear();
  m_yearChoices.clear();
  m_yearBox->addItem(YearName(m_ledgerYear));
  const std::vector<LedgerSession::PastYear>& years = m_session.PastYears();
  for (std::size_t k = years.size(); k-- > 0;) {
    if (!years[k].table) continue;
    m_yearBox->addItem(YearName(years[k].where.year, years[k].where.copy) + QStringLiteral("（閲覧のみ）"));
    m_yearChoices.push_back(k);
  }
  m_yearBox->setCurrentIndex(0);
  m_yearBox->setEnabled(m_yearBox->count() > 1);
  if (m_comparison != nullptr) {
    m_comparison->SetCurrentYear(&m_session.Table(), YearName(m_ledgerYear));
    m_comparison->SetPastYears(ComparableYears());
  }
}

void MainWindow::ShowYear(int index) {
  if (index < 0 || index > static_cast<int>(m_yearChoices.size())) index = 0;
  const LedgerSession::PastYear* past =
      index > 0 ? &m_session.PastYears()[m_yearChoices[static_cast<std::size_t>(index - 1)]] : nullptr;
  if (past != nullptr) {
    if (m_pastGrid == nullptr) BuildPastGrid();
    m_pastTable.ReplaceCells(*past->table);
  }
  // The charts change all or nothing: a year they cannot show is not
  // shown, and the selector goes back to the year that still is.
  try {
    if (past != nullptr) {
      FillCharts(m_pastTable, m_series, m_numberFormat);
    } else if (m_shownYear != 0) {
      FillCharts(m_session.Table(), m_series, m_numberFormat);
    }
  } catch (const CellTextError& error) {
    m_yearBox->setCurrentIndex(m_shownYear);
    if (past == nullptr) throw;
    throw KeptYearCellError(error, past->where.file.filename().string());
  } catch (...) {
    m_yearBox->setCurrentIndex(m_shownYear);
    throw;
  }
  m_shownYear = index;
  const bool readOnly = past != nullptr;
  const QString name = ShownYearName();
  setWindowTitle(QStringLiteral("Nuvrel - ") + name + (readOnly ? QStringLiteral("（閲覧のみ）") : QString()));
  for (ChartView* chart : m_chartViews) m_chartMenu->SetNamePrefix(chart, name);

  const bool hadFocus = m_ledgerGrid->hasFocus() || (m_pastGrid != nullptr && m_pastGrid->hasFocus());
  if (m_pastGrid != nullptr) {
    m_pastGrid->setVisible(readOnly);
    if (readOnly) m_pastGrid->setAccessibleName(QStringLiteral("月別の記録（%1、閲覧のみ）").arg(name));
  }
  m_ledgerGrid->setVisible(!readOnly);
  if (hadFocus) (readOnly ? static_cast<QWidget*>(m_pastGrid) : m_ledgerGrid)->setFocus();
  // Nothing can change a past year: not the entry row, not the reset, not
  // a step of this year's history, not a close.
  m_monthBox->setEnabled(!readOnly);
  for (SpinEdit* field : m_quantityFields) field->setEnabled(!readOnly);
  m_registerButton->setEnabled(!readOnly);
  m_resetButton->setEnabled(!readOnly);
  m_closeYearAction->setEnabled(!readOnly);
  m_history->SetPaused(readOnly);
  m_currentYearButton->setVisible(readOnly);
  if (m_yearBox->currentIndex() != index) m_yearBox->setCurrentIndex(index);
}

void MainWindow::BuildPastGrid() {
  m_pastTable.FillInitial();
  m_pastGrid = new StringGrid(m_pastTable, m_lowerPanel);
  m_pastGrid->setObjectName(QStringLiteral("PastYearGrid"));
  m_pastGrid->SetRowsMovable(false);
  QPalette palette = m_pastGrid->palette();
  palette.setColor(QPalette::Base, kPastYearBase);
  m_pastGrid->setPalette(palette);
  for (int column = 0; column <= kLedgerColumns - 1; ++column) {
    m_pastGrid->SetColumnWidth(column, m_ledgerGrid->ColumnWidth(column));
  }
  m_pastGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
  m_lowerPanel->Place(m_pastGrid, m_ledgerGrid->geometry(), Anchor::LeftTopBottom);
  QWidget::setTabOrder(m_ledgerGrid, m_pastGrid);
}

void MainWindow::CloseYear() {
  if (m_shownYear != 0) return;
  const std::optional<int> year = AskYearToClose(this, m_ledgerYear);
  activateWindow();
  if (!year) return;
  LedgerSession::ArchiveCollision collision = LedgerSession::ArchiveCollision::Refuse;
  if (m_session.ArchiveExists(*year)) {
    const bool keepBoth = AskKeepBothYears(this, *year);
    activateWindow();
    if (!keepBoth) return;
    collision = LedgerSession::ArchiveCollision::KeepBoth;
  }
  // The next year begins as the reset begins one, computed as a
  // registration computes it; the close writes it at once.
  LedgerTable next = m_session.Table();
  next.ResetValues();
  RecalculateLedger(next, m_rates, m_numberFormat);
  const std::filesystem::path archive = m_session.CloseYear(*year, next, collision);
  // The closed year is kept in its file, not in this year's history: an
  // undo across the close would bring last year's months into this one.
  m_history->Stack()->clear();
  m_ledgerYear = m_session.LedgerYear().value_or(*year + 1);
  FillYearBox();
  ShowYear(0);
  ShowTableInCharts();
  // A new year begins in January.
  m_monthBox->setCurrentIndex(0);
  GoToChosenMonth();
  MarkUnregisteredFields();
  ShowComparedMonth();
  m_notice->Show(QStringLiteral("%1の台帳を %2 に残し、%3を始めました。「表示する年」でいつでも見返せます。")
                     .arg(YearName(*year), FileNameOf(archive), YearName(m_ledgerYear)),
                 8000);
}

void MainWindow::ShowComparedMonth() {
  // The same month of the compared year, as a meter slip prints it: in
  // each quantity field's tooltip, since no room beside the fields is
  // free without moving them.
  // Until the comparison tab is opened, the year it would compare with
  // first: the newest one kept.
  std::optional<ComparableYear> compared;
  if (m_comparison != nullptr) {
    if (const ComparableYear* chosen = m_comparison->ComparedYear()) compared = *chosen;
  } else if (std::vector<ComparableYear> years = ComparableYears(); !years.empty()) {
    compared = years.back();
  }
  const int month = m_monthBox->currentIndex() + 1;
  for (int k = 0; k < kResourceCount; ++k) {
    SpinEdit* field = m_quantityFields[static_cast<std::size_t>(k)];
    QString hint;
    if (compared && month >= 1 && month <= 12) {
      hint = QStringLiteral("%1 %2月: %3")
                 .arg(compared->name)
                 .arg(month)
                 .arg(QString::fromStdString(compared->table->CellText(k + 1, MonthRow(month))));
    }
    field->setToolTip(hint);
  }
}

}  // namespace nuvrel
