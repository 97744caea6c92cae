#include "ui/window/main_window.h"

#include <QMenuBar>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/cell_numbers.h"
#include "core/month_order.h"
#include "core/number_entry.h"
#include "core/number_text.h"
#include "core/registration.h"
#include "storage/file_error.h"
#include "storage/month_records_file.h"
#include "chart/chart_view.h"
#include "ui/window/failure_report.h"
#include "ui/ledger/bill_entry.h"
#include "ui/window/chart_menu.h"
#include "ui/pages/comparison_page.h"
#include "ui/ledger/entry_row.h"
#include "ui/window/guard.h"
#include "ui/ledger/ledger_charts.h"
#include "model/year_model.h"
#include "ui/texts/failure_detail.h"
#include "ui/pages/guide_page.h"
#include "ui/pages/rate_change.h"
#include "ui/pages/settings_page.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/notice_bar.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/splitter.h"
#include "ui/widgets/string_grid.h"
#include "ui/window/window_placement.h"
#include "ui/window/window_actions.h"
#include "ui/dialogs/household_dialog.h"
#include "ui/dialogs/year_target_dialog.h"
#include "ui/ledger/band_lines.h"
#include "ui/ledger/target_presenter.h"
#include "ui/window/year_paper.h"
#include "ui/ledger/year_view.h"

