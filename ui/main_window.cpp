#include "ui/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <cstdint>

#include "core/cell_numbers.h"
#include "core/number_entry.h"
#include "core/number_text.h"
#include "core/registration.h"
#include "storage/file_error.h"
#include "chart/chart_view.h"
#include "ui/failure_report.h"
#include "ui/comparison_page.h"
#include "ui/guard.h"
#include "ui/ledger_charts.h"
#include "ui/ledger_history.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"
#include "ui/window_placement.h"

namespace nuvrel {

std::string EditRateTexts::Text(int number) const {
  return Normalised(m_edits.at(static_cast<std::size_t>(number - 1))->text());
}

std::string EditRateTexts::Normalised(const QString& text) const {
  return NormaliseNumberText(text.toStdString(), m_format, m_groupSeparator);
}

void EditRateTexts::SetSeparators(NumberFormat format, std::string groupSeparator) {
  m_format = format;
  m_groupSeparator = std::move(groupSeparator);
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
  // A saved chart's suggested name begins with the year it shows.
  const QString year = QStringLiteral("%1年").arg(QDate::currentDate().year());
  for (ChartView* chart : m_chartViews) {
    connect(chart, &ChartView::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    chart->SetExportNamePrefix(year);
  }
  for (SpinEdit* field : m_quantityFields) {
    connect(field, &SpinEdit::textChanged, this, &MainWindow::MarkUnregisteredFields);
  }
  connect(m_monthBox, &QComboBox::currentIndexChanged, this, &MainWindow::MarkUnregisteredFields);
  SetUpHistory();
  SetUpExport();
  SetUpReport();
  SetUpYears();
  connect(m_ledgerGrid, &StringGrid::rowMoved, this, [this](int from, int to) {
    LedgerTable before = m_session.Table();
    before.MoveRow(to, from);
    m_history->Record(QStringLiteral("行の移動"), before);
    RunGuarded([this] { ShowTableInCharts(); });
  });
  for (QLineEdit* field : m_rateFields) {
    connect(field, &QLineEdit::editingFinished, this, [this, field] { NormaliseRateField(field); });
  }
  m_ledgerGrid->SetSelectCellHandler(
      [this](int column, int row) { LoadSelectedRow(column, row); });
  RunGuarded([this] { Start(); });
  m_recording = true;
}

MainWindow::~MainWindow() { StoreExportFolder(); }

void MainWindow::Start() {
  m_session.LocateFiles();
  m_banner->Navigate(BannerAddress(QString::fromStdString(m_session.BannerHost())));
  SetGeometry(m_session.ReadSettings(m_rates));
  // A settings file that is there but cannot be read, or is too large, is
  // never replaced, and the user hears of it now, not at the end.
  if (!m_session.SettingsReadable()) {
    ReportFailure(std::make_exception_ptr(
        FileError(FileErrorKind::Open, "cannot read " + m_session.Files().settings.string(), m_session.Files().settings)));
  }

  m_session.FillTable();
  m_ledgerGrid->SetColumnWidth(0, 34);
  m_ledgerGrid->SetColumnWidth(11, 64);
  m_ledgerGrid->SetColumnWidth(3, 72);

  try {
    m_session.ReadLedger();
  } catch (...) {
    TellOfKeptCopy();  // a file read only in part is still replaced at the end
    StartYears();
    throw;
  }
  TellOfKeptCopy();
  StartYears();
  LoadEntryFields(MonthRow(1));
  try {
    RegisterMonth();
  } catch (...) {
    // The table stays as the file gave it, and the charts show it as far
    // as they can read it; the registration's failure is the one reported.
    try {
      ShowTableInCharts();
    } catch (...) {
    }
    throw;
  }
}

std::exception_ptr MainWindow::SaveFiles() {
  if (m_filesSaved) return nullptr;
  m_filesSaved = true;
  try {
    m_session.Save(m_rates, Geometry());
  } catch (...) {
    return std::current_exception();
  }
  return m_session.BackupFailure();
}

void MainWindow::RegisterMonth() {
  const int index = m_monthBox->currentIndex();
  const bool monthChosen = index >= 0 && index < 12;
  MonthQuantities quantities{};
  if (monthChosen) {
    for (std::size_t k = 0; k < m_quantityFields.size(); ++k) {
      const std::optional<std::int32_t> quantity = m_quantityFields[k]->Quantity();
      if (!quantity) {
        RefuseQuantity(m_quantityFields[k]);
        return;
      }
      quantities[k] = *quantity;
    }
  }
  // Every month is computed with the rates of today, so the monthly
  // columns and the resources' yearly rows always add up to the same year.
  const LedgerTable before = m_session.Table();
  LedgerTable year = before;
  if (monthChosen) nuvrel::RegisterMonth(year, m_rates, MonthRow(index + 1), quantities, m_numberFormat);
  RecalculateLedger(year, m_rates, m_numberFormat);
  m_session.Table().ReplaceCells(year);
  if (m_recording) {
    m_history->Record(monthChosen ? QStringLiteral("%1月の登録").arg(index + 1) : QStringLiteral("再計算"), before);
  }
  // The fields show what was stored: "１，２３４" becomes "1234".
  if (monthChosen) LoadEntryFields(MonthRow(index + 1));
  MarkUnregisteredFields();
  ShowTableInCharts();
}

void MainWindow::RefuseQuantity(SpinEdit* field) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("登録できません"),
                  QStringLiteral("「%1」の「%2」は登録できません。何も登録していません。")
                      .arg(field->accessibleName(), field->text()),
                  QMessageBox::NoButton, this);
  box.setInformativeText(
      QStringLiteral("数量は 0 から 999999999 までの整数で入力してください。"
                     "レシートの小数（ガソリンのリットルなど）は四捨五入してください。"));
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
  activateWindow();
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

void MainWindow::ShowTableInCharts() {
  if (m_comparison != nullptr) m_comparison->Invalidate();
  // A past year shown keeps the charts until this year is shown again.
  if (m_shownYear != 0) return;
  try {
    FillCharts(m_session.Table(), m_series, m_numberFormat);
  } catch (...) {
    ResetCharts(m_series);
    throw;
  }
}

void MainWindow::TellOfKeptCopy() {
  const LedgerForm form = m_session.LedgerFileForm();
  if (form == LedgerForm::Own || !m_session.MayWriteLedger()) return;
  const QString file = QFile::decodeName(QByteArray::fromStdString(m_session.Files().ledger.filename().string()));
  const QString copy = QFile::decodeName(QByteArray::fromStdString(m_session.PlannedLedgerCopy().filename().string()));
  const QString why = form == LedgerForm::Utf8
                          ? QStringLiteral("%1 は別のプログラムで UTF-8 として保存されています。").arg(file)
                          : QStringLiteral("%1 にはこのプログラムが書かない形（余分な行や項目、引用符のない項目など）があります。")
                                .arg(file);
  m_notice->Show(why + QStringLiteral("終了時にこのプログラムの形式（Shift-JIS）で保存し直すため、元のファイルを %1 として残します。")
                           .arg(copy),
                 20000);
}

void MainWindow::NormaliseRateField(QLineEdit* field) {
  const QString plain = QString::fromStdString(m_rates.Normalised(field->text()));
  if (plain != field->text()) field->setText(plain);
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
  const bool confirmed = ConfirmReset(this);
  // Without a window manager to hand it back, the window would stay
  // inactive after the question, and Ctrl+Z would reach nobody.
  activateWindow();
  if (confirmed) {
    const LedgerTable before = m_session.Table();
    m_session.Table().ResetValues();
    m_history->Record(QStringLiteral("データ初期化"), before);
    ShowTableInCharts();
  }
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

void MainWindow::LoadSelectedRow(int /*column*/, int row) {
  // Totals rows become current without loading anything.
  if (row >= kFirstMonthRow && row <= kLastMonthRow) {
    LoadEntryFields(row);
    m_monthBox->setCurrentIndex(row - 1);  // raises no change event
  }
}

void MainWindow::LoadEntryFields(int row) {
  for (int column = 1; column <= kResourceCount; ++column) {
    const std::int32_t value = CellInteger(m_session.Table(), column, row);
    m_quantityFields[static_cast<std::size_t>(column - 1)]->SetValue(value);
  }
}

void MainWindow::MarkUnregisteredFields() {
  const int index = m_monthBox->currentIndex();
  if (index < 0 || index >= 12) return;
  // A field is registered when it shows the quantity the month holds,
  // however written ("０４３０" holds 430); a text that is no quantity never is.
  const LedgerTable& table = m_session.Table();
  for (int column = 1; column <= kResourceCount; ++column) {
    SpinEdit* field = m_quantityFields[static_cast<std::size_t>(column - 1)];
    const std::string& stored = table.CellText(column, MonthRow(index + 1));
    const std::optional<std::int32_t> shown = field->Quantity();
    PaintQuantityField(field, !shown || FormatInteger(*shown) != stored);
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
  const QString group = QLocale::system().groupSeparator();
  for (SpinEdit* spin : m_quantityFields) {
    spin->SetDecimalSeparator(m_numberFormat.decimalSeparator);
    spin->SetGroupSeparator(group);
  }
  m_rates.SetSeparators(m_numberFormat, group.toStdString());
  // The charts group digits as the locale does and use the ledger's
  // decimal separator.
  for (ChartView* chart : m_chartViews) chart->SetSeparators(ChartSeparatorsOf(QLocale::system(), m_numberFormat.decimalSeparator));
  if (m_comparison != nullptr) m_comparison->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
}

}  // namespace nuvrel
