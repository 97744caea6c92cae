/*
 * Switches the window between the ledger's own year and the read-only years kept beside it, and
 * leads the user through closing a year. The selector, its menu and the return button all end in
 * ShowChoice, which offers the table to the charts, then swaps the grids and emits
 * shownYearChanged. Choice 0 is the ledger's year; higher choices go through m_choices to
 * positions in the session's list of past years. After a close or reopen the model's signal leads
 * to FollowYearChange, which takes the new year, rebuilds the choices and shows the ledger again
 * before failures are collected for reporting.
 */
#include "ui/ledger/year_view.h"

#include "core/target_months.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/registration.h"
#include "storage/month_records_file.h"
#include "ui/ledger/bill_entry.h"
#include "ui/pages/comparison_page.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/failure_report.h"
#include "ui/window/guard.h"
#include "model/year_model.h"
#include "ui/widgets/anchored_panel.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/string_grid.h"
#include "ui/window/window_actions.h"
#include "ui/dialogs/year_questions.h"

namespace nuvrel {
namespace {

// A kept year reads a little darker than the cream of the year being kept.
const QColor kKeptYearBase(232, 232, 226);

QString FileNameOf(const std::filesystem::path& path) { return QString::fromStdString(path.filename().string()); }

}  // namespace

YearView::YearView(YearModel& model, QTabWidget* pages, AnchoredPanel* lowerPanel, StringGrid* ledgerGrid,
                   WindowActions& actions, ShowInCharts showInCharts)
    : QObject(pages),
      m_model(model),
      m_pages(pages),
      m_lowerPanel(lowerPanel),
      m_ledgerGrid(ledgerGrid),
      m_actions(actions),
      m_showInCharts(std::move(showInCharts)) {
  auto* corner = new QWidget(pages);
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
  pages->setCornerWidget(corner, Qt::TopRightCorner);
  QWidget::setTabOrder(pages, m_yearBox);
  QWidget::setTabOrder(m_yearBox, m_currentYearButton);
  // `activated` comes from the user's own pick and not from setCurrentIndex, so ShowChoice can
  // move the box without calling itself again. ShowChoice may throw, and Qt does not carry
  // exceptions through signal delivery, hence RunGuarded.
  connect(m_yearBox, &QComboBox::activated, this, [this](int index) { RunGuarded([this, index] { ShowChoice(index); }); });
  connect(m_currentYearButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { ShowLedgerYear(); }); });

  m_menu = new QMenu(pages);
  m_menuChoices = new QActionGroup(m_menu);
  // Checking one action unchecks the one before it, so ShowChoice has just the new entry to check.
  m_menuChoices->setExclusive(true);
  // Connected before the window follows the document, so that all that
  // follows a close or a reopen reads the ledger's new year.
  connect(&m_model, &YearModel::changed, this, [this](LedgerChange change) {
    if (change == LedgerChange::YearClosed || change == LedgerChange::YearReopened) FollowYearChange(change);
  });
}

QString YearView::YearName(int year, int copy) {
  QString name = QStringLiteral("%1年").arg(year);
  if (copy > 1) name += QStringLiteral("（%1）").arg(copy);
  return name;
}

QString YearView::ShownYearName() const {
  if (m_shownKeptYear == nullptr) return YearName(m_ledgerYear);
  return YearName(m_shownKeptYear->where.year, m_shownKeptYear->where.copy);
}

const LedgerTable& YearView::ShownTable() const {
  return m_shownKeptYear != nullptr ? m_keptYearTable : m_model.Table();
}

StringGrid* YearView::ShownGrid() const { return m_shownKeptYear != nullptr ? m_keptYearGrid : m_ledgerGrid; }

std::vector<ComparableYear> YearView::ComparableYears() const {
  std::vector<ComparableYear> years;
  for (const LedgerSession::PastYear& past : m_model.Session().PastYears()) {
    if (past.table) {
      years.push_back({YearName(past.where.year, past.where.copy), past.table, past.where.file.filename().string(),
                       nullptr, MonthRecordsPath(past.where.file).filename().string()});
    }
  }
  return years;
}

