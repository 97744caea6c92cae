#include "ui/main_window.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdint>

#include "core/number_text.h"
#include "core/registration.h"
#include "storage/file_error.h"
#include "ui/chart/chart_view.h"
#include "ui/failure_report.h"
#include "ui/guard.h"
#include "ui/ledger_charts.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"
#include "ui/window_placement.h"

namespace nuvrel {

std::string EditRateTexts::Text(int number) const {
  return m_edits.at(static_cast<std::size_t>(number - 1))->text().toStdString();
}

void EditRateTexts::SetText(int number, std::string text) {
  m_edits.at(static_cast<std::size_t>(number - 1))->setText(QString::fromStdString(text));
}

MainWindow::MainWindow(SessionFiles files, NumberFormat format, QWidget* parent)
    : QWidget(parent), m_session(std::move(files)) {
  BuildControls();
  TakeNumberFormat(format);
  connect(m_registerButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { RegisterMonth(); }); });
  connect(m_resetButton, &QPushButton::clicked, this, [this] { RunGuarded([this] { ResetLedger(); }); });
  connect(m_monthBox, &QComboBox::activated, this, [this] { RunGuarded([this] { GoToChosenMonth(); }); });
  for (ChartView* chart : m_chartViews) {
    connect(chart, &ChartView::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
  }
  for (SpinEdit* field : m_quantityFields) {
    connect(field, &SpinEdit::textChanged, this, &MainWindow::MarkUnregisteredFields);
  }
  connect(m_monthBox, &QComboBox::currentIndexChanged, this, &MainWindow::MarkUnregisteredFields);
  m_ledgerGrid->SetSelectCellHandler(
      [this](int column, int row, bool& canSelect) { LoadSelectedRow(column, row, canSelect); });
  RunGuarded([this] { Start(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::Start() {
  m_session.LocateFiles();
  m_banner->Navigate(BannerAddress(QString::fromStdString(m_session.BannerHost())));
  SetGeometry(m_session.ReadSettings(m_rates));
  // A settings file that is there but cannot be read, or is too large, is
  // never replaced, and the user hears of it now, not at the end.
  if (!m_session.SettingsReadable()) {
    ReportFailure(std::make_exception_ptr(
        FileError(FileErrorKind::Open, "cannot read " + m_session.Files().settings.string())));
  }

  m_session.FillTable();
  m_ledgerGrid->SetColumnWidth(0, 34);
  m_ledgerGrid->SetColumnWidth(11, 64);
  m_ledgerGrid->SetColumnWidth(3, 72);

  m_session.ReadLedger();
  LoadEntryFields(MonthRow(1));
  RegisterMonth();
}

std::exception_ptr MainWindow::SaveFiles() {
  if (m_filesSaved) return nullptr;
  m_filesSaved = true;
  try {
    m_session.Save(m_rates, Geometry());
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

void MainWindow::RegisterMonth() {
  // The charts are emptied before anything can fail, so a failed
  // registration never leaves them showing a mix of old and new figures.
  ResetCharts(m_series);
  LedgerTable& table = m_session.Table();
  const int index = m_monthBox->currentIndex();
  if (index >= 0 && index < 12) {
    MonthQuantities quantities{};
    for (std::size_t k = 0; k < m_quantityFields.size(); ++k) quantities[k] = m_quantityFields[k]->Value();
    nuvrel::RegisterMonth(table, m_rates, MonthRow(index + 1), quantities, m_numberFormat);
  }
  RecalculateTotals(table, m_rates, m_numberFormat);
  MarkUnregisteredFields();
  FillCharts(table, m_series, m_numberFormat);
}

namespace {

// A whole year is gone with one click: the reset asks first, and only a
// deliberate "はい" goes on (Enter and Escape keep the year).
bool ConfirmReset(QWidget* parent) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("データ初期化"),
                  QStringLiteral("すべての月の数量と結果を 0 にします。よろしいですか？"), QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton(QStringLiteral("はい"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("いいえ"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace

void MainWindow::ResetLedger() {
  if (ConfirmReset(this)) m_session.Table().ResetValues();
  MarkUnregisteredFields();
}

void MainWindow::GoToChosenMonth() {
  const int index = m_monthBox->currentIndex();
  if (index >= 0 && index < 12 && m_ledgerGrid->CurrentRow() != MonthRow(index + 1)) {
    // The grid asks LoadSelectedRow first; when that fails the row stays
    // and so does everything after this point.
    m_ledgerGrid->SelectCell(m_ledgerGrid->CurrentColumn(), MonthRow(index + 1));
    m_ledgerGrid->ScrollToCurrentRow();
  }
  LoadEntryFields(m_ledgerGrid->CurrentRow());
}

void MainWindow::LoadSelectedRow(int /*column*/, int row, bool& /*canSelect*/) {
  // Totals rows become current without loading anything.
  if (row >= kFirstMonthRow && row <= kLastMonthRow) {
    LoadEntryFields(row);
    m_monthBox->setCurrentIndex(row - 1);  // raises no change event
  }
}

void MainWindow::LoadEntryFields(int row) {
  for (int column = 1; column <= kResourceCount; ++column) {
    const std::int32_t value = ParseInteger(m_session.Table().CellText(column, row));
    m_quantityFields[static_cast<std::size_t>(column - 1)]->SetValue(value);
  }
}

void MainWindow::MarkUnregisteredFields() {
  const int index = m_monthBox->currentIndex();
  if (index < 0 || index >= 12) return;
  // A field is registered when it shows what the month holds, or the same
  // whole number written otherwise; a text that is no number never is, even
  // though a registration would store it as 0.
  const LedgerTable& table = m_session.Table();
  for (int column = 1; column <= kResourceCount; ++column) {
    SpinEdit* field = m_quantityFields[static_cast<std::size_t>(column - 1)];
    const std::string& stored = table.CellText(column, MonthRow(index + 1));
    const std::string shown = field->text().toStdString();
    bool unregistered = shown != stored;
    if (unregistered) {
      try {
        unregistered = FormatInteger(ParseInteger(shown)) != stored;
      } catch (const ConversionError&) {
      }
    }
    PaintQuantityField(field, unregistered);
  }
}

WindowGeometry MainWindow::Geometry() const {
  // The stored size is the outer one; position is the frame's top-left.
  return {width() + kFrameWidth, height() + kFrameHeight, x(), y()};
}

void MainWindow::SetGeometry(const WindowGeometry& geometry) {
  const auto client = [](std::int32_t outer, int frame) {
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{outer} - frame));  // no overflow at INT_MIN
  };
  resize(client(geometry.width, kFrameWidth), client(geometry.height, kFrameHeight));
  // A position on no screen, such as one of a monitor since unplugged,
  // would open the window where no one can reach it.
  const WindowGeometry frame{width() + kFrameWidth, height() + kFrameHeight, geometry.left, geometry.top};
  move(ReachablePosition(frame, ScreenAreas()));
}

void MainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) TakeNumberFormat(NumberFormatOf(QLocale::system()));
  QWidget::changeEvent(event);
}

char DecimalSeparatorOf(const QLocale& locale) {
  // The ledger's texts hold the separator as one byte.
  const QString point = locale.decimalPoint();
  const bool usable = point.size() == 1 && point.at(0).unicode() > 0x20 && point.at(0).unicode() < 0x7f &&
                      !point.at(0).isDigit();
  return usable ? static_cast<char>(point.at(0).unicode()) : '.';
}

NumberFormat NumberFormatOf(const QLocale& locale) { return NumberFormat{DecimalSeparatorOf(locale)}; }

void MainWindow::TakeNumberFormat(NumberFormat format) {
  m_numberFormat = format;
  for (SpinEdit* spin : m_quantityFields) spin->SetDecimalSeparator(m_numberFormat.decimalSeparator);
  // The charts group digits as the locale does and use the ledger's
  // decimal separator.
  for (ChartView* chart : m_chartViews) chart->SetSeparators(ChartSeparatorsOf(QLocale::system(), m_numberFormat.decimalSeparator));
}

}  // namespace nuvrel
