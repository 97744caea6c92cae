#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/ledger_table.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "storage/ledger_session.h"

class QActionGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nuvrel {

class AnchoredPanel;
struct ComparableYear;
class YearModel;
enum class LedgerChange;
class StringGrid;
class WindowActions;

// The years of a ledger in the window: the one the ledger holds, those kept
// beside it, a selector (on the tabs' corner and in the 表示 menu) that
// shows any of them, and the close that ends one and starts the next. A
// kept year is shown read-only in a grid of its own over a copy of its
// table, so that nothing shown read-only can reach the ledger or its file.
class YearView : public QObject {
  Q_OBJECT

 public:
  // Shows `table` in the charts, or throws, leaving them as they were.
  using ShowInCharts = std::function<void(const LedgerTable& table)>;

  YearView(YearModel& model, QTabWidget* pages, AnchoredPanel* lowerPanel, StringGrid* ledgerGrid,
           WindowActions& actions, ShowInCharts showInCharts);

  // Takes the years the session found: the ledger's year and the
  // selector's list. Shows the ledger's own year, and answers what the user
  // should hear of kept years that could not be read (empty when all
  // could).
  QString Start();

  // The year the ledger holds: as recorded beside it, the year after the
  // newest one kept, or the one a close would suggest today.
  int LedgerYear() const { return m_ledgerYear; }
  bool KeptYearShown() const { return m_shownKeptYear != nullptr; }
  // The kept year shown; null while the ledger's own year is.
  const LedgerSession::PastYear* ShownKeptYear() const { return m_shownKeptYear; }
  const LedgerTable& ShownTable() const;
  // The months' rates and bills of the year shown: the model's for the
  // ledger's year, those kept beside a kept year (empty when it kept none);
  // null when a kept year's could not be read.
  const MonthRecords* ShownRecords() const;
  // "2026年", or "2025年（2）" for the second copy kept of a year.
  static QString YearName(int year, int copy = 1);
  QString ShownYearName() const;
  // Every kept year that could be read, oldest first, without the rates of
  // its months (the month box's hints need only the figures).
  std::vector<ComparableYear> ComparableYears() const;
  // The same, each with its months' rates and bills read from beside it,
  // for the comparison's money.
  std::vector<ComparableYear> ComparableYearsWithRates() const;

  // Shows the ledger's own year, or a kept one by its place in the
  // selector (0 is the ledger's). All or nothing: a year the charts cannot
  // show is not shown.
  void ShowChoice(int choice);
  void ShowLedgerYear() { ShowChoice(0); }
  // Asks which year the ledger holds, closes it and starts the next one
  // from `rates`; says what happened. Reports a year record or backup that
  // could not be written.
  void CloseYear(const RateTexts& rates, NumberFormat format);
  // Reports, each once, what the last close or reopen (by the close itself
  // or by undo and redo) could not write beside the ledger: a year record,
  // a backup, an archive left.
  void ReportLeftFailures();
  // When nothing says which year the ledger holds but kept years are there,
  // asks the user and records the answer; a question not answered leaves
  // the guess and a notice that the year is not recorded.
  void AskLedgerYear();

  QMenu* Menu() const { return m_menu; }
  // The grid of the year shown.
  StringGrid* ShownGrid() const;

 signals:
  // Another year is shown, or the ledger's year has another name.
  void shownYearChanged();
  // What a close did, for the user.
  void notice(const QString& text, int milliseconds);

 private:
  // A close or a reopen: the ledger's year, the choices and the failures
  // to report follow it.
  void FollowYearChange(LedgerChange change);
  void FillChoices();
  // The selector's entry of the year shown.
  int ShownChoice() const;
  void BuildKeptYearGrid();

  YearModel& m_model;
  QTabWidget* m_pages;
  AnchoredPanel* m_lowerPanel;
  StringGrid* m_ledgerGrid;
  WindowActions& m_actions;
  ShowInCharts m_showInCharts;

  QComboBox* m_yearBox = nullptr;
  QPushButton* m_currentYearButton = nullptr;
  QMenu* m_menu = nullptr;
  QActionGroup* m_menuChoices = nullptr;
  StringGrid* m_keptYearGrid = nullptr;
  LedgerTable m_keptYearTable;
  std::shared_ptr<const MonthRecords> m_keptYearRecords;
  // The selector's entries after the first, as positions in the session's
  // past years.
  std::vector<std::size_t> m_choices;
  // The kept year shown, or null while the ledger's own year is.
  const LedgerSession::PastYear* m_shownKeptYear = nullptr;
  int m_ledgerYear = 0;
  std::vector<std::exception_ptr> m_leftFailures;
};

}  // namespace nuvrel