// Pairs two lists of different length in one pass. If the session holds a readable, an unreadable
// and a readable year, `years` has two entries: the first matches at once, and for the second
// `kept` steps over the unreadable one. The search ends inside the list because ComparableYears
// took its tables from it in the same order.
std::vector<ComparableYear> YearView::ComparableYearsWithRates() const {
  std::vector<ComparableYear> years = ComparableYears();
  const std::vector<LedgerSession::PastYear>& past = m_model.Session().PastYears();
  auto kept = past.begin();
  for (ComparableYear& year : years) {
    while (kept->table != year.table) ++kept;  // the years that could be read, in the same order
    year.records = LedgerSession::PastYearRecords(kept->where);
  }
  return years;
}

QString YearView::Start() {
  const QDate today = QDate::currentDate();
  // Set before FillChoices, which names the first entry after it. The suggestion from today's date
  // counts just when the session knows no year.
  m_ledgerYear = m_model.Session().LedgerYear().value_or(SuggestedYearToClose(today.year(), today.month()));
  QStringList damaged;
  for (const LedgerSession::PastYear& past : m_model.Session().PastYears()) {
    if (!past.table) damaged << FileNameOf(past.where.file);
  }
  FillChoices();
  ShowLedgerYear();
  if (damaged.isEmpty()) return {};
  return QStringLiteral("%1 は壊れていて読めないため、年の一覧に入れていません。ファイルはそのままです。")
      .arg(damaged.join(QStringLiteral("、")));
}

void YearView::FillChoices() {
  // Holds back the box's signals until the function returns, so that no listener meets a
  // half-filled list.
  const QSignalBlocker quiet(m_yearBox);
  m_yearBox->clear();
  m_choices.clear();
  // Deleting an action also takes it out of the menu and the group. The loop is unharmed, since
  // actions() returns a list of its own.
  for (QAction* action : m_menuChoices->actions()) delete action;
  m_yearBox->addItem(YearName(m_ledgerYear));
  const std::vector<LedgerSession::PastYear>& years = m_model.Session().PastYears();
  // Counts down, so the session's last year comes first. With past years at positions 0, 1 and 2
  // and the one at 1 unreadable, m_choices becomes {2, 0}: choice 1 shows position 2 and choice 2
  // shows position 0.
  for (std::size_t k = years.size(); k-- > 0;) {
    if (!years[k].table) continue;
    m_yearBox->addItem(YearName(years[k].where.year, years[k].where.copy) + QStringLiteral("（閲覧のみ）"));
    m_choices.push_back(k);
  }
  // The menu lists the same choices, the one shown checked.
  for (int choice = 0; choice < m_yearBox->count(); ++choice) {
    QAction* action = m_menu->addAction(m_yearBox->itemText(choice));
    action->setObjectName(QStringLiteral("ShowYearAction%1").arg(choice));
    action->setCheckable(true);
    m_menuChoices->addAction(action);
    // `choice` is captured as a number that fits the current m_choices; a rebuild of the list
    // replaces the actions along with it.
    connect(action, &QAction::triggered, this, [this, choice] { RunGuarded([this, choice] { ShowChoice(choice); }); });
  }
  m_yearBox->setCurrentIndex(0);
  m_yearBox->setEnabled(m_yearBox->count() > 1);
}

