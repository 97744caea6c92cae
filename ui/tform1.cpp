#include "ui/tform1.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <cstdint>
#include <exception>

#include "core/number_text.h"
#include "core/registration.h"
#include "ui/application.h"
#include "ui/banner_view.h"
#include "ui/chart/chart_view.h"
#include "ui/failure_message.h"
#include "ui/guard.h"
#include "ui/ledger_charts.h"
#include "ui/month_box.h"
#include "ui/spin_edit.h"
#include "ui/splitter.h"
#include "ui/string_grid.h"
#include "ui/window_placement.h"

namespace nuvrel {

std::string EditRateTexts::Text(int number) const {
  return m_edits.at(static_cast<std::size_t>(number - 1))->text().toStdString();
}

void EditRateTexts::SetText(int number, std::string text) {
  m_edits.at(static_cast<std::size_t>(number - 1))->setText(QString::fromStdString(text));
}

TForm1::TForm1(FormFiles files, QWidget* parent) : QWidget(parent), m_files(std::move(files)) {
  BuildControls();
  TakeDecimalSeparator();
  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
  connect(ComboBox1, &QComboBox::activated, this, [this] { RunGuarded([this] { ComboBox1Change(); }); });
  for (ChartView* chart : Charts) {
    connect(chart, &ChartView::failed, this, [] { Application::instance()->ReportFailure(); });
  }
  StringGrid1->SetSelectCellHandler(
      [this](int column, int row, bool& canSelect) { StringGrid1SelectCell(column, row, canSelect); });
  RunGuarded([this] { FormCreate(); });
}

TForm1::~TForm1() {
  // The failure handler refers to this window.
  Application::instance()->SetFailureHandler({});
}

void TForm1::FormCreate() {
  Application::instance()->SetFailureHandler([this] { AppException_a(); });
  if (m_files.settings.empty()) m_files.settings = SettingsFilePath();
  WebBrowser1->Navigate(
      BannerAddress(QString::fromStdString(ReadBannerHost(m_files.settings))));
  Ini_R();
  m_ledgerLines = std::make_unique<LedgerLines>();

  m_table.FillInitial();
  StringGrid1->SetColumnWidth(0, 34);
  StringGrid1->SetColumnWidth(11, 64);
  StringGrid1->SetColumnWidth(3, 72);
  m_ledgerFilled = true;

  loadg();
  LoadEntryFields(MonthRow(1));
  Button1Click();
}

void TForm1::Shutdown() {
  if (m_destroyed) return;
  m_destroyed = true;
  hide();
  RunGuarded([this] { FormDestroy(); });
}

void TForm1::FormDestroy() {
  // Both files are attempted even when the first fails, so a settings file
  // that cannot be written never costs the year's entries; the first
  // failure is then reported once.
  std::exception_ptr failure;
  if (m_settingsRead) {
    try {
      Ini_W();
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (MayWriteLedger()) {
    try {
      saveg();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  // Signals that came while the files were saved asked for the end already
  // under way; left pending, they would close the failure message unseen.
  Application::instance()->DiscardEndRequests();
  if (failure) std::rethrow_exception(failure);
}

bool TForm1::MayWriteLedger() const {
  // A ledger file that exists but could not be read is left as it is, and
  // so is any file when start-up never filled the table.
  return m_ledgerLines && m_ledgerFilled &&
         (m_ledgerRead == LedgerReadResult::NoFile || m_ledgerRead == LedgerReadResult::Read);
}

void TForm1::Button1Click() {
  // The charts are emptied before anything can fail, so a failed
  // registration never leaves them showing a mix of old and new figures.
  ResetCharts(AllSeries());
  const int index = ComboBox1->currentIndex();
  if (index >= 0 && index < 12) {
    MonthQuantities quantities{};
    for (std::size_t k = 0; k < SpinEdits.size(); ++k) quantities[k] = SpinEdits[k]->Value();
    RegisterMonth(m_table, m_rates, MonthRow(index + 1), quantities);
  }
  RecalculateTotals(m_table, m_rates);
  FillCharts(m_table, AllSeries());
}

void TForm1::Button2Click() { m_table.ResetValues(); }

void TForm1::ComboBox1Change() {
  const int index = ComboBox1->currentIndex();
  if (index >= 0 && index < 12 && StringGrid1->CurrentRow() != MonthRow(index + 1)) {
    // The grid asks StringGrid1SelectCell first; when that fails the row
    // stays and so does everything after this point.
    StringGrid1->SelectCell(StringGrid1->CurrentColumn(), MonthRow(index + 1));
    StringGrid1->ScrollToCurrentRow();
  }
  LoadEntryFields(StringGrid1->CurrentRow());
}

void TForm1::StringGrid1SelectCell(int /*column*/, int row, bool& /*canSelect*/) {
  // Totals rows become current without loading anything.
  if (row >= kFirstMonthRow && row <= kLastMonthRow) {
    LoadEntryFields(row);
    ComboBox1->setCurrentIndex(row - 1);  // raises no change event
  }
}

void TForm1::Ini_R() {
  SettingsReadResult result = SettingsReadResult::Read;
  SetGeometry(nuvrel::Ini_R(m_files.settings, m_rates, &result));
  // A settings file that is there but cannot be read, or is too large, is
  // never replaced, and the user hears of it now, not at the end.
  m_settingsRead = result == SettingsReadResult::Read;
  if (!m_settingsRead) Application::instance()->ReportFailure();
}

void TForm1::Ini_W() { nuvrel::Ini_W(m_files.settings, m_rates, Geometry()); }

void TForm1::saveg() { nuvrel::saveg(m_table, *m_ledgerLines, m_files.ledger); }

void TForm1::loadg() { nuvrel::loadg(m_table, *m_ledgerLines, m_files.ledger, &m_ledgerRead); }

void TForm1::AppException_a() { ShowFailureMessage(); }

void TForm1::LoadEntryFields(int row) {
  for (int column = 1; column <= kResourceCount; ++column) {
    const std::int32_t value = ParseInteger(m_table.CellText(column, row));
    SpinEdits[static_cast<std::size_t>(column - 1)]->SetValue(value);
  }
}

WindowGeometry TForm1::Geometry() const {
  // The stored size is the outer one; position is the frame's top-left.
  return {width() + kFrameWidth, height() + kFrameHeight, x(), y()};
}

void TForm1::SetGeometry(const WindowGeometry& geometry) {
  const auto client = [](std::int32_t outer, int frame) {
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{outer} - frame));  // no overflow at INT_MIN
  };
  resize(client(geometry.width, kFrameWidth), client(geometry.height, kFrameHeight));
  // A position on no screen, such as one of a monitor since unplugged,
  // would open the window where no one can reach it.
  const WindowGeometry frame{width() + kFrameWidth, height() + kFrameHeight, geometry.left, geometry.top};
  move(ReachablePosition(frame, ScreenAreas()));
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) TakeDecimalSeparator();
  QWidget::changeEvent(event);
}

char DecimalSeparatorOf(const QLocale& locale) {
  // The ledger's texts hold the separator as one byte.
  const QString point = locale.decimalPoint();
  const bool usable = point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7f &&
                      !point.at(0).isDigit();
  return usable ? static_cast<char>(point.at(0).unicode()) : '.';
}

void TForm1::TakeDecimalSeparator() {
  SetDecimalSeparator(DecimalSeparatorOf(QLocale::system()));
  // The charts group digits as the locale does and use the ledger's
  // decimal separator.
  for (ChartView* chart : Charts) chart->SetSeparators(ChartSeparatorsOf(QLocale::system(), DecimalSeparator()));
}

}  // namespace nuvrel
