// A close taken back with Ctrl+Z and done again with Ctrl+Y, and the year
// of a ledger that nothing records asked at start rather than guessed.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/ledger_years.h"
#include "tests/support/test_files.h"
#include "ui/dialogs/year_questions.h"
#include "years_fixture.h"

namespace nuvrel {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class YearUndo : public Years {
 protected:
  MainWindow& StartShown() {
    MainWindow& form = Start();
    form.show();
    // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // Shortcuts reach the active window only; after a question the test
  // platform leaves no window active, where a desktop would give it back.
  void Keys(QKeySequence keys) {
    m_form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    // With the focus in a number field, Ctrl+Z could be taken as that field's own undo instead of
    // the window's.
    Grid()->setFocus();
    QTest::keySequence(Grid(), keys);
  }
  QString UndoText() const { return Child<QAction>("UndoAction")->text(); }
  std::string Record() const {
    // A missing record reads as "none", which keeps it apart from a file that exists but is empty.
    return std::filesystem::exists(m_dir / "co2-year.txt") ? ReadBytes(m_dir / "co2-year.txt") : "none";
  }
};

TEST_F(YearUndo, CtrlZTakesTheCloseBackAfterTheNewYearsStepsAndCtrlYClosesAgain) {
  MainWindow& form = StartShown();
  Enter(1, kJanuary);
  Enter(2, kFebruary);
  CloseYear(2026);
  // Both files are read right after the close, before further steps change the ledger: closed is
  // what undo must restore, next is what redo must produce.
  const std::string closed = ReadBytes(m_dir / "co2-2026.csv");
  const std::string next = ReadBytes(LedgerPath());
  // February's amounts go into January here, so the new year's January can be told from the closed
  // year's, which holds kJanuary.
  Enter(1, kFebruary);
  EXPECT_EQ(UndoText(), QStringLiteral("元に戻す 1月の登録"));

  // The new year's step goes first, then the close.
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Cell takes the column first and then the row, so 1, 1 is January of the first resource and 1,
  // 2 its February.
  EXPECT_EQ(Cell(1, 1), "0");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2027年"));
  EXPECT_EQ(UndoText(), QStringLiteral("元に戻す 年の締め"));
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Cell(1, 1), QString::number(kJanuary[0]));
  EXPECT_EQ(Cell(1, 2), QString::number(kFebruary[0]));
  EXPECT_NE(Series("BarSeries1")->Values(), std::vector<double>(12, 0.0)) << "the charts show the year again";
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2026年"));
  EXPECT_EQ(form.LedgerYear(), 2026);
  // The kept file must go when its year becomes the ledger again, or 2026 would exist twice.
  EXPECT_FALSE(std::filesystem::exists(m_dir / "co2-2026.csv"));
  EXPECT_EQ(ReadBytes(LedgerPath()), closed) << "the ledger file as it was when the year was closed";
  EXPECT_EQ(Record(), "2026\r\n");
  EXPECT_EQ(YearNames(), QStringList{QStringLiteral("2026年")});
  EXPECT_EQ(Child<QMenu>("ShownYearMenu")->actions().size(), 1);
  EXPECT_TRUE(Notice().contains(QStringLiteral("年の締めを取り消しました")));
  EXPECT_FALSE(Child<QAction>("UndoAction")->isEnabled()) << "the steps before the close are not kept";

  // Done again: the same archive, and the new year's step after it.
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
  // Read back and closed again, the year keeps its very bytes.
  EXPECT_EQ(ReadBytes(m_dir / "co2-2026.csv"), closed);
  EXPECT_EQ(ReadBytes(LedgerPath()), next);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2027年"));
  EXPECT_EQ(Cell(1, 1), "0");
  EXPECT_EQ(YearNames(), (QStringList{QStringLiteral("2027年"), QStringLiteral("2026年（閲覧のみ）")}));
  EXPECT_EQ(Record(), "2027\r\n");
  // Redo runs in the opposite order to undo: the close came back first with an empty January, and
  // this second step enters the new year's January again.
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Cell(1, 1), QString::number(kFebruary[0]));
  Stop();
  EXPECT_EQ(m_messages, 0);
}

