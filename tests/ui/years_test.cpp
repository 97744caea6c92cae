// Years in the window: closing one keeps it beside the ledger and starts
// the next, any kept year can be looked at but not changed, and this year
// is compared with a kept one.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

#include "core/ledger_layout.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"
#include "ui/pages/comparison_page.h"
#include "ui/texts/failure_detail.h"
#include "ui/widgets/ledger_model.h"
#include "ui/dialogs/year_questions.h"
#include "years_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The close is answered with 2026 whatever year the ledger bears, so the names and titles after it
// are fixed. The year before the close is asked of the form instead.
TEST_F(Years, ClosingKeepsTheYearAsSavedAndStartsTheNextAtZero) {
  MainWindow& form = Start();
  Enter(1, kJanuary);
  Enter(2, kFebruary);
  const int year = form.LedgerYear();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - %1年").arg(year));

  CloseYear(2026);
  // AnswerClose read this from the dialog before overwriting it with 2026, so it is the year the
  // program offered, not the answer given.
  EXPECT_EQ(m_suggested, year);
  EXPECT_EQ(m_messages, 0);
  ASSERT_TRUE(std::filesystem::exists(m_dir / "co2-2026.csv"));
  // These bytes are held until the end of the test, where the same file is read again after a
  // second window has opened the year.
  const std::string archive = ReadBytes(m_dir / "co2-2026.csv");
  EXPECT_EQ(form.LedgerYear(), 2027);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2027年"));
  for (int month = 1; month <= 12; ++month) {
    for (int column = 1; column <= kResourceCount; ++column) EXPECT_EQ(Cell(column, month), "0");
  }
  // The charts and the entry row begin the new year too, in January.
  for (const char* series : {"Series1", "Series2", "BarSeries1"}) {
    EXPECT_EQ(Series(series)->Values(), std::vector<double>(12, 0.0)) << series;
  }
  EXPECT_EQ(Months()->currentIndex(), 0);
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  // The next year is on disk at once, not only at exit.
  const std::string next = ReadBytes(LedgerPath());
  EXPECT_NE(next, archive);
  // The current year stands first and kept years follow it, which is why ShowYear(1) below opens
  // 2026.
  EXPECT_EQ(YearNames(), (QStringList{QStringLiteral("2027年"), QStringLiteral("2026年（閲覧のみ）")}));
  EXPECT_TRUE(Notice().contains(QStringLiteral("co2-2026.csv")));
  // The close is the first step of the new year's history.
  EXPECT_TRUE(Child<QAction>("UndoAction")->isEnabled());
  EXPECT_EQ(Child<QAction>("UndoAction")->text(), QStringLiteral("元に戻す 年の締め"));

  // What was closed comes back after a restart, with its bytes untouched.
  Stop();
  // The first window is destroyed before the next Start, so what the second one shows must come
  // from the files.
  m_form.reset();
  MainWindow& again = Start();
  EXPECT_EQ(again.LedgerYear(), 2027);
  EXPECT_EQ(YearNames(), (QStringList{QStringLiteral("2027年"), QStringLiteral("2026年（閲覧のみ）")}));
  ShowYear(1);
  auto* past = Child<StringGrid>("PastYearGrid");
  // The model counts from its first month and first resource, so index (0, 0) is January's first
  // quantity: 300 from kJanuary.
  EXPECT_EQ(past->Model()->data(past->Model()->index(0, 0)).toString(), QString::number(kJanuary[0]));
  Stop();
  EXPECT_EQ(ReadBytes(m_dir / "co2-2026.csv"), archive);
}