namespace nuvrel {

MainWindow::MainWindow(LedgerSession& session, const SessionStart& start, NumberFormat format, QWidget* parent)
    : QWidget(parent) {
  m_model = new YearModel(session, this);
  m_model->SetFormat(format);
  m_actions = new WindowActions(this);
  BuildControls();
  m_entry = new EntryRow(*m_model, {m_monthBox, m_quantityFields, m_registerButton, m_ledgerGrid}, this);
  TakeNumberFormat(format);
  // A saved chart's suggested name begins with the year it shows.
  const QString year = QStringLiteral("%1年").arg(QDate::currentDate().year());
  // Until the user saves somewhere, files go beside the ledger they come
  // from, not into the home folder.
  m_saver.SetStartFolder(
      QDir(QFile::decodeName(QByteArray::fromStdString(m_model->Session().Files().ledger.parent_path().string()))).absolutePath());
  m_chartMenu = new ChartMenu(m_saver, this);
  for (ChartView* chart : m_chartViews) {
    connect(chart, &ChartView::failed, this, [](std::exception_ptr failure) { ReportFailure(failure); });
    m_chartMenu->Attach(chart);
    m_chartMenu->SetNamePrefix(chart, year);
  }
  // Rows never move: the first drag of a row label hears why.
  connect(m_ledgerGrid, &StringGrid::rowDragAttempted, this, [this] {
    if (std::exchange(m_dragExplained, true)) return;
    m_notice->Show(QStringLiteral("行は月の順に並んでいます。行を動かすことはできません。"), 6000);
  });
  m_years = new YearView(*m_model, m_pages, m_lowerPanel, m_ledgerGrid, *m_actions,
                         [this](const LedgerTable& table) { FillCharts(table, m_series, m_numberFormat); });
  m_standing = new TargetPresenter(*m_model, *m_years, this);
  // The monthly CO2 chart draws the target line of the year it shows.
  connect(m_standing, &TargetPresenter::changed, this,
          [this] { ShowTargetLine(m_series.co2Target, m_standing->ShownYearMonths()); });
  m_band = new BandLines(*m_model, *m_standing, *m_banner, this);
  m_paper = std::make_unique<YearPaper>(*m_model, *m_years, *m_standing, m_chartViews, m_saver, this);
  m_menuBar = m_actions->CreateMenuBar(this, m_years->Menu());
  static_cast<QVBoxLayout*>(layout())->setMenuBar(m_menuBar);
  resize(width(), height() + MenuBarHeight());
  // Below its designed size the window would cut off the controls at its
  // right (the last quantity field, 登録) and squeeze the charts to a strip.
  setMinimumSize(size());
  m_actions->AddContextMenu(m_ledgerGrid, GridMenu::Ledger);
  ConnectCommands();
  connect(m_years, &YearView::notice, m_notice, &NoticeBar::Show);
  connect(m_years, &YearView::shownYearChanged, this, &MainWindow::FollowShownYear);
  connect(m_model, &YearModel::changed, this, &MainWindow::FollowChange);
  // A note about what came before goes once the year changes again.
  connect(m_model, &YearModel::changed, m_notice, &NoticeBar::Retire);
  connect(m_model, &YearModel::notice, this, [this](const QString& text) { m_notice->Show(text, 4000); });
  connect(m_model, &YearModel::historyChanged, this, &MainWindow::UpdateActions);
  connect(m_model, &YearModel::readFailed, this, [this](const QString& note, std::exception_ptr failure) {
    m_notice->Add(note, 10000);
    ReportFailure(failure);
  });
  // A target against households like ours follows the profile.
  connect(m_model, &YearModel::profileChanged, this, [this] { RunGuarded([this] { m_standing->Update(); }); });
  connect(m_model, &YearModel::saveFailed, this, [this](std::exception_ptr failure) {
    m_notice->Show(QStringLiteral("台帳を保存できませんでした。入力は消えていません。次の変更と終了のときに、もう一度保存します。"), 10000);
    ReportFailure(failure);
  });
  connect(m_monthBox, &QComboBox::currentIndexChanged, this, &MainWindow::ShowComparedMonth);
  connect(m_pages, &QTabWidget::currentChanged, this, [this] {
    if (m_pages->currentWidget() == m_comparisonSheet) Comparison();
    if (m_pages->currentWidget() == m_guideSheet) Guide();
    if (m_pages->currentWidget() == m_settingsSheet) Settings();
  });
  UpdateActions();

  RunGuarded([&] { Start(start); });
  // A bill the file holds in another decimal separator than this start's
  // is a failure like any other start-up step's, and the window still opens.
  RunGuarded([this] { ShowBilledMonths(); });
  m_model->StartRecording();
}

MainWindow::~MainWindow() = default;

void MainWindow::StartAdvice() { m_band->StartAdvice(); }

SettingsPage* MainWindow::Settings() {
  if (m_settings == nullptr) {
    m_settings = new SettingsPage(
        *m_model,
        [this](int number, const std::string& before, const std::string& after) -> std::optional<int> {
          RateChangeDialog dialog(RateCaption(number), QString::fromStdString(before),
                                  QString::fromStdString(after), m_model->Table(), m_model->Records(), this);
          if (dialog.exec() != QDialog::Accepted) return std::nullopt;
          return dialog.FirstMonth();
        },
        m_settingsSheet);
    m_settingsSheet->layout()->addWidget(m_settings);
    m_settings->ChainAfter(m_pages);
    m_settings->ResetButton()->setEnabled(!m_years->KeptYearShown());
    connect(m_settings, &SettingsPage::resetRequested, this, [this] { RunGuarded([this] { ResetLedger(); }); });
    connect(m_settings, &SettingsPage::householdRequested, this,
            [this] { RunGuarded([this] { AskHouseholdProfile(*m_model, this); }); });
    connect(m_settings, &SettingsPage::targetRequested, this,
            [this] { RunGuarded([this] { AskYearTarget(*m_model, this); }); });
    m_settings->show();
  }
  return m_settings;
}

const LedgerTable& MainWindow::Table() const { return m_model->Table(); }

const RateTexts& MainWindow::Rates() const { return m_model->Rates(); }

int MainWindow::LedgerYear() const { return m_years->LedgerYear(); }

void MainWindow::AskLedgerYear() {
  RunGuarded([this] { m_years->AskLedgerYear(); });
}

void MainWindow::Start(const SessionStart& start) {
  const LedgerSession& session = m_model->Session();
  if (start.located) m_banner->Navigate(BannerAddress(QString::fromStdString(session.BannerHost())));
  if (start.rates != nullptr) {
    m_model->TakeRates(*start.rates);
    SetGeometry(start.geometry);
  }
  if (!start.ledgerAttempted) return;
  m_model->ReadHouseholdFiles();
  m_ledgerGrid->SetColumnWidth(0, 34);
  m_ledgerGrid->SetColumnWidth(11, 64);
  m_ledgerGrid->SetColumnWidth(3, 72);
  TellOfKeptCopy();
  // Said under what TellOfKeptCopy may have said.
  if (const QString damaged = m_years->Start(); !damaged.isEmpty()) m_notice->Add(damaged, 10000);
  const bool outOfOrder = RowsOutOfOrder();
  if (outOfOrder) {
    m_notice->Add(QStringLiteral("%1 の行が月の順に並んでいません。編集メニューの「月の順に並べ直す」で並べ直せます。")
                      .arg(LedgerFileName()),
                  20000);
  }
  for (const LedgerSession::PastYear& past : m_model->Session().PastYears()) {
    if (!past.reordered) continue;
    m_notice->Add(QStringLiteral("%1 の行が月の順に並んでいないため、月の順に並べて読みました（ファイルはそのままです）。")
                      .arg(QFile::decodeName(QByteArray::fromStdString(past.where.file.filename().string()))),
                  20000);
  }
  UpdateActions();
  ShowComparedMonth();
  if (!start.ledgerRead) return;
  if (m_model->Records().AnyStoredFigures()) {
    // Said once: the household should know why those months' money does
    // not follow the settings.
    m_notice->Add(QStringLiteral("%1 に月ごとの係数と単価の記録がない月は、保存されている金額のままにしています。"
                                 "登録し直した月は、今の設定で計算します。")
                      .arg(QString::fromUtf8(kMonthRecordsFileName.data(),
                                             static_cast<qsizetype>(kMonthRecordsFileName.size()))),
                  20000);
  }
  m_entry->LoadMonth(MonthRow(1));
  if (outOfOrder) {
    // Computing would write the months and totals by position, which the
    // registration refuses: the ledger is shown as the file has it.
    ShowTableInCharts();
    return;
  }
  try {
    m_entry->Register();
  } catch (...) {
    // The table stays as the file gave it, and the charts show it as far
    // as they can read it; the registration's failure is the one reported.
    try {
      ShowTableInCharts();
    } catch (...) {
    }
    throw;
  }
  m_entry->OpenOnMonthToFill();
}

void MainWindow::FollowChange(LedgerChange /*change*/) {
  ShowBilledMonths();
  ShowComparedMonth();
  UpdateActions();
  // Reported here: a failure must not unwind through the signal that
  // brought the change.
  RunGuarded([this] {
    // One failure is reported: the standing goes with the charts when the
    // table cannot be read.
    std::exception_ptr charts;
    try {
      ShowTableInCharts();
    } catch (...) {
      charts = std::current_exception();
    }
    try {
      m_standing->Update();
    } catch (...) {
      if (!charts) throw;
    }
    if (charts) std::rethrow_exception(charts);
  });
}

void MainWindow::FollowShownYear() {
  const bool readOnly = m_years->KeptYearShown();
  const QString name = m_years->ShownYearName();
  setWindowTitle(QStringLiteral("Nuvrel - ") + name + (readOnly ? QStringLiteral("（閲覧のみ）") : QString()));
  for (ChartView* chart : m_chartViews) m_chartMenu->SetNamePrefix(chart, name);
  // Nothing can change a kept year: not the entry row, not the reset, not
  // a step of this year's history, not a close.
  m_entry->ShowKeptYear(readOnly ? &m_years->ShownTable() : nullptr);
  if (m_settings != nullptr) m_settings->ResetButton()->setEnabled(!readOnly);
  ShowComparedMonth();
  UpdateActions();
  RunGuarded([this] { m_standing->Update(); });
}

void MainWindow::UpdateActions() {
  m_actions->Update({m_years->KeptYearShown(), m_model->CanUndo(), m_model->CanRedo(), RowsOutOfOrder()});
  m_actions->SetStepTexts(m_model->UndoText(), m_model->RedoText());
}

void MainWindow::ShowTableInCharts() {
  // A kept year shown keeps the charts until this year is shown again.
  if (m_years->KeptYearShown()) return;
  try {
    FillCharts(m_model->Table(), m_series, m_numberFormat);
  } catch (...) {
    ResetCharts(m_series);
    throw;
  }
}

bool MainWindow::RowsOutOfOrder() const { return OrderOfRows(m_model->Table()) == RowOrder::OutOfOrder; }

void MainWindow::PutRowsInMonthOrder() { m_model->PutRowsInMonthOrder(); }

void MainWindow::ShowBilledMonths() {
  m_ledgerGrid->Model()->SetMoneyNotes(MoneyNotesOf(m_model->Records(), m_numberFormat));
}

void MainWindow::EnterBillsOfMonth() {
  const std::optional<int> month = m_entry->ChosenMonth();
  if (!month) return;
  // Months are computed by position, as a registration computes them.
  if (RowsOutOfOrder()) {
    m_notice->Show(QStringLiteral("台帳の行が月の順に並んでいないため、請求額を入力できません。"), 6000);
    return;
  }
  BillDialog dialog(*month, EstimatesOf(*m_model, *month),
                    BillsOf(m_model->Records(), *month, m_numberFormat), m_numberFormat,
                    QLocale::system().groupSeparator(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!ConfirmSharedQuantities(this, *month,
                               QuantitiesOverwritten(m_model->Table(), m_model->Records(), *month, dialog.Bills(),
                                                     m_numberFormat))) {
    activateWindow();
    return;
  }
  m_model->EnterBills(*month, dialog.Bills());
}

QString MainWindow::LedgerFileName() const {
  return QFile::decodeName(QByteArray::fromStdString(m_model->Session().Files().ledger.filename().string()));
}

void MainWindow::TellOfKeptCopy() {
  const LedgerSession& session = m_model->Session();
  const LedgerForm form = session.LedgerFileForm();
  if (form == LedgerForm::Own || !session.MayWriteLedger()) return;
  const QString file = LedgerFileName();
  const QString copy = QFile::decodeName(QByteArray::fromStdString(session.PlannedLedgerCopy().filename().string()));
  const QString why = form == LedgerForm::Utf8
                          ? QStringLiteral("%1 は別のプログラムで UTF-8 として保存されています。").arg(file)
                          : QStringLiteral("%1 にはこのプログラムが書かない形（余分な行や項目、引用符のない項目など）があります。")
                                .arg(file);
  m_notice->Show(why + QStringLiteral("最初の変更を保存するときにこのプログラムの形式（Shift-JIS）で保存し直すため、元のファイルを %1 として残します。")
                           .arg(copy),
                 20000);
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
  if (confirmed) m_model->Reset();
  m_entry->MarkUnregistered();
}

int MainWindow::MenuBarHeight() const { return m_menuBar != nullptr ? m_menuBar->sizeHint().height() : 0; }

WindowGeometry MainWindow::Geometry() const {
  // The stored size is the outer one; position is the frame's top-left.
  return {width() + kFrameWidth, height() - MenuBarHeight() + kFrameHeight, x(), y()};
}

void MainWindow::SetGeometry(const WindowGeometry& geometry) {
  const auto client = [](std::int32_t outer, int frame) {
    return static_cast<int>(std::max<std::int64_t>(0, std::int64_t{outer} - frame));  // no overflow at INT_MIN
  };
  // The window's own limits first (its least size, its greatest width).
  resize(client(geometry.width, kFrameWidth), client(geometry.height, kFrameHeight) + MenuBarHeight());
  // A position on no screen, such as one of a monitor since unplugged,
  // would open the window where no one can reach it; a size from another
  // scale factor or a larger monitor would open it past the screen's edge.
  const WindowGeometry placed =
      PlacedFrame({width() + kFrameWidth, height() + kFrameHeight, geometry.left, geometry.top}, ScreenAreas());
  const QSize fitted(std::max(0, placed.width - kFrameWidth), std::max(0, placed.height - kFrameHeight));
  // On a screen smaller than the window's least size, the window still fits.
  setMinimumSize(minimumSize().boundedTo(fitted));
  resize(fitted);
  move(placed.left, placed.top);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (event->spontaneous() && !m_entry->MayLeaveMonth()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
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
  m_model->SetFormat(format);
  const QString group = QLocale::system().groupSeparator();
  m_entry->SetNumberFormat(m_numberFormat, group);
  // The charts group digits as the locale does and use the ledger's
  // decimal separator.
  for (ChartView* chart : m_chartViews) chart->SetSeparators(ChartSeparatorsOf(QLocale::system(), m_numberFormat.decimalSeparator));
  if (m_comparison != nullptr) m_comparison->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
  if (m_guide != nullptr) m_guide->SetFormat(m_numberFormat, m_chartViews[0]->Separators());
}

}  // namespace nuvrel