TEST_F(YearUndo, ACloseThatCannotBeTakenBackSaysWhyAndStays) {
  MainWindow& form = StartShown();
  Enter(1, kJanuary);
  CloseYear(2026);
  const std::string next = ReadBytes(LedgerPath());
  // A later year put beside it by hand: the ledger cannot become 2026 again
  // while 2027 is kept.
  WriteBytes(m_dir / "co2-2027.csv", next);
  Keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // The refusal is told in exactly one message, whose details name the file that stands in the
  // way.
  EXPECT_EQ(m_messages, 1);
  ASSERT_FALSE(m_details.empty());
  EXPECT_TRUE(m_details.back().contains(QStringLiteral("co2-2027.csv"))) << m_details.back().toStdString();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Nuvrel - 2027年"));
  EXPECT_EQ(Cell(1, 1), "0");
  EXPECT_TRUE(std::filesystem::exists(m_dir / "co2-2026.csv"));
  // A refused undo leaves the files alone: the kept year is still there and the ledger has the
  // same bytes as before the keys.
  EXPECT_EQ(ReadBytes(LedgerPath()), next);
  EXPECT_EQ(UndoText(), QStringLiteral("元に戻す 年の締め")) << "the step stays to be tried again";
  Stop();
}

// --- The year asked at start --------------------------------------------------

// The guess first: the year after the kept one, or the kept year itself
// when the ledger holds its very bytes.
TEST(LedgerYearQuestion, OffersTheGuessFirstThenTheOtherOfTheKeptYearAndTheOneAfter) {
  // A guess one above the kept year takes the ledger for the year after it, as 2027 for
  // co2-2026.csv; a guess equal to the kept year takes it for a copy. The same two choices are
  // offered either way, only their order changes.
  const struct {
    std::optional<ArchivedYear> guessedFrom;
    std::optional<int> guess;
    std::vector<LedgerYearChoice> choices;  // empty: nothing is asked
  } cases[] = {
      {std::nullopt, std::nullopt, {}},
      {ArchivedYear{2026, 1, "co2-2026.csv"}, 2027,
       {{2027, QStringLiteral("2027年の台帳（co2-2026.csv はその前の年）")},
        {2026, QStringLiteral("2026年の台帳（co2-2026.csv はこの年の写し）")}}},
      {ArchivedYear{2025, 2, "co2-2025-2.csv"}, 2026,
       {{2026, QStringLiteral("2026年の台帳（co2-2025-2.csv はその前の年）")},
        {2025, QStringLiteral("2025年の台帳（co2-2025-2.csv はこの年の写し）")}}},
      {ArchivedYear{2026, 1, "co2-2026.csv"}, 2026,
       {{2026, QStringLiteral("2026年の台帳（co2-2026.csv はこの年の写し）")},
        {2027, QStringLiteral("2027年の台帳（co2-2026.csv はその前の年）")}}},
  };
  for (const auto& c : cases) {
    const std::optional<LedgerYearQuestion> question = LedgerYearQuestionFor(c.guessedFrom, c.guess);
    ASSERT_EQ(question.has_value(), !c.choices.empty());
    if (!question) continue;
    EXPECT_EQ(question->choices, c.choices);
    // The box for another year starts at the guess, for example 2027 in the second case.
    EXPECT_EQ(question->otherYear, c.choices.front().year);
  }
}