// A year closed with months still empty cannot be filled in afterwards:
// the question names them, and Enter alone keeps the year open.
TEST_F(Years, AYearWithEmptyMonthsSaysWhichAndEnterKeepsItOpen) {
  // The count and the list in each note must agree. In "gaps", months 1, 3, 4 and 8 are entered,
  // which leaves 2, 5 to 7 and 9 to 12: 1 + 3 + 4 = 8 months, with a lone month written singly and
  // a run as a range.
  const struct {
    const char* name;
    std::vector<int> entered;
    const char* note;  // null: none
    bool closedByEnter;
  } cases[] = {
      {"nothing", {}, "どの月もまだ何も入力していません。", false},
      {"a quarter", {1, 2, 3}, "まだ何も入力していない月が 9か月あります（4月〜12月）。", false},
      {"gaps", {1, 3, 4, 8}, "まだ何も入力していない月が 8か月あります（2月、5月〜7月、9月〜12月）。", false},
      {"all but December", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "まだ何も入力していない月が 1か月あります（12月）。",
       false},
      {"the whole year", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty ledger beside the same settings.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
      const std::string name = entry.path().filename().string();
      // The co2 prefix takes in the ledger and also a co2-2026.csv closed by an earlier case. Left
      // in place, that file would make the existence check at the end of the loop pass or fail for
      // the wrong reason.
      if (name.starts_with("co2") || name.starts_with(".co2") || name == "backup") {
        std::filesystem::remove_all(entry.path());
      }
    }
    Start();
    for (int month : c.entered) Enter(month, kJanuary);
    QString note;
    bool asked = false;
    // The timer is queued before the action is triggered, because the dialog holds trigger() until
    // it is answered and the timer fires inside that wait. AnswerClose would not do here: it calls
    // accept() itself, while this test is about what the Enter key chooses.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CloseYearDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      asked = true;
      // The text is copied while the dialog still exists. With no note the string stays empty, as
      // the whole-year case expects.
      if (dialog->EmptyMonthsNote() != nullptr) note = dialog->EmptyMonthsNote()->text();
      dialog->YearBox()->setValue(2026);
      // Return is pressed in the year field and no button is named, so the dialog's own default
      // decides between closing and keeping open.
      QTest::keyClick(dialog->YearBox(), Qt::Key_Return);
    });
    Child<QAction>("CloseYearAction")->trigger();
    // If no close dialog was found, the lambda returned early and nothing below would mean
    // anything, so the test ends here.
    ASSERT_TRUE(asked);
    if (c.note == nullptr) {
      EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    } else {
      EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << note.toStdString();
      EXPECT_TRUE(note.contains(QStringLiteral("締めると、この年にはもう入力できません。")));
    }
    // The archive's existence shows which way Enter went: with any month empty there is no file,
    // with all twelve entered there is one.
    EXPECT_EQ(std::filesystem::exists(m_dir / "co2-2026.csv"), c.closedByEnter);
    Stop();
    m_form.reset();
  }
}

// A failed close must leave the table, title, year list and folder as they were, and must not
// spoil a later attempt.
TEST_F(Years, ACloseTheFolderRefusesSaysWhyAndChangesNothing) {
  MainWindow& form = Start();
  Enter(1, kJanuary);
  const LedgerTable before = form.Table();
  const QString title = form.windowTitle();
  // The fault is set after January is entered and cleared straight after the close, so the close
  // is what meets the read-only error.
  nuvrel::testing::FailCreates(EROFS);
  CloseYear(2026);
  nuvrel::testing::ClearFaults();
  EXPECT_EQ(m_messages, 1);
  ASSERT_FALSE(m_details.empty());
  // Only the presence of a reason is checked, not its wording.
  EXPECT_FALSE(m_details.back().isEmpty());
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_EQ(form.windowTitle(), title);
  EXPECT_EQ(YearNames().size(), 1);
  EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-2026.csv"));
  // The year is still closed once the folder takes files again.
  CloseYear(2026);
  EXPECT_TRUE(std::filesystem::exists(m_dir / "co2-2026.csv"));
  EXPECT_EQ(form.LedgerYear(), 2027);
  Stop();
  // The count is still 1, so neither the second close nor the end of the program added a message.
  EXPECT_EQ(m_messages, 1);
}

