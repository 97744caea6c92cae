// Start-up and shut-down of the real window over real files.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

#include <csignal>
#include <functional>
#include <unistd.h>

#include "app/application.h"
#include "app/run_loop.h"
#include "app/startup.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "tests/support/environment.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"
#include "storage/month_records_file.h"
#include "chart/chart_view.h"
#include "ui/dialogs/failure_message.h"
#include "ui/widgets/banner_view.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

using Lines = std::vector<std::string>;

class StartUp : public WindowTest {};

TEST_F(StartUp, FirstStartWithoutFiles) {
  MainWindow& form = Start();
  EXPECT_EQ(m_messages, 0);
  for (int number = 1; number <= kRateCount; ++number) {
    EXPECT_EQ(RateFields()[static_cast<std::size_t>(number - 1)]->text().toStdString(),
              kRateInfo[static_cast<std::size_t>(number - 1)].defaultText);
  }
  EXPECT_EQ(form.Geometry(), (WindowGeometry{790, 670, 200, 200}));
  EXPECT_EQ(Months()->currentText(), "1");
  EXPECT_EQ(Grid()->currentIndex().row(), 0);  // table row 1
  EXPECT_EQ(Field("SpinEdit1"), "0");
  EXPECT_EQ(Cell(0, 1), "１月");
  EXPECT_EQ(Cell(1, 0), "電力(kwh)");
  EXPECT_EQ(Cell(9, 14), "0");
  EXPECT_EQ(Cell(11, 16), "0");
  EXPECT_EQ(Pages()->currentIndex(), 0);
  EXPECT_EQ(Grid()->ColumnWidth(0), 34);
  EXPECT_EQ(Grid()->ColumnWidth(3), 72);
  EXPECT_EQ(Grid()->ColumnWidth(11), 64);
  EXPECT_EQ(Grid()->ColumnWidth(1), 66);

  Stop();
  EXPECT_EQ(ReadLedger(), FreshLedgerLines());
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("E=0.12\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("L_k=1800\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Width=790\r\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Top=200\r\n"), std::string::npos) << settings;
}

// Every month whose rates are recorded is computed with them, so stale
// results from the file never survive a start.
TEST_F(StartUp, StaleResultsAndTotalsAreRecomputedFromTheLoadedMonths) {
  Lines lines = FreshLedgerLines();
  lines[1] = test::QuotedLine({"１月", "300", "20", "30", "0", "40", "0", "18", "4", "1", "2", "3"});
  lines[2] = test::QuotedLine({"２月", "100", "0", "0", "0", "0", "0", "0", "0", "12", "44.4", "1700"});
  lines[13] = test::QuotedLine({"計", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"});
  WriteLedger(lines);
  RecordEveryMonthAtTodaysRates();
  Start();
  EXPECT_EQ(m_messages, 0);
  // January is registered from its own figures, then the month to fill is
  // shown.
  EXPECT_EQ(Months()->currentText(), "3");
  EXPECT_EQ(Field("SpinEdit1"), "0");
  EXPECT_EQ(Cell(1, 1), "300");
  EXPECT_EQ(Cell(8, 1), "4");
  EXPECT_EQ(Cell(9, 1), "101.22");  // January registered again
  EXPECT_EQ(Cell(11, 1), "20300");
  EXPECT_EQ(Cell(9, 2), "12");
  EXPECT_EQ(Cell(11, 2), "2480");  // 100 x 17 + 780, not the stored 1700
  EXPECT_EQ(Cell(1, 13), "400");
  EXPECT_EQ(Cell(9, 14), "113.22");
  EXPECT_EQ(Cell(11, 16), "22780");
  EXPECT_EQ(Cell(11, 13), "9");  // never computed: as the file had it
}

// Without its month records the same ledger keeps the money it holds: its
// months were computed with rates no one kept, and today's would reprice
// them. The grid marks them and the start says so once; nothing is written.
TEST_F(StartUp, MonthsWithoutRecordedRatesKeepTheirStoredFigures) {
  Lines lines = FreshLedgerLines();
  lines[1] = test::QuotedLine({"１月", "300", "20", "30", "0", "40", "0", "18", "4", "101.22", "374.514", "20300"});
  lines[2] = test::QuotedLine({"２月", "100", "0", "0", "0", "0", "0", "0", "0", "12", "44.4", "1700"});
  WriteLedger(lines);
  const std::string written = test::ReadBytes(LedgerPath());
  Start();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(11, 1), "20300");
  EXPECT_EQ(Cell(11, 2), "1700") << "not 100 x 17 + 780";
  EXPECT_TRUE(NoticeText().contains(QStringLiteral("保存されている金額のまま"))) << NoticeText().toStdString();
  const QAbstractItemModel* model = Grid()->Model();
  EXPECT_EQ(model->data(model->index(1, 10), Qt::ToolTipRole).toString(),
            QStringLiteral("係数と単価の記録がないため、保存されている金額のままです"));
  Stop();
  EXPECT_EQ(test::ReadBytes(LedgerPath()), written) << "a start that changes nothing writes nothing";
  EXPECT_FALSE(std::filesystem::exists(MonthRecordsPath(LedgerPath())));
}

TEST_F(StartUp, QuantitiesOfJanuaryAreLimitedAndRewritten) {
  Lines lines = FreshLedgerLines();
  lines[1] = test::QuotedLine({"１月", "007", "+5", "-5", "1000000000", "$10", "0", "0", "0", "0", "0", "0"});
  WriteLedger(lines);
  RecordEveryMonthAtTodaysRates();
  Start();
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(1, 1), "7");
  EXPECT_EQ(Cell(2, 1), "5");
  EXPECT_EQ(Cell(3, 1), "0");
  EXPECT_EQ(Cell(4, 1), "999999999");
  EXPECT_EQ(Cell(5, 1), "16");
}

// Each way start-up can fail, and the state the window then opens in.
TEST_F(StartUp, SixteenLineLedgerStopsBeforeTheEntryFields) {
  Lines lines = FreshLedgerLines();
  lines[1] = test::QuotedLine({"January", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"});
  lines[13] = test::QuotedLine({"計", "77", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  lines[16] = test::QuotedLine({"Amount", "55", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  WriteLedger(Lines(lines.begin(), lines.begin() + 16));
  const std::string written = test::ReadBytes(LedgerPath());
  Start();
  EXPECT_EQ(m_messages, 1);
  EXPECT_TRUE(m_details.back().endsWith(QStringLiteral("このファイルには書き込まず、そのまま残します。")))
      << m_details.back().toStdString();
  EXPECT_EQ(Cell(0, 1), "January");
  EXPECT_EQ(Cell(1, 13), "77");  // nothing recomputed
  EXPECT_EQ(Cell(0, 16), "金額");
  EXPECT_EQ(Cell(1, 16), "0");
  EXPECT_EQ(Field("SpinEdit1"), "0");

  Stop();
  EXPECT_EQ(test::ReadBytes(LedgerPath()), written);  // not read whole, so left as it was
}

TEST_F(StartUp, EmptyLedgerFileLeavesTheInitialFill) {
  WriteLedger({});
  Start();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(Cell(0, 1), "１月");
  EXPECT_EQ(Cell(5, 5), "0");
  EXPECT_EQ(Field("SpinEdit1"), "0");
}

// A quantity of January that is no number, an empty field and a cell the
// line does not reach alike: the loading stops at that field, nothing is
// registered, and the message names the cell.
TEST_F(StartUp, BadQuantityOfJanuaryStopsAtThatField) {
  const struct {
    const char* what;
    std::string line;
    const char* detail;
  } cases[] = {
      {"no number", R"("１月","5","6","x","8","9","10","11","12","1","2","3")",
       "co2.csv の 2 行目、4 番目の項目「x」を数値として読めません。"},
      {"an empty field", R"("１月","5","6","","8","9","10","11","12","1","2","3")",
       "co2.csv の 2 行目、4 番目の項目（空欄）を数値として読めません。"},
      {"a short line", R"("１月","5","6")", "co2.csv の 2 行目、4 番目の項目（空欄）を数値として読めません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lines lines = FreshLedgerLines();
    lines[1] = c.line;
    lines[13] = test::QuotedLine({"計", "77", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    WriteLedger(lines);
    m_messages = 0;
    m_details.clear();
    Start();
    EXPECT_EQ(m_messages, 1);
    ASSERT_EQ(m_details.size(), 1U);
    EXPECT_EQ(m_details[0], QString::fromUtf8(c.detail));
    EXPECT_EQ(Field("SpinEdit1"), "5");
    EXPECT_EQ(Field("SpinEdit2"), "6");
    EXPECT_EQ(Field("SpinEdit3"), "0");
    EXPECT_EQ(Field("SpinEdit4"), "0");
    EXPECT_EQ(Cell(1, 13), "77");  // no registration
    Stop();
    m_form.reset();
  }
}

TEST_F(StartUp, BadRateStopsTheRegistrationAndIsMendedOnTheSettingsTab) {
  WriteSettings("[Setup]\r\nE=abc\r\n");
  Lines lines = FreshLedgerLines();
  lines[1] = test::QuotedLine({"１月", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"});
  WriteLedger(lines);
  Start();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(RateFields()[0]->text(), "abc");
  EXPECT_EQ(Cell(1, 1), "5");  // the quantities were written back
  EXPECT_EQ(Cell(9, 1), "1");  // the carbon was not

  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  EXPECT_EQ(m_messages, 2);
  // Mended on the settings tab, the rate is in force and saved at once.
  SetRate(1, QStringLiteral("0.12"));
  EXPECT_EQ(m_messages, 2);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  EXPECT_EQ(m_messages, 2);
  EXPECT_EQ(Cell(9, 1), "55.39");
  EXPECT_NE(ReadSettings().find("E=0.12\r\n"), std::string::npos);
}

TEST_F(StartUp, ABadRateNotMendedIsStoredAsItIs) {
  WriteSettings("[Setup]\r\nE=abc\r\n");
  Start();
  EXPECT_EQ(m_messages, 1) << "named at the start";
  Stop();
  EXPECT_NE(ReadSettings().find("E=abc\r\n"), std::string::npos);
}

TEST_F(StartUp, RegisterButtonWritesTheMonthOfTheMonthBox) {
  Start();
  Months()->setCurrentIndex(2);
  const char* typed[] = {"300", "20", "30", "0", "40", "0", "18", "4"};
  for (std::size_t k = 0; k < QuantityFields().size(); ++k) {
    QuantityFields()[k]->selectAll();
    QTest::keyClicks(QuantityFields()[k], QString::fromLatin1(typed[k]));
  }
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  EXPECT_EQ(m_messages, 0);
  EXPECT_EQ(Cell(1, 3), "300");
  EXPECT_EQ(Cell(8, 3), "4");
  EXPECT_EQ(Cell(9, 3), "101.22");
  EXPECT_EQ(Cell(1, 1), "0");  // January untouched
  EXPECT_EQ(Cell(1, 13), "300");
  EXPECT_EQ(Months()->currentIndex(), 2);
}

TEST_F(StartUp, StoredGeometryIsAppliedWithinTheWidthLimit) {
  WriteSettings("[Form]\r\nWidth=1000\r\nHeight=$2BC\r\nLeft=-50\r\nTop=abc\r\n");
  MainWindow& form = Start();
  EXPECT_EQ(form.Geometry(), (WindowGeometry{790, 700, -50, 200}));
}

TEST(DecimalSeparatorOf, TakesTheLocalesPointWhenItIsOneAsciiCharacter) {
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::Japanese, QLocale::Japan)), '.');
  EXPECT_EQ(DecimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), '.');  // not ASCII
}

TEST_F(StartUp, LocaleChangeTakesTheSeparatorAgain) {
  MainWindow& form = Start();
  // Fields and charts that lost the separator get it back from the change.
  for (SpinEdit* spin : QuantityFields()) spin->SetDecimalSeparator('#');
  for (int number = 1; number <= 4; ++number) Chart(number)->SetSeparators({QStringLiteral("#"), QStringLiteral("#")});
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.Format().decimalSeparator, DecimalSeparatorOf(QLocale::system()));
  for (const SpinEdit* spin : QuantityFields()) EXPECT_EQ(spin->DecimalSeparator(), form.Format().decimalSeparator);
  for (int number = 1; number <= 4; ++number) {
    const ChartView* chart = Chart(number);
    EXPECT_EQ(chart->Separators().decimal, QString(QLatin1Char(form.Format().decimalSeparator)));
    EXPECT_EQ(chart->Separators().group, QLocale::system().groupSeparator());
  }
}

TEST_F(StartUp, BannerHostComesFromTheSettingsAndIsNeverWritten) {
  WriteSettings("[Banner]\r\nHost=banner.example\r\n");
  Start();
  EXPECT_EQ(BannerArea()->Address().toString(), "https://banner.example/ban/index.html");
  EXPECT_FALSE(BannerArea()->EngineStarted());  // not before the first paint
  Stop();
  const std::string settings = ReadSettings();
  EXPECT_NE(settings.find("Host=banner.example"), std::string::npos);
  EXPECT_EQ(settings.find("Host=", settings.find("Host=") + 1), std::string::npos);
}

TEST_F(StartUp, BannerDefaultsToAHostThatNeverResolves) {
  Start();
  EXPECT_EQ(BannerArea()->Address().host(), "nuvrel.invalid");
}

TEST(BannerView, AsRootTheEngineNeedsItsOwnSandboxSwitch) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root is refused by the engine";
  const struct {
    const char* disableSandbox;
    const char* chromiumFlags;
    bool allowed;
  } cases[] = {{nullptr, nullptr, false}, {nullptr, "--no-sandbox", true}, {"1", nullptr, true}};
  for (const auto& c : cases) {
    test::ScopedEnvironment disable("QTWEBENGINE_DISABLE_SANDBOX", c.disableSandbox);
    test::ScopedEnvironment flags("QTWEBENGINE_CHROMIUM_FLAGS", c.chromiumFlags);
    EXPECT_EQ(BannerView::EngineAllowed(), c.allowed) << (c.disableSandbox ? "switch" : "") << (c.chromiumFlags ? "flag" : "");
  }
}

TEST_F(StartUp, DataHomeOptionStartsInTheUsersDataFolder) {
  char program[] = "nuvrel";
  char option[] = "--data-home";
  char* argv[] = {program, option, nullptr};
  {
    test::ScopedEnvironment data("XDG_DATA_HOME", (m_dir / "data").c_str());
    EnterStartFolder(2, argv);
  }
  EXPECT_EQ(std::filesystem::current_path(), m_dir / "data" / "nuvrel");

  std::filesystem::current_path(m_dir);
  char* plain[] = {program, nullptr};
  EnterStartFolder(1, plain);
  EXPECT_EQ(std::filesystem::current_path(), m_dir) << "without the option the folder stays";
}

class ShutDown : public WindowTest {};

TEST_F(ShutDown, UnwritableSettingsStillSaveTheLedger) {
  // A regular file where the settings folder should be: no write can work.
  WriteSettings("");
  SessionFiles files{SettingsPath() / "nuvl.ini", "co2.csv"};
  StartWith(files);
  AnswerQuestionWithButton(QStringLiteral("はい"));
  QTest::mouseClick(ResetButton(), Qt::LeftButton);
  QuantityFields()[0]->SetValue(7);
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  Stop();
  EXPECT_EQ(m_messages, 1);
  EXPECT_EQ(ReadLedger().at(1).substr(0, 13), "\"１月\",\"7\",");
}

TEST_F(ShutDown, LedgerThatCouldNotBeReadIsNotOverwritten) {
  // A link to itself exists but can never be opened.
  std::filesystem::create_symlink("co2.csv", LedgerPath());
  Start();
  EXPECT_EQ(m_messages, 1);
  Stop();
  EXPECT_EQ(m_messages, 1);  // nothing was attempted, so nothing failed
  EXPECT_TRUE(std::filesystem::is_symlink(LedgerPath()));
  EXPECT_EQ(std::filesystem::read_symlink(LedgerPath()), "co2.csv");
  EXPECT_NE(ReadSettings().find("E=0.12\r\n"), std::string::npos);  // the settings still are
}

TEST_F(ShutDown, ResetButtonClearsValuesAndKeepsLabels) {
  Lines lines = FreshLedgerLines();
  lines[4] = test::QuotedLine({"April", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"});
  WriteLedger(lines);
  Start();
  AnswerQuestionWithButton(QStringLiteral("はい"));
  QTest::mouseClick(ResetButton(), Qt::LeftButton);
  EXPECT_EQ(Cell(0, 4), "April");
  EXPECT_EQ(Cell(11, 4), "0");
  EXPECT_EQ(Cell(0, 0), "");
  EXPECT_EQ(Field("SpinEdit1"), "0");
  Stop();
  lines[4] = test::QuotedLine({"April", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  EXPECT_EQ(ReadLedger(), lines);
}

TEST(FailureMessage, IsTheOneInformationDialog) {
  const auto box = CreateFailureMessageBox();
  EXPECT_EQ(box->windowTitle(), "情報");
  EXPECT_EQ(box->text(), "設定に問題があります");
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  ASSERT_EQ(box->buttons().size(), 1);
  QAbstractButton* ok = box->buttons().first();
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(box->defaultButton(), ok);
  EXPECT_EQ(box->escapeButton(), ok);
  EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(box->informativeText().isEmpty());
  EXPECT_TRUE(box->detailedText().isEmpty());
}

TEST_F(ShutDown, FailureMessageWaitsForOkAfterTheWindowHasClosed) {
  SetFailureMessageHook({});  // the real, blocking dialog
  WriteSettings("");
  QString shown;
  int offCentre = -1;
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  QTimer::singleShot(400, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      offCentre =
          (box->frameGeometry().center() - box->screen()->availableGeometry().center()).manhattanLength();
    }
    CloseFailureMessage();
  });
  RunProgram(*Application::instance(), {SettingsPath() / "nuvl.ini", "co2.csv"});
  EXPECT_EQ(shown, "設定に問題があります");
  EXPECT_GE(offCentre, 0);
  EXPECT_LE(offCentre, 1);  // centred on the screen, frame included
  EXPECT_EQ(ReadLedger(), FreshLedgerLines());  // saved although the settings were not
}

// Ending from outside closes the window as the user would, so both files are
// written, also while the failure message is open.
class EndingFromOutside : public WindowTest {};

TEST_F(EndingFromOutside, SigtermSavesBothFiles) {
  QTimer::singleShot(50, [] { std::raise(SIGTERM); });
  RunProgram(*Application::instance(), Files());
  EXPECT_EQ(ReadLedger(), FreshLedgerLines());
  EXPECT_NE(ReadSettings().find("E=0.12\r\n"), std::string::npos);
}

TEST_F(EndingFromOutside, SignalClosesAnOpenFailureMessage) {
  SetFailureMessageHook({});  // the real, blocking dialog
  WriteSettings("[Setup]\r\nW=bad\r\n");
  QTimer::singleShot(200, [] { std::raise(SIGHUP); });
  RunProgram(*Application::instance(), Files());
  EXPECT_EQ(ReadLedger().size(), 17u);
  EXPECT_NE(ReadSettings().find("W=bad\r\n"), std::string::npos);
}

// Counts the failure messages as they show, and asks the program to end
// when the first one does.
class EndAtFirstMessage : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() == QEvent::Show && box != nullptr && box->text() == QStringLiteral("設定に問題があります") &&
        ++shown == 1) {
      std::raise(SIGTERM);
    }
    return false;
  }
};

// Start-up goes on after a failure it told of, and may tell of another:
// once the end is asked for, none of them waits for an answer, and neither
// file, both unread, is overwritten.
TEST_F(EndingFromOutside, ASignalDuringStartUpClosesTheMessagesThatFollowToo) {
  SetFailureMessageHook({});  // the real, blocking dialogs
  test::MakeSparseFile(SettingsPath(), 2LL << 30);
  test::MakeSparseFile(LedgerPath(), 2LL << 30);
  EndAtFirstMessage messages;
  QApplication::instance()->installEventFilter(&messages);
  RunProgram(*Application::instance(), Files());
  QApplication::instance()->removeEventFilter(&messages);
  EXPECT_EQ(messages.shown, 2);
  EXPECT_EQ(std::filesystem::file_size(SettingsPath()), 2ULL << 30);
  EXPECT_EQ(std::filesystem::file_size(LedgerPath()), 2ULL << 30);
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// A whole year is one click away: the reset asks, and only "はい" wipes.
class ResetQuestion : public WindowTest {
 protected:
  void AnswerAndCheck(const std::function<void()>& answer, bool wiped) {
    Lines lines = FreshLedgerLines();
    lines[4] = test::QuotedLine({"４月", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"});
    WriteLedger(lines);
    RecordEveryMonthAtTodaysRates();
    Start();
    answer();
    QTest::mouseClick(ResetButton(), Qt::LeftButton);
    EXPECT_EQ(m_question, "すべての月の数量と結果を 0 にします。よろしいですか？");
    EXPECT_EQ(Cell(1, 4), wiped ? "0" : "5");
    EXPECT_EQ(Cell(1, 13), wiped ? "0" : "5");
    Stop();
    EXPECT_EQ(ReadLedger()[4].substr(0, 13), wiped ? "\"４月\",\"0\"," : "\"４月\",\"5\",");
  }
};

TEST_F(ResetQuestion, EscapeKeepsTheYear) {
  AnswerAndCheck([this] { AnswerQuestionWithKeys({Qt::Key_Escape}); }, false);
}
TEST_F(ResetQuestion, EnterTakesTheDefaultNo) {
  AnswerAndCheck([this] { AnswerQuestionWithKeys({Qt::Key_Return}); }, false);
}
TEST_F(ResetQuestion, NoKeepsTheYear) {
  AnswerAndCheck([this] { AnswerQuestionWithButton(QStringLiteral("いいえ")); }, false);
}
TEST_F(ResetQuestion, YesWipesIt) {
  AnswerAndCheck([this] { AnswerQuestionWithButton(QStringLiteral("はい")); }, true);
}

}  // namespace
}  // namespace nuvrel