TEST_F(YearUndo, TheLedgersYearIsAskedOnlyWhenNothingRecordsItAndTheAnswerIsRecorded) {
  const struct {
    const char* what;
    std::optional<std::string> record;
    bool archive;      // co2-2026.csv beside the ledger
    bool copy;         // co2.csv holds its very bytes, as a close an earlier version stopped left it
    int choice;        // the button chosen: 0, 1, 2 for another year (2030), -1 to leave it unanswered
    bool asked;
    std::string recordAfter;
    QString title;  // empty: the year a close would suggest today
  } cases[] = {
      {"no record, no kept year", std::nullopt, false, false, 0, false, "none", QString()},
      {"a record", "2026\r\n", true, false, 0, false, "2026\r\n", QStringLiteral("Nuvrel - 2026年")},
      {"no record, a kept year: the year after it", std::nullopt, true, false, 0, true, "2027\r\n",
       QStringLiteral("Nuvrel - 2027年")},
      {"no record, a kept year: its copy", std::nullopt, true, false, 1, true, "2026\r\n",
       QStringLiteral("Nuvrel - 2026年")},
      {"no record, a kept year: another year", std::nullopt, true, false, 2, true, "2030\r\n",
       QStringLiteral("Nuvrel - 2030年")},
      {"no record, a kept year: not answered", std::nullopt, true, false, -1, true, "none",
       QStringLiteral("Nuvrel - 2027年")},
      {"no record, the ledger the kept year's copy: the default", std::nullopt, true, true, 0, true, "2026\r\n",
       QStringLiteral("Nuvrel - 2026年")},
      {"no record, the ledger the kept year's copy: not answered", std::nullopt, true, true, -1, true, "none",
       QStringLiteral("Nuvrel - 2026年")},
  };
  // All cases share one folder and one fixture, so each sets up its files before the window starts
  // and clears them at its end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.archive) {
      const std::string kept = KeepYearOf({{1, kFebruary}}, "co2-2026.csv");
      // With the kept year's bytes as the ledger, the guess becomes 2026 instead of 2027, and the
      // first two choices change places.
      if (c.copy) WriteBytes(LedgerPath(), kept);
    }
    if (c.record) WriteBytes(m_dir / "co2-year.txt", *c.record);
    MainWindow& form = StartShown();
    std::vector<QString> choices;
    // Stays false when no dialog opens, which is what the cases with a record or without a kept
    // year expect.
    bool asked = false;
    AnswerDialogs([&] { form.AskLedgerYear(); },
                  [&](QWidget* modal) {
                    auto* dialog = qobject_cast<LedgerYearDialog*>(modal);
                    ASSERT_NE(dialog, nullptr);
                    asked = true;
                    for (QRadioButton* button : dialog->ChoiceButtons()) {
                      EXPECT_EQ(button->accessibleName(), button->text());
                      choices.push_back(button->text());
                    }
                    if (c.choice < 0) {
                      // Left unanswered, the guess still serves as the window's year, but nothing
                      // is written: the title says 2027年 while the record stays "none".
                      dialog->reject();
                      return;
                    }
                    dialog->ChoiceButtons()[static_cast<std::size_t>(c.choice)]->click();
                    // The box is set to 2030 whichever button was chosen. Choice 0 must still
                    // record 2027, so the box counts only together with the third button.
                    dialog->OtherYearBox()->setValue(2030);
                    dialog->accept();
                  });
    EXPECT_EQ(asked, c.asked);
    if (asked) {
      std::vector<QString> expected{QStringLiteral("2027年の台帳（co2-2026.csv はその前の年）"),
                                    QStringLiteral("2026年の台帳（co2-2026.csv はこの年の写し）"),
                                    QStringLiteral("別の年")};
      if (c.copy) std::swap(expected[0], expected[1]);
      EXPECT_EQ(choices, expected);
    }
    EXPECT_EQ(Record(), c.recordAfter);
    // Without a record or a kept year the title depends on the day the test runs, so it is built
    // from the window's own year.
    const QString title = c.title.isEmpty() ? QStringLiteral("Nuvrel - %1年").arg(form.LedgerYear()) : c.title;
    EXPECT_EQ(form.windowTitle(), title);
    // Cutting off the prefix leaves the year alone, "2027年" from "Nuvrel - 2027年", which must be
    // the first entry of the year list.
    EXPECT_EQ(YearNames().front(), title.mid(QStringLiteral("Nuvrel - ").size()));
    // The notice appears exactly in the unanswered cases; a ledger with neither record nor kept
    // year gets none.
    EXPECT_EQ(Notice().contains(QStringLiteral("記録されていません")), c.choice < 0);
    Stop();
    // The window goes before its files do. A record or kept year left behind would decide the next
    // case's guess, or keep the question from being asked.
    m_form.reset();
    for (const std::string& name : test::NamesIn(m_dir)) std::filesystem::remove_all(m_dir / name);
  }
  EXPECT_EQ(m_messages, 0);
}

}  // namespace
}  // namespace nuvrel
