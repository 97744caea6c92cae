// Figures typed and not yet registered are never dropped unasked: leaving
// the month asks once, and a change of the year keeps them.

#include <QAction>
#include <QTest>

#include <functional>
#include <string>

#include "ui/ledger/entry_row.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/month_box.h"
#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

class UnregisteredTyping : public WindowTest {
 protected:
  MainWindow& Open() {
    MainWindow& form = Start();
    form.show();
    return form;
  }
  // May chosen, its electricity and water typed and not registered.
  void TypeInMay() {
    Months()->setCurrentIndex(4);
    emit Months()->activated(4);
    QuantityFields()[0]->SetText(QStringLiteral("348"));
    QuantityFields()[1]->SetText(QStringLiteral("31.25"));
  }
  void ClickCell(int column, int row) {
    StringGrid* grid = Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->Model()->index(row - 1, column - 1)).center());
  }
};

struct Leaving {
  const char* name;
  std::function<void(UnregisteredTyping&)> leave;
  // Whether the way out ends the window rather than choosing June.
  bool closes;
};

struct Answer {
  const char* caption;
  bool leaves;
  bool registers;
};

const Answer kAnswers[] = {
    {"入力に戻る", false, false},
    {"入力を捨てる", true, false},
    {"登録する", true, true},
};

class LeavingAMonth : public UnregisteredTyping, public ::testing::WithParamInterface<Leaving> {
 public:
  using UnregisteredTyping::Child;
  using UnregisteredTyping::ClickCell;
  using UnregisteredTyping::Months;
};

TEST_P(LeavingAMonth, AsksOnceAndDoesWhatTheAnswerSays) {
  const Leaving& way = GetParam();
  for (const Answer& answer : kAnswers) {
    SCOPED_TRACE(answer.caption);
    MainWindow& form = Open();
    TypeInMay();
    int questions = 0;
    AnswerDialogs([&] { way.leave(*this); },
                  [&](QWidget* modal) {
                    ++questions;
                    EXPECT_EQ(modal->objectName(), QStringLiteral("UnregisteredTypingQuestion"));
                    EXPECT_EQ(modal->accessibleName(), QStringLiteral("未登録の入力"));
                    PressButton(modal, QString::fromUtf8(answer.caption));
                  });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Cell(1, 5), answer.registers ? "348" : "0");
    EXPECT_EQ(Cell(2, 5), answer.registers ? "31.25" : "0");
    if (way.closes) {
      EXPECT_EQ(form.isVisible(), !answer.leaves);
    } else {
      EXPECT_EQ(Months()->currentText(), answer.leaves ? "6" : "5");
      EXPECT_EQ(Grid()->CurrentRow(), answer.leaves ? 6 : 5);
    }
    if (!answer.leaves) {
      // Nothing typed was lost.
      EXPECT_EQ(QuantityFields()[0]->text(), "348");
      EXPECT_EQ(QuantityFields()[1]->text(), "31.25");
    }
    Stop();
    m_form.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAMonth,
    ::testing::Values(Leaving{"AnotherRow", [](UnregisteredTyping& t) { static_cast<LeavingAMonth&>(t).ClickCell(3, 6); },
                              false},
                      Leaving{"TheMonthBox",
                              [](UnregisteredTyping& t) {
                                MonthBox* box = static_cast<LeavingAMonth&>(t).Months();
                                box->setCurrentIndex(5);
                                emit box->activated(5);
                              },
                              false},
                      Leaving{"Quit",
                              [](UnregisteredTyping& t) {
                                static_cast<LeavingAMonth&>(t).Child<QAction>("QuitAction")->trigger();
                              },
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing typed, nothing asked: a month shown as stored is left at once.
TEST_F(UnregisteredTyping, AMonthAsStoredIsLeftWithoutAQuestion) {
  Open();
  Months()->setCurrentIndex(4);
  emit Months()->activated(4);
  // The same figure written otherwise is no typing.
  QuantityFields()[0]->SetText(QStringLiteral("０"));
  ClickCell(3, 6);
  EXPECT_EQ(Months()->currentText(), "6");
  EXPECT_EQ(m_messages, 0);
}

// A change of the year (here an undo) shows the month as now stored in
// every field that showed it as stored, and leaves what was typed.
TEST_F(UnregisteredTyping, AChangeOfTheYearKeepsWhatWasTyped) {
  Open();
  Months()->setCurrentIndex(6);
  emit Months()->activated(6);
  QuantityFields()[0]->SetText(QStringLiteral("420"));
  QuantityFields()[2]->SetText(QStringLiteral("9"));
  QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  ASSERT_EQ(Cell(1, 7), "420");
  QuantityFields()[1]->SetText(QStringLiteral("21"));
  Child<QAction>("UndoAction")->trigger();
  EXPECT_EQ(Cell(1, 7), "0");
  EXPECT_EQ(QuantityFields()[0]->text(), "0") << "shown as stored: follows the undo";
  EXPECT_EQ(QuantityFields()[2]->text(), "0");
  EXPECT_EQ(QuantityFields()[1]->text(), "21") << "typed: kept";
  EXPECT_EQ(QuantityFields()[1]->accessibleDescription(), QStringLiteral("未登録"));
}

}  // namespace
}  // namespace nuvrel
