#pragma once

#include <QWidget>

#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "core/ledger_layout.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "storage/ledger_session.h"
#include "storage/settings_file.h"
#include "core/year_target.h"
#include "ui/window/file_saver.h"
#include "ui/ledger/ledger_charts.h"
#include "report/year_report.h"

class QMenuBar;
class QComboBox;
class QLocale;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nuvrel {

class AnchoredPanel;
class BannerView;
class ChartMenu;
class ComparisonPage;
class GuidePage;
class EntryRow;
class SettingsPage;
class YearModel;
enum class LedgerChange;
class ChartView;
class MonthBox;
class NoticeBar;
class SpinEdit;
class Splitter;
class TargetPresenter;
class BandLines;
class YearPaper;
class StringGrid;
class WindowActions;
class YearView;

// The ledger's decimal separator for a locale: its decimal point when that
// is one plain ASCII character, "." otherwise.
char DecimalSeparatorOf(const QLocale& locale);
// How the ledger's decimals are written and read under a locale.
NumberFormat NumberFormatOf(const QLocale& locale);

// What start-up read before the window was made, and how far it got: the
// window shows what was read and nothing of what was not.
struct SessionStart {
  // The files were found: the banner may be asked for.
  bool located = false;
  // The settings file was read: its rates and the window's stored
  // rectangle. Null when start-up stopped before.
  const RateTexts* rates = nullptr;
  WindowGeometry geometry;
  // The table was filled and the ledger file read, whole or not: the years
  // and the ledger file's form are known.
  bool ledgerAttempted = false;
  // The ledger file was read whole (or there was none): January is
  // registered.
  bool ledgerRead = false;
};

// The main window: a menu bar, the ledger grid with its entry row, the four
// charts, the comparison and the rate settings, over a session the
// application opened and will save. Construction builds the controls and
// shows what start-up read: the rates, the ledger, January in the entry
// fields and registered. Each control keeps the name the layout gives it as
// its objectName, which is how tests and screen readers find it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The outer size the stored geometry means, beyond the client area and
  // the menu bar.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 34;
  static constexpr int kMaximumWidth = 790;

  // `format` is how the ledger's decimals read and write until the locale
  // changes; start-up takes it from the user's locale.
  MainWindow(LedgerSession& session, const SessionStart& start, NumberFormat format = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  const LedgerTable& Table() const;
  // The rates in force: what the settings file keeps.
  const RateTexts& Rates() const;
  // The year the ledger holds: as recorded beside it, the year after the
  // newest one kept, or the one a close would suggest today.
  int LedgerYear() const;
  // Asks which year the ledger holds when nothing records it but kept
  // years are there (YearView::AskLedgerYear); the program calls it once
  // the window shows.
  void AskLedgerYear();
  // The comparison tab's page, built when first asked for.
  ComparisonPage* Comparison();
  // The "目安" tab's page, built when first asked for.
  GuidePage* Guide();
  // The "設定" tab's page, built when first asked for.
  SettingsPage* Settings();
  // From now on the band at the foot of the window names the measure that
  // would save this year the most. The program calls it once the window
  // has been painted: reading the measures is no part of the first paint.
  void StartAdvice();
  NumberFormat Format() const { return m_numberFormat; }
  // The window's outer rectangle as the settings file stores it: the menu
  // bar is the window's own, not part of the stored size.
  WindowGeometry Geometry() const;
  void SetGeometry(const WindowGeometry& geometry);
  // The folder every save dialog opens in: the last one saved into.
  QString SaveFolder() const;
  void SetSaveFolder(const QString& folder);

 protected:
  void changeEvent(QEvent* event) override;
  // Closed by the user (the title bar's button), the window asks before
  // typing not yet registered is dropped; an end the desktop or a signal
  // asks for never waits on a question.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows what start-up read, under the failure guard.
  void Start(const SessionStart& start);
  // Everything that shows the ledger follows its changes from here.
  void FollowChange(LedgerChange change);
  // Another year is shown: the title, the charts' file names, the entry
  // row and the actions follow.
  void FollowShownYear();
  void UpdateActions();
  void ConnectCommands();

  // What the user's actions do.
  void ResetLedger();
  // The four charts drawn from the year shown; a table they cannot read
  // leaves them empty, never half drawn.
  void ShowTableInCharts();
  // Lists the dated backups of the ledger and makes the chosen one the
  // ledger, as one step of the history; the ledger it replaces is kept as
  // a backup first, and nothing happens when that fails.
  void RestoreEarlierLedger();
  void ShowManual();
  void ShowAbout();
  // Says, while the window is there to say it, that the save will keep the
  // ledger file's own bytes as a copy, and why.
  void TellOfKeptCopy();
  QString LedgerFileName() const;
  // This year's ledger holds its sixteen row labels, but not each at its
  // position (a file another program reordered); "月の順に並べ直す" puts
  // them back as one step of the history.
  bool RowsOutOfOrder() const;
  void PutRowsInMonthOrder();
  // What the slips of the month in the month box say was paid, entered
  // beside the estimates as one step of the history.
  void EnterBillsOfMonth();
  // The ledger grid marks the months whose money holds a billed amount.
  void ShowBilledMonths();
  // The same month of the compared year in the quantity fields' tooltips.
  void ShowComparedMonth();

  void BuildControls();
  void BuildUpperPanel();
  void BuildLowerPanel();
  void SetTabOrder();
  void TakeNumberFormat(NumberFormat format);
  int MenuBarHeight() const;

  YearModel* m_model = nullptr;
  WindowActions* m_actions = nullptr;
  YearView* m_years = nullptr;
  EntryRow* m_entry = nullptr;
  TargetPresenter* m_standing = nullptr;
  BandLines* m_band = nullptr;
  std::unique_ptr<YearPaper> m_paper;

  QMenuBar* m_menuBar = nullptr;
  QFrame* m_upperPanel = nullptr;        // Panel2: the tabs
  AnchoredPanel* m_lowerPanel = nullptr;  // Panel1: grid, entry row, banner
  Splitter* m_splitter = nullptr;
  QTabWidget* m_pages = nullptr;
  std::array<ChartView*, 4> m_chartViews{};
  LedgerSeries m_series{};
  StringGrid* m_ledgerGrid = nullptr;
  MonthBox* m_monthBox = nullptr;
  std::array<SpinEdit*, kResourceCount> m_quantityFields{};
  QPushButton* m_registerButton = nullptr;
  BannerView* m_banner = nullptr;
  NoticeBar* m_notice = nullptr;
  QWidget* m_comparisonSheet = nullptr;   // TabSheet6
  ComparisonPage* m_comparison = nullptr;
  QWidget* m_guideSheet = nullptr;  // TabSheet7
  GuidePage* m_guide = nullptr;
  QWidget* m_settingsSheet = nullptr;  // TabSheet3
  SettingsPage* m_settings = nullptr;
  NumberFormat m_numberFormat;
  // Every save dialog of the window, and the charts' menu that saves
  // through it.
  FileSaver m_saver{this};
  ChartMenu* m_chartMenu = nullptr;
  // The note on a dragged row label is given once a run.
  bool m_dragExplained = false;
};

}  // namespace nuvrel
