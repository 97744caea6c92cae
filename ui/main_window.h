#pragma once

#include <QWidget>

#include <array>
#include <cstddef>
#include <exception>
#include <vector>

#include "core/ledger_layout.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "storage/ledger_session.h"
#include "ui/ledger_charts.h"
#include "report/year_report.h"

class QAction;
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
class ComparisonPage;
struct ComparableYear;
class LedgerHistory;
class ChartView;
class MonthBox;
class NoticeBar;
class SpinEdit;
class Splitter;
class StringGrid;

// The ledger's decimal separator for a locale: its decimal point when that
// is one plain ASCII character, "." otherwise.
char DecimalSeparatorOf(const QLocale& locale);
// How the ledger's decimals are written and read under a locale.
NumberFormat NumberFormatOf(const QLocale& locale);

// The nineteen rate texts served straight from the edit fields: the typed
// text is the rate, with no copy and no apply step.
// A rate is read as a person meant it (NormaliseNumberText): full-width
// digits, blanks around it and thousands separators in their plain sense.
class EditRateTexts final : public RateTexts {
 public:
  explicit EditRateTexts(const std::array<QLineEdit*, kRateCount>& edits) : m_edits(edits) {}
  std::string Text(int number) const override;
  void SetText(int number, std::string text) override;
  void SetSeparators(NumberFormat format, std::string groupSeparator);
  // The field's text in its plain form.
  std::string Normalised(const QString& text) const;

 private:
  const std::array<QLineEdit*, kRateCount>& m_edits;
  NumberFormat m_format;
  std::string m_groupSeparator = ",";
};

// The main window: the ledger grid with its entry row, the four charts and
// the rate settings. Construction builds the controls and runs start-up:
// the settings, the ledger file, January in the entry fields and
// registered. Each control keeps the name the layout gives it as its
// objectName, which is how tests and screen readers find it.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The outer size the stored geometry means, beyond the client area.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 34;
  static constexpr int kMaximumWidth = 790;

  // `format` is how the ledger's decimals read and write until the locale
  // changes; start-up takes it from the user's locale.
  explicit MainWindow(SessionFiles files = {}, NumberFormat format = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Saves both files as start-up allows, at most once, and answers the
  // first failure (null when both saves went well or none was due). A
  // backup of the ledger that could not be kept never stops the save; it is
  // answered when the saves themselves went well.
  std::exception_ptr SaveFiles();

  const LedgerTable& Table() const { return m_session.Table(); }
  // The year the ledger holds: as recorded beside it, the year after the
  // newest one kept, or the one a close would suggest today.
  int LedgerYear() const { return m_ledgerYear; }
  // The comparison tab's page, built when first asked for.
  ComparisonPage* Comparison();
  NumberFormat Format() const { return m_numberFormat; }
  // The window's outer rectangle as the settings file stores it.
  WindowGeometry Geometry() const;
  void SetGeometry(const WindowGeometry& geometry);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // Start-up, run once by the constructor under the failure guard.
  void Start();

  // What the user's actions do.
  //
  // The registration computes the whole year afresh into a copy of the
  // table and takes it over only when every step went well: a failure
  // changes nothing. A quantity field that holds no whole number from 0 to
  // 999999999 refuses it with a message.
  void RegisterMonth();
  // Tells the user why a quantity field's text cannot be registered and
  // puts the focus back on it, its text selected.
  void RefuseQuantity(SpinEdit* field);
  // The four charts drawn from the table as it stands; a table they cannot
  // read leaves them empty, never half drawn.
  void ShowTableInCharts();
  // A rate field's text in its plain form, once the user leaves it.
  void NormaliseRateField(QLineEdit* field);
  // Writes an Excel workbook of a sheet for this year and one for each year
  // kept; throws FileError naming the file. SetUpExport puts it in the
  // grid's context menu.
  void ExportWorkbook(const QString& path);
  // Also takes the folder of the last save from the user's settings, where
  // StoreExportFolder puts it back when the window goes.
  void SetUpExport();
  void StoreExportFolder();
  // The year's report, printed through a preview (Ctrl+P) or written as a
  // PDF, from the grid's context menu. The report shows the table, the
  // charts and the rates as they stand.
  void SetUpReport();
  YearReport CurrentYearReport() const;
  // Undo and redo, and the way back to an earlier ledger, in the grid's
  // context menu and on the keys.
  void SetUpHistory();
  // Lists the dated backups of the ledger and makes the chosen one the
  // ledger, as one step of the history; the ledger it replaces is kept as
  // a backup first, and nothing happens when that fails.
  void RestoreEarlierLedger();
  // A step of the history put the table back or forward: the charts and the
  // entry fields follow it, and the notice says what happened.
  void ShowHistoryStep(const QString& notice);
  // Says, while the window is there to say it, that the save at the end
  // will keep the ledger file's own bytes as a copy, and why.
  void TellOfKeptCopy();
  void ResetLedger();
  // The years: the selector and the close, set up once; the years beside
  // the ledger found at start; the selector's list; a year shown (0 is the
  // ledger's own, any other read-only); the close itself; the same month
  // of the compared year in the quantity fields' tooltips.
  void SetUpYears();
  void StartYears();
  void FillYearBox();
  void ShowYear(int index);
  void BuildPastGrid();
  void CloseYear();
  void ShowComparedMonth();
  std::vector<ComparableYear> ComparableYears() const;
  static QString YearName(int year, int copy = 1);
  // The name of the year shown: the ledger's, or a kept one's.
  QString ShownYearName() const;
  void GoToChosenMonth();
  void LoadSelectedRow(int column, int row);
  void LoadEntryFields(int row);
  // Marks each quantity field whose value a registration would still have
  // to store, so that choosing another month never drops typed values
  // unseen.
  void MarkUnregisteredFields();
  static void PaintQuantityField(SpinEdit* field, bool unregistered);

  void BuildControls();
  void BuildUpperPanel();
  void BuildLowerPanel();
  void BuildSettingsPage(QWidget* page);
  void SetTabOrder();
  void TakeNumberFormat(NumberFormat format);

  LedgerSession m_session;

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
  QPushButton* m_resetButton = nullptr;
  BannerView* m_banner = nullptr;
  NoticeBar* m_notice = nullptr;
  LedgerHistory* m_history = nullptr;
  // Changes become steps of the history once start-up is over.
  bool m_recording = false;
  QWidget* m_comparisonSheet = nullptr;   // TabSheet6
  ComparisonPage* m_comparison = nullptr;
  QComboBox* m_yearBox = nullptr;
  QPushButton* m_currentYearButton = nullptr;
  QAction* m_closeYearAction = nullptr;
  // A past year is shown in a grid of its own over a copy of its table, so
  // that nothing shown read-only can reach the ledger or its file.
  StringGrid* m_pastGrid = nullptr;
  LedgerTable m_pastTable;
  // The selector's entries after the first, as positions in the session's
  // past years.
  std::vector<std::size_t> m_yearChoices;
  int m_shownYear = 0;
  int m_ledgerYear = 0;
  QGroupBox* m_carbonFactorGroup = nullptr;
  QGroupBox* m_priceGroup = nullptr;
  std::array<QLineEdit*, kRateCount> m_rateFields{};
  EditRateTexts m_rates{m_rateFields};
  NumberFormat m_numberFormat;
  bool m_filesSaved = false;
  // The save folder as the user's settings hold it.
  QString m_storedExportFolder;
};

}  // namespace nuvrel