void YearView::ShowChoice(int choice) {
  // The highest valid choice equals the size of m_choices, as entry 0 is the ledger's. With two
  // kept years, 2 is valid, while 3 or -1 falls back to the ledger.
  if (choice < 0 || choice > static_cast<int>(m_choices.size())) choice = 0;
  const LedgerSession::PastYear* kept =
      choice > 0 ? &m_model.Session().PastYears()[m_choices[static_cast<std::size_t>(choice - 1)]] : nullptr;
  // Worked out while m_shownKeptYear still names the year shown before this call.
  const int shownChoice = ShownChoice();
  // The user's click has already moved the box or checked the menu entry, so both have to be put
  // back.
  const auto keepSelection = [&] {
    m_yearBox->setCurrentIndex(shownChoice);
    if (QAction* shown = m_menuChoices->actions().value(shownChoice)) shown->setChecked(true);
  };
  if (kept != nullptr) {
    if (m_keptYearGrid == nullptr) BuildKeptYearGrid();
    m_keptYearTable.ReplaceCells(*kept->table);
  }
  // The charts change all or nothing: a year they cannot show is not
  // shown, and the selector goes back to the year that still is.
  try {
    // When the ledger's year is chosen while it is already shown, neither branch runs: the charts
    // are left alone, and the selector, the grids and the signal are still brought up to date.
    if (kept != nullptr) {
      m_showInCharts(m_keptYearTable);
    } else if (m_shownKeptYear != nullptr) {
      m_showInCharts(m_model.Table());
    }
  } catch (const CellTextError& error) {
    keepSelection();
    // A bad cell in the ledger's own table is passed on unchanged; one in a kept year is thrown
    // again with that year's file name.
    if (kept == nullptr) throw;
    throw KeptYearCellError(error, kept->where.file.filename().string());
  } catch (...) {
    keepSelection();
    throw;
  }
  // Set before the grid is named and the focus moved, because ShownYearName and ShownGrid answer
  // from this pointer. It points into the session's list and is no copy, so whoever rebuilds the
  // choices after that list changed must show the ledger's year next.
  m_shownKeptYear = kept;
  // What the program kept of the year beside it: its months' rates and
  // bills, for its grid, its paper and its workbook sheet.
  m_keptYearRecords = kept != nullptr ? LedgerSession::PastYearRecords(kept->where) : nullptr;
  if (m_keptYearGrid != nullptr && kept != nullptr) {
    // Records that could not be read count as empty ones here, so the notes of the kept year shown
    // before do not stay on the grid.
    m_keptYearGrid->Model()->SetMoneyNotes(MoneyNotesOf(m_keptYearRecords ? *m_keptYearRecords : MonthRecords(),
                                                        m_model.Format()));
  }
  const bool readOnly = kept != nullptr;
  // Asked before any grid is hidden, since hiding a widget takes its focus away and the answer
  // would be lost.
  const bool hadFocus = m_ledgerGrid->hasFocus() || (m_keptYearGrid != nullptr && m_keptYearGrid->hasFocus());
  if (m_keptYearGrid != nullptr) {
    m_keptYearGrid->setVisible(readOnly);
    if (readOnly) m_keptYearGrid->setAccessibleName(QStringLiteral("月別の記録（%1、閲覧のみ）").arg(ShownYearName()));
  }
  m_ledgerGrid->setVisible(!readOnly);
  if (hadFocus) ShownGrid()->setFocus();
  m_currentYearButton->setVisible(readOnly);
  if (m_yearBox->currentIndex() != choice) m_yearBox->setCurrentIndex(choice);
  if (QAction* shown = m_menuChoices->actions().value(choice)) shown->setChecked(true);
  emit shownYearChanged();
}

const MonthRecords* YearView::ShownRecords() const {
  return m_shownKeptYear == nullptr ? &m_model.Records() : m_keptYearRecords.get();
}

int YearView::ShownChoice() const {
  if (m_shownKeptYear == nullptr) return 0;
  const std::vector<LedgerSession::PastYear>& years = m_model.Session().PastYears();
  for (std::size_t k = 0; k < m_choices.size(); ++k) {
    // Compares addresses, not years, as two copies of one year can both be listed. With m_choices
    // {2, 0}, the year at position 0 is found at k = 1 and gives choice 2.
    if (&years[m_choices[k]] == m_shownKeptYear) return static_cast<int>(k) + 1;
  }
  return 0;
}

// Runs once, when a kept year is first chosen. The grid is built over m_keptYearTable itself, so
// later years are shown by replacing that table's cells and not by a new grid.
void YearView::BuildKeptYearGrid() {
  m_keptYearTable.FillInitial();
  m_keptYearGrid = new StringGrid(m_keptYearTable, m_lowerPanel);
  m_keptYearGrid->setObjectName(QStringLiteral("PastYearGrid"));
  QPalette palette = m_keptYearGrid->palette();
  palette.setColor(QPalette::Base, kKeptYearBase);
  m_keptYearGrid->setPalette(palette);
  for (int column = 0; column <= kLedgerColumns - 1; ++column) {
    m_keptYearGrid->SetColumnWidth(column, m_ledgerGrid->ColumnWidth(column));
  }
  m_actions.AddContextMenu(m_keptYearGrid, GridMenu::KeptYear);
  // Takes the ledger grid's place exactly, as ShowChoice shows one of the two and hides the other.
  m_lowerPanel->Place(m_keptYearGrid, m_ledgerGrid->geometry(), Anchor::LeftTopBottom);
  QWidget::setTabOrder(m_ledgerGrid, m_keptYearGrid);
}