// Each case meets an existing co2-2026.csv and answers the question about it, once by stopping and
// once by keeping both.
TEST_F(Years, AKeptYearOfThatNameIsNeverReplaced) {
  const struct {
    const char* answer;
    std::vector<std::string> files;
  } cases[] = {
      {"やめる", {"co2-2026.csv"}},
      // The closed year's month rates go beside its archive.
      {"両方残す", {"co2-2026-2-months.csv", "co2-2026-2.csv", "co2-2026.csv"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The kept year holds February's figures and the ledger January's, so the two files differ and
    // a replacement would show in the bytes.
    const std::string kept = KeepYearOf({{1, kFebruary}}, "co2-2026.csv");
    MainWindow& form = Start();
    Enter(1, kJanuary);
    const LedgerTable before = form.Table();
    // AnswerClose runs this callback just before it accepts the dialog. The answer to the second
    // question is therefore already waiting when accepting the year brings that question up.
    CloseYear(2026, [&] { AnswerQuestionWithButton(QString::fromUtf8(c.answer)); });
    EXPECT_TRUE(m_question.contains(QStringLiteral("co2-2026.csv")));
    std::vector<std::string> archives;
    for (const std::string& name : test::NamesIn(m_dir)) {
      if (name.rfind("co2-2026", 0) == 0) archives.push_back(name);
    }
    // The expected names are in byte order, where '-' comes before '.': co2-2026-2-months.csv,
    // then co2-2026-2.csv, then co2-2026.csv. The comparison needs NamesIn to give them in that
    // order.
    EXPECT_EQ(archives, c.files);
    EXPECT_EQ(ReadBytes(m_dir / "co2-2026.csv"), kept);
    // One expected file means the close was stopped, so the cells must be unchanged. Three mean it
    // went through, so January's figures must be gone from the table.
    EXPECT_EQ(form.Table().HasSameCells(before), c.files.size() == 1);
    Stop();
    m_form.reset();
    // Everything in the folder goes, so that KeepYearOf in the next case starts without a ledger
    // or an archive.
    for (const std::string& name : test::NamesIn(m_dir)) std::filesystem::remove_all(m_dir / name);
  }
}

TEST_F(Years, APastYearIsShownReadOnlyAndNothingReachesItsFile) {
  const std::string kept = KeepYearOf({{1, kFebruary}, {2, kFebruary}}, "co2-2025.csv");
  Start();
  Enter(1, kJanuary);
  Stop();
  m_form.reset();
  // Read back once: the ledger as every later start finds it.
  Start();
  Stop();
  m_form.reset();
  // This is the reference for the comparison at the end, taken after an extra start and stop so
  // that only changes made while viewing the past year can show.
  const std::string ledger = ReadBytes(LedgerPath());
  MainWindow& window = Start();
  const LedgerTable current = window.Table();
  const std::vector<double> currentBars = Series("Series2")->Values();

  ShowYear(1);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Nuvrel - 2025年（閲覧のみ）"));
  EXPECT_TRUE(Grid()->isHidden());
  auto* past = Child<StringGrid>("PastYearGrid");
  EXPECT_FALSE(past->isHidden());
  // Both months of the kept year were entered from kFebruary, so its January shows 280 where this
  // year's shows 300.
  EXPECT_EQ(past->Model()->data(past->Model()->index(0, 0)).toString(), QString::number(kFebruary[0]));
  EXPECT_NE(Series("Series2")->Values(), currentBars) << "the charts show the past year";
  EXPECT_FALSE(RegisterButton()->isEnabled());
  EXPECT_FALSE(ResetButton()->isEnabled());
  EXPECT_TRUE(Months()->isEnabled()) << "it chooses the kept year's month shown";
  for (SpinEdit* field : QuantityFields()) EXPECT_TRUE(field->isReadOnly());
  // This has to be read before the Enter below, which writes to the quantity fields itself.
  EXPECT_EQ(QuantityFields()[0]->text(), QString::number(kFebruary[0])) << "the kept year's January";
  EXPECT_FALSE(Child<QAction>("CloseYearAction")->isEnabled());
  // Undo keys reach nothing of this year while another is shown.
  Enter(1, kFebruary);  // refused: 登録 is disabled
  // Shortcuts work only in the active window. Without this the undo keys might do nothing at all,
  // and the unchanged table would prove nothing.
  window.activateWindow();
  QTest::keySequence(past, QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(window.Table().HasSameCells(current));

  // One step back to this year.
  QTest::mouseClick(Child<QPushButton>("CurrentYearButton"), Qt::LeftButton);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Nuvrel - %1年").arg(window.LedgerYear()));
  EXPECT_FALSE(Grid()->isHidden());
  EXPECT_TRUE(RegisterButton()->isEnabled());
  EXPECT_EQ(Series("Series2")->Values(), currentBars);
  Stop();
  // Both files are read after Stop, so a write made on the way out would be caught too.
  EXPECT_EQ(ReadBytes(m_dir / "co2-2025.csv"), kept);
  EXPECT_EQ(ReadBytes(LedgerPath()), ledger);
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Years, AKeptYearTheChartsCannotReadIsNotShownAndSaysWhere) {
  std::vector<std::string> lines = FreshLedgerLines();
  // lines[1] is the file's second line. After the month and nine zeros, "abc" is the 11th item,
  // which gives the row and item numbers expected in the message.
  lines[1] = R"("1月","0","0","0","0","0","0","0","0","0","abc","0")";
  WriteLedger(lines);
  // Renaming turns the ledger into a kept year, so the window starts with the unreadable file in
  // its year list and no ledger of its own.
  std::filesystem::rename(LedgerPath(), m_dir / "co2-2025.csv");
  MainWindow& form = Start();
  const QString title = form.windowTitle();
  const std::vector<double> bars = Series("Series2")->Values();
  ShowYear(1);
  EXPECT_EQ(m_messages, 1);
  ASSERT_FALSE(m_details.empty());
  EXPECT_EQ(m_details.back(), QStringLiteral("co2-2025.csv の 2 行目、11 番目の項目「abc」を数値として読めません。"));
  EXPECT_EQ(form.windowTitle(), title);
  // ShowYear had already moved the box to 1, so 0 here means the window put the selection back.
  EXPECT_EQ(YearBox()->currentIndex(), 0);
  EXPECT_TRUE(RegisterButton()->isEnabled());
  EXPECT_EQ(Series("Series2")->Values(), bars);
  // The comparison names the kept year's file too.
  try {
    // The test calls Refresh directly, so the exception arrives here and not in a failure message.
    // The line after it is reached only if nothing was thrown.
    form.Comparison()->Refresh();
    ADD_FAILURE() << "the unreadable year was compared";
  } catch (const KeptYearCellError& error) {
    EXPECT_EQ(error.file(), "co2-2025.csv");
  }
  Stop();
}

TEST_F(Years, ADamagedKeptYearIsNamedOnceAndLeftAlone) {
  // KeepYearOf also removes the ledger it saved from, so at the next start the kept years are what
  // the ledger's year can follow from.
  KeepYearOf({{1, kFebruary}}, "co2-2024.csv");
  const std::string damaged = "\"only\",\"one line\"\r\n";
  WriteBytes(m_dir / "co2-2025.csv", damaged);
  MainWindow& form = Start();
  EXPECT_EQ(form.LedgerYear(), 2026) << "the newest kept year, readable or not, says which year follows";
  EXPECT_TRUE(Notice().contains(QStringLiteral("co2-2025.csv")));
  EXPECT_FALSE(Notice().contains(QStringLiteral("co2-2024.csv")));
  // The damaged 2025 is missing from the list although it still counts for the numbering: 2025 + 1
  // = 2026.
  EXPECT_EQ(YearNames(), (QStringList{QStringLiteral("2026年"), QStringLiteral("2024年（閲覧のみ）")}));
  Stop();
  EXPECT_EQ(ReadBytes(m_dir / "co2-2025.csv"), damaged);
  EXPECT_EQ(m_messages, 0);
}

// The kept year has three months and this year at first two, so the summary must be limited to the
// months both have.
TEST_F(Years, TheComparisonTabComparesTheMonthsEnteredWithTheNewestYear) {
  KeepYearOf({{1, kFebruary}, {2, kFebruary}, {3, kFebruary}}, "co2-2025.csv");
  MainWindow& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  Enter(1, kJanuary);
  Enter(2, kJanuary);
  EXPECT_EQ(Pages()->tabText(4), QStringLiteral("比較"));
  EXPECT_EQ(Pages()->tabText(6), QStringLiteral("設定"));
  Pages()->setCurrentIndex(4);
  ComparisonPage* page = form.Comparison();
  ASSERT_TRUE(page->Comparison().has_value());
  EXPECT_EQ(page->ComparedYear()->name, QStringLiteral("2025年"));
  const auto* summary = page->findChild<QLabel*>(QStringLiteral("ComparisonSummary"));
  EXPECT_TRUE(summary->text().startsWith(QStringLiteral("比べた月: 1・2月"))) << summary->text().toStdString();
  // LP gas was used in neither year: no change, not an infinity.
  auto* resources = page->findChild<QTableWidget*>(QStringLiteral("資源別"));
  // Each resource takes three rows, so resource k (from 0) starts at row 3k. LP gas is number 3
  // and starts at row 9; its quantity is 0 in both kJanuary and kFebruary.
  ASSERT_EQ(resources->rowCount(), kResourceCount * 3 + 2);
  EXPECT_EQ(resources->item(9, 0)->text(), QStringLiteral("LPガス"));
  EXPECT_EQ(resources->item(9, 5)->text(), QStringLiteral("—"));
  // Electricity: 600 kWh this year against 560 in the same two months.
  EXPECT_EQ(resources->item(0, 2)->text(), QStringLiteral("600"));
  EXPECT_EQ(resources->item(0, 3)->text(), QStringLiteral("560"));
  EXPECT_EQ(resources->item(0, 4)->text(), QStringLiteral("+40"));
  // The change is measured against the kept year: 40 ÷ 560 = 0.0714.
  EXPECT_EQ(resources->item(0, 5)->text(), QStringLiteral("+7.14 %"));

  // A registration reaches the comparison while it is shown.
  Enter(3, kJanuary);
  // March now exists in both years. Two months are listed with a dot between them, three in a row
  // become a range.
  EXPECT_TRUE(summary->text().startsWith(QStringLiteral("比べた月: 1〜3月")));
  // The same month of the compared year stands in the field's tooltip.
  Months()->setCurrentIndex(1);
  // Index 1 is February, and 280 is the kept year's figure, not the 300 entered this year.
  EXPECT_EQ(QuantityFields()[0]->toolTip(), QStringLiteral("2025年 2月: 280"));
  Stop();
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Years, EachResourcesMoneyIsComparedWhereBothYearsKeptTheirMonthsRates) {
  // January and February at 17 yen a kWh and 780 a month: 2 × (280 × 17 +
  // 780) = 11080 in the kept year, 2 × (300 × 17 + 780) = 11760 this year.
  const QString dash = QStringLiteral("—");
  const struct {
    const char* name;
    bool closedByTheProgram;  // its months' rates kept beside it; else a copy of its ledger alone
    QStringList electricityMoney;
    QString note;
  } cases[] = {
      {"closed by the program", true, {QStringLiteral("11,760"), QStringLiteral("11,080"), QStringLiteral("+680"),
                                       QStringLiteral("+6.14 %")}, QString()},
      {"kept before months kept their rates", false, {QStringLiteral("11,760"), dash, dash, dash},
       QStringLiteral("2025年には月ごとの単価が残っていないため、「—」の金額は比べられません。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both branches leave a running window with 2025 kept. Closing goes on in the same window,
    // while KeepYearOf destroys its own and needs a new Start.
    if (c.closedByTheProgram) {
      Start();
      Enter(1, kFebruary);
      Enter(2, kFebruary);
      CloseYear(2025);
      // This file sets the two cases apart: without it the first would turn into the second and
      // expect the wrong money.
      ASSERT_TRUE(std::filesystem::exists(m_dir / "co2-2025-months.csv"));
    } else {
      KeepYearOf({{1, kFebruary}, {2, kFebruary}}, "co2-2025.csv");
      Start();
    }
    MainWindow& form = *m_form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Enter(1, kJanuary);
    Enter(2, kJanuary);
    Pages()->setCurrentIndex(4);
    ComparisonPage* page = form.Comparison();
    page->findChild<QTabWidget*>(QStringLiteral("ComparisonViews"))->setCurrentIndex(2);
    auto* resources = page->findChild<QTableWidget*>(QStringLiteral("資源別"));
    ASSERT_EQ(resources->rowCount(), kResourceCount * 3 + 2);
    // Row 2 is the third of electricity's rows. Its caption is checked first, so a change in row
    // order fails here and not as a puzzling amount.
    EXPECT_EQ(resources->item(2, 1)->text(), QStringLiteral("金額(円)"));
    QStringList shown;
    // Columns 2 to 5 hold this year, the compared year, the difference and the percentage: 11760 −
    // 11080 = 680, and 680 ÷ 11080 = 6.14 %.
    for (int column = 2; column <= 5; ++column) shown << resources->item(2, column)->text();
    EXPECT_EQ(shown, c.electricityMoney);
    // Refuse bags cost nothing in either year, rates kept or not.
    EXPECT_EQ(resources->item(kResourceCount * 3 - 1, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(resources->item(kResourceCount * 3 - 1, 3)->text(), QStringLiteral("0"));
    const auto* note = page->findChild<QLabel*>(QStringLiteral("UnpricedNote"));
    // isVisible is true only when every parent is shown as well, so this needs the window on
    // screen and both tabs chosen above.
    EXPECT_EQ(note->isVisible(), !c.note.isEmpty());
    EXPECT_EQ(note->text(), c.note);
    Stop();
    m_form.reset();
    // Only the files of the two years are removed. The list serves both cases, since removing a
    // name that does not exist is no error.
    for (const char* name : {"co2.csv", "co2-months.csv", "co2-year.txt", "co2-2025.csv", "co2-2025-months.csv"}) {
      std::filesystem::remove(m_dir / name);
    }
  }
  EXPECT_EQ(m_messages, 0);
}

TEST_F(Years, WithoutKeptYearsTheComparisonSaysHowToGetOne) {
  MainWindow& form = Start();
  EXPECT_EQ(YearNames().size(), 1);
  EXPECT_FALSE(YearBox()->isEnabled());
  Pages()->setCurrentIndex(4);
  ComparisonPage* page = form.Comparison();
  EXPECT_EQ(page->ComparedYear(), nullptr);
  // isHidden asks about the label itself, so the answer does not depend on the page being on
  // screen.
  EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("NoYearsNote"))->isHidden());
  Stop();
}

TEST_F(Years, NewControlsAreNamedByTheirCaptionsAndReachedByKeys) {
  KeepYearOf({{1, kFebruary}}, "co2-2025.csv");
  MainWindow& form = Start();
  form.show();
  // The focus checks below need a window that is really on screen, since focus and key presses
  // follow the active window.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(YearBox()->accessibleName(), QStringLiteral("表示する年"));
  EXPECT_EQ(Child<QPushButton>("CurrentYearButton")->accessibleName(), QStringLiteral("今年に戻る"));
  EXPECT_EQ(Child<QAction>("CloseYearAction")->text(), QStringLiteral("年を締める…"));
  EXPECT_TRUE(Grid()->actions().contains(Child<QAction>("CloseYearAction")));
  // The tab row hands the focus on to the year selector; the arrow keys
  // choose a year there, and the button comes back in one step.
  Pages()->setFocus();
  QTest::keyClick(Pages(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), YearBox());
  // An arrow key in a closed combo box counts as the user's choice and emits activated, so the
  // year changes without the help of ShowYear.
  QTest::keyClick(YearBox(), Qt::Key_Down);
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("2025年（閲覧のみ）")));
  QTest::keyClick(YearBox(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Child<QPushButton>("CurrentYearButton"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2026年"));

  Pages()->setCurrentIndex(4);
  auto* compared = form.Comparison()->findChild<QComboBox*>(QStringLiteral("CompareYearBox"));
  EXPECT_EQ(compared->accessibleName(), QStringLiteral("比べる年"));
  Stop();
}

TEST_F(Years, AKeptYearShownIsTheYearReported) {
  KeepYearOf({{1, kFebruary}}, "co2-2025.csv");
  Start();
  ShowYear(1);
  const std::filesystem::path target = m_dir / "report.pdf";
  QString suggested;
  // The answer is arranged before the action is triggered, as the save dialog would otherwise wait
  // with nobody to answer it.
  AnswerSaveDialog(target, &suggested);
  Child<QAction>("ReportPdfAction")->trigger();
  EXPECT_TRUE(suggested.endsWith(QStringLiteral("/2025年_年間レポート.pdf"))) << suggested.toStdString();
  QProcess text;
  // The "-" sends the text to standard output. The tool must be installed: if it cannot start,
  // waitForFinished returns false and the test stops at the next line.
  text.start(QStringLiteral("pdftotext"), {QString::fromStdString(target.string()), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(10000));
  QString words = QString::fromUtf8(text.readAllStandardOutput());
  // Text taken from a PDF can be broken by spaces and line ends wherever the layout put them, so
  // all white space is dropped and the phrases are sought without any.
  words.removeIf([](QChar c) { return c.isSpace(); });
  EXPECT_TRUE(words.contains(QStringLiteral("2025年CO2排出量の記録"))) << words.left(200).toStdString();
  // Its own rates are not kept with it, and the report says so.
  EXPECT_TRUE(words.contains(QStringLiteral("この年の係数と単価は残っていません")));
  EXPECT_FALSE(words.contains(QStringLiteral("0.12")));
  Stop();
  EXPECT_EQ(m_messages, 0);
}

// The cases stand on both sides of the turn: in March 2026 the year to close is still 2025, in
// April it is 2026.
TEST(YearToClose, IsLastYearUntilMarch) {
  const struct {
    int month;
    int year;
  } cases[] = {{1, 2025}, {3, 2025}, {4, 2026}, {12, 2026}};
  for (const auto& c : cases) EXPECT_EQ(SuggestedYearToClose(2026, c.month), c.year) << c.month;
}

}  // namespace
}  // namespace nuvrel
