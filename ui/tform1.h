#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>

#include "core/ledger_table.h"
#include "core/rate_settings.h"
#include "storage/ledger_file.h"
#include "storage/settings_file.h"
#include "ui/ledger_charts.h"

class QLocale;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nuvrel {

class AnchoredPanel;
class BannerView;
class ChartView;
class MonthBox;
class SpinEdit;
class Splitter;
class StringGrid;

// The ledger's decimal separator for a locale: its decimal point when that
// is one plain ASCII character, "." otherwise.
char DecimalSeparatorOf(const QLocale& locale);

// Where the window keeps its two files. An empty settings path means the
// settings file beside the executable, found during start-up.
struct FormFiles {
  std::filesystem::path settings;
  std::filesystem::path ledger = kLedgerFileName;
};

// The nineteen rate texts served straight from the edit fields: the typed
// text is the rate, with no copy and no apply step.
class EditRateTexts final : public RateTexts {
 public:
  explicit EditRateTexts(const std::array<QLineEdit*, kRateCount>& edits) : m_edits(edits) {}
  std::string Text(int number) const override;
  void SetText(int number, std::string text) override;

 private:
  const std::array<QLineEdit*, kRateCount>& m_edits;
};

// The main window. Construction builds every control and then runs
// FormCreate; FormDestroy runs once when the program ends.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // The outer size the stored geometry means, beyond the client area.
  static constexpr int kFrameWidth = 8;
  static constexpr int kFrameHeight = 34;
  static constexpr int kMaximumWidth = 790;

  explicit TForm1(FormFiles files = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // Runs FormDestroy inside its guard, at most once.
  void Shutdown();

  // Event handlers and steps, under the names the program has always used.
  void FormCreate();
  void FormDestroy();
  void Button1Click();
  void Button2Click();
  void ComboBox1Change();
  void StringGrid1SelectCell(int column, int row, bool& canSelect);
  void Ini_R();
  void Ini_W();
  void saveg();
  void loadg();
  void AppException_a();

  // Loads a month row's quantities into the entry fields.
  void LoadEntryFields(int row);

  LedgerTable& Table() { return m_table; }
  WindowGeometry Geometry() const;
  void SetGeometry(const WindowGeometry& geometry);

  // Controls, named as the rest of the program refers to them.
  QFrame* Panel2 = nullptr;
  AnchoredPanel* Panel1 = nullptr;
  Splitter* Splitter1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  std::array<QWidget*, 5> TabSheets{};  // TabSheet1 to TabSheet5
  std::array<ChartView*, 4> Charts{};   // Chart1 to Chart4
  ChartSeries* Series1 = nullptr;       // Chart1: C per month
  ChartSeries* Series2 = nullptr;       // Chart1: CO2 per month
  ChartSeries* Series3 = nullptr;       // Chart2: CO2 per resource
  ChartSeries* BarSeries1 = nullptr;    // Chart3: money per month
  ChartSeries* PieSeries1 = nullptr;    // Chart4: money per resource
  StringGrid* StringGrid1 = nullptr;
  MonthBox* ComboBox1 = nullptr;
  std::array<SpinEdit*, kResourceCount> SpinEdits{};  // SpinEdit1 to SpinEdit8
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  BannerView* WebBrowser1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  std::array<QLineEdit*, kRateCount> Edits{};  // Edit1 to Edit19

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildControls();
  void BuildPanel1();
  void BuildPanel2();
  void BuildSettingsPage(QWidget* page);
  void SetTabOrder();
  void TakeDecimalSeparator();
  bool MayWriteLedger() const;
  LedgerSeries AllSeries() const { return {Series1, Series2, Series3, BarSeries1, PieSeries1}; }

  FormFiles m_files;
  LedgerTable m_table;
  EditRateTexts m_rates{Edits};
  std::unique_ptr<LedgerLines> m_ledgerLines;
  // How far start-up got: a file that was never read is never overwritten.
  bool m_settingsRead = false;
  bool m_ledgerFilled = false;
  LedgerReadResult m_ledgerRead = LedgerReadResult::NotAttempted;
  bool m_destroyed = false;
};

}  // namespace nuvrel