void YearView::CloseYear(const RateTexts& rates, NumberFormat format) {
  // The close works on the model's table, which is not the one on screen while a kept year is
  // shown.
  if (KeptYearShown()) return;
  QWidget* window = m_pages->window();
  std::vector<int> emptyMonths;
  try {
    // Throws, if at all, before the loop has added a month, so emptyMonths is then empty and not
    // half-filled. Months count from 1 and the array from 0: March is entered[2].
    const std::array<bool, 12> entered = EnteredMonths(m_model.Table(), format);
    for (int month = 1; month <= 12; ++month) {
      if (!entered[static_cast<std::size_t>(month - 1)]) emptyMonths.push_back(month);
    }
  } catch (const CellTextError&) {
    // A cell that is no number says nothing of which months are empty; the
    // year is kept as it is saved all the same.
  }
  const std::optional<int> year = AskYearToClose(window, m_ledgerYear, emptyMonths);
  window->activateWindow();
  if (!year) return;
  // Stays Refuse unless the user agrees to keep both years, so an archive that appears after the
  // check below is not silently joined by a second copy.
  LedgerSession::ArchiveCollision collision = LedgerSession::ArchiveCollision::Refuse;
  if (m_model.Session().ArchiveExists(*year)) {
    const bool keepBoth = AskKeepBothYears(window, *year);
    window->activateWindow();
    if (!keepBoth) return;
    collision = LedgerSession::ArchiveCollision::KeepBoth;
  }
  // Built before the model closes anything: if a text cannot be read here, the year is still open.
  const LedgerTable next = NextYear(m_model.Table(), rates, format);
  const std::filesystem::path archive = m_model.CloseYear(*year, next, collision);
  // The last name in the text is the new year's, as m_ledgerYear has moved on once
  // FollowYearChange has answered the model's signal.
  emit notice(QStringLiteral("%1の台帳を %2 に残し、%3を始めました。「表示する年」でいつでも見返せます。")
                  .arg(YearName(*year), FileNameOf(archive), YearName(m_ledgerYear)),
              8000);
  ReportLeftFailures();
}

void YearView::FollowYearChange(LedgerChange change) {
  const LedgerSession& session = m_model.Session();
  // Falls back to the year known so far when the session has none, so the first entry keeps a
  // name.
  m_ledgerYear = session.LedgerYear().value_or(m_ledgerYear);
  FillChoices();
  ShowLedgerYear();
  // The close or reopen itself is done; what it could not write beside it
  // is said once the window has followed it.
  m_leftFailures.clear();
  // The session keeps separate failures for a close and for a reopen, so the change decides which
  // is read; the backup's is read for both. A null pointer means nothing failed.
  const std::exception_ptr left = change == LedgerChange::YearClosed ? session.YearRecordFailure() : session.ReopenFailure();
  for (const std::exception_ptr& failure : {left, session.BackupFailure()}) {
    if (failure) m_leftFailures.push_back(failure);
  }
}

void YearView::ReportLeftFailures() {
  std::vector<std::exception_ptr> failures;
  // Emptied before the first report, so a call that comes in during a report finds nothing to tell
  // twice.
  failures.swap(m_leftFailures);
  for (const std::exception_ptr& failure : failures) ReportFailure(failure);
}

void YearView::AskLedgerYear() {
  const LedgerSession& session = m_model.Session();
  const std::optional<LedgerYearQuestion> question =
      LedgerYearQuestionFor(session.YearGuessedFrom(), session.LedgerYear());
  if (!question) return;
  QWidget* window = m_pages->window();
  const std::optional<int> year = AskWhichLedgerYear(window, *question);
  window->activateWindow();
  if (year) {
    try {
      // Recorded before m_ledgerYear takes the answer: if the write fails, the guess stays on
      // show.
      m_model.Session().RecordYear(*year);
      m_ledgerYear = *year;
      FillChoices();
      ShowLedgerYear();
      return;
    } catch (...) {
      ReportFailure(std::current_exception());
    }
  }
  // Reached when the question was left unanswered and also after a failure was reported, since
  // success returns above. The name given is then whatever m_ledgerYear holds.
  emit notice(QStringLiteral("%1 がないため、台帳の年は記録されていません。いまは%2として表示しています。"
                             "次に起動したときにもう一度たずねます。")
                  .arg(YearRecordFileName(), YearName(m_ledgerYear)),
              15000);
}

}  // namespace nuvrel
