// A new price applies from the month the household chooses: the months
// before keep the price they were billed at, the year's money adds up the
// months' own figures, and the change is one step that Ctrl+Z takes back.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/number_text.h"
#include "storage/month_records_file.h"
#include "ui/pages/rate_change.h"
#include "ui/widgets/spin_edit.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

constexpr int kElectricityPrice = 9;

class RateChange : public WindowTest {
 protected:
  void Register(int month) {
    Months()->setCurrentIndex(month - 1);
    QuantityFields()[0]->SetValue(300);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  }
  QLineEdit* Price() const { return RateFields()[kElectricityPrice - 1]; }
  // Types the price and leaves the field, as the keyboard does.
  void TypePrice(const QString& text) {
    Price()->setFocus();
    Price()->setText(text);
    emit Price()->editingFinished();
  }
  // The question of the month, or a failure and the modal closed.
  static RateChangeDialog* Question(QWidget* modal) {
    auto* dialog = qobject_cast<RateChangeDialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "no question of the month";
      modal->close();
    }
    return dialog;
  }
  // Types the price and leaves the field, or sets it while another control
  // has the focus, as an assistive tool does; the question is answered with
  // the first month chosen (0: stopped).
  void ChangePrice(const QString& text, int first, bool typed = true) {
    AnswerDialogs(
        [&] {
          if (!typed) {
            Price()->setText(text);
            QCoreApplication::processEvents();
            return;
          }
          TypePrice(text);
        },
        [&](QWidget* modal) {
          RateChangeDialog* dialog = Question(modal);
          if (dialog == nullptr) return;
          m_suggested = dialog->FirstMonth();
          if (first == 0) {
            dialog->reject();
            return;
          }
          dialog->FirstMonthBox()->setCurrentIndex(first - 1);
          dialog->accept();
        });
  }

  // Types the price and leaves the field; the question is answered with
  // `keys`, as a keyboard user would, after what it offers is noted.
  void ChangePriceWithKeys(const QString& text, std::initializer_list<Qt::Key> keys) {
    AnswerDialogs(
        [&] { TypePrice(text); },
        [&](QWidget* modal) {
          RateChangeDialog* dialog = Question(modal);
          if (dialog == nullptr) return;
          m_suggested = dialog->FirstMonth();
          m_repriced = dialog->RepricedText();
          EXPECT_EQ(dialog->accessibleName(), dialog->windowTitle());
          dialog->activateWindow();
          EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
          for (Qt::Key key : keys) {
            if (!dialog->isVisible()) break;
            QTest::keyClick(dialog->focusWidget(), key);
          }
          if (dialog->isVisible()) {
            ADD_FAILURE() << "the keys left the question open";
            dialog->reject();
          }
        });
  }

  int m_suggested = 0;
  QString m_repriced;
};

TEST_F(RateChange, AppliesFromTheChosenMonthAndIsOneStep) {
  const struct {
    const char* name;
    int first;        // 0: the question is stopped
    bool undone;
    const char* june;  // money of June, at 31 or at 35
    const char* july;
    const char* year;
    const char* priceAfter;
  } cases[] = {
      {"from July, the month in the box", 7, false, "10080", "11280", "71760", "35"},
      {"all months of the year", 1, false, "11280", "11280", "78960", "35"},
      {"from July, undone", 7, true, "10080", "10080", "70560", "31"},
      {"stopped", 0, false, "10080", "10080", "70560", "31"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Price()->setText(QStringLiteral("31"));
    emit Price()->editingFinished();  // nothing entered yet: no question
    for (int month = 1; month <= 6; ++month) Register(month);
    Months()->setCurrentIndex(6);
    ChangePrice(QStringLiteral("35"), c.first);
    EXPECT_EQ(m_suggested, 7) << "the month to fill next is offered";
    if (c.undone) m_form->findChild<QAction*>(QStringLiteral("UndoAction"))->trigger();
    EXPECT_EQ(Price()->text().toStdString(), c.priceAfter);
    EXPECT_NE(ReadSettings().find(std::string("E_m=") + c.priceAfter + "\r\n"), std::string::npos)
        << "the settings file follows at once";
    Register(7);
    EXPECT_EQ(m_messages, 0);
    EXPECT_EQ(Cell(11, 1).toStdString(), c.june) << "January as June";
    EXPECT_EQ(Cell(11, 6).toStdString(), c.june);
    EXPECT_EQ(Cell(11, 7).toStdString(), c.july);
    ExpectTheYearAgrees(c.year);

    // What the next start reads: the same months, at their own prices.
    Stop();
    m_form.reset();
    Start();
    EXPECT_EQ(Cell(11, 1).toStdString(), c.june);
    EXPECT_EQ(Cell(11, 7).toStdString(), c.july);
    ExpectTheYearAgrees(c.year);
    Stop();
    m_form.reset();
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
  }
}

// A month billed at the old price keeps it unless the household says
// otherwise: Enter applies the new price from the month to fill next,
// whichever month the box shows; once December is entered, Enter chooses
// nothing and the question waits for a month.
TEST_F(RateChange, EnterNeverRepricesAMonthAlreadyEntered) {
  const struct {
    const char* what;
    int entered;  // January to this month hold 300 kWh
    int boxMonth;
    std::initializer_list<Qt::Key> keys;
    int suggested;
    const char* priceAfter;
    int firstRepriced;  // 13: none
  } cases[] = {
      {"June entered, the box on June", 6, 6, {Qt::Key_Return}, 7, "35", 13},
      {"every month entered: Enter alone chooses nothing", 12, 6, {Qt::Key_Return, Qt::Key_Escape}, 0, "17", 13},
      {"every month entered: December chosen with End", 12, 6, {Qt::Key_End, Qt::Key_Return}, 0, "35", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    for (int month = 1; month <= c.entered; ++month) Register(month);
    Months()->setCurrentIndex(c.boxMonth - 1);
    ChangePriceWithKeys(QStringLiteral("35"), c.keys);
    EXPECT_EQ(m_suggested, c.suggested);
    EXPECT_EQ(Price()->text().toStdString(), c.priceAfter);
    for (int month = 1; month <= c.entered; ++month) {
      EXPECT_EQ(Cell(11, month), month >= c.firstRepriced ? QStringLiteral("11280") : QStringLiteral("5880"))
          << month << "月";
    }
    EXPECT_EQ(m_messages, 0);
    m_form.reset();
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
  }
}

// The line under the choice names the entered months that the choice
// would price again, and follows the choice.
TEST(RateChangeQuestion, NamesTheEnteredMonthsAChoiceReprices) {
  LedgerTable table;
  table.FillInitial();
  for (int month : {1, 2, 3, 5}) table.SetCellText(1, MonthRow(month), "300");
  MonthRecords records;
  const struct {
    int first;
    const char* said;
  } cases[] = {
      {6, "登録した月の金額は変わりません。"},
      {1, "登録した 1月・2月・3月・5月 も、\n新しい値で計算し直します。"},
      {3, "登録した 3月・5月 も、\n新しい値で計算し直します。"},
      {4, "登録した 5月 も、\n新しい値で計算し直します。"},
  };
  RateChangeDialog dialog(QStringLiteral("電力の単価"), QStringLiteral("31.2"), QStringLiteral("36.4"), table, records);
  EXPECT_EQ(dialog.FirstMonth(), 6) << "the month after the last entered";
  for (const auto& c : cases) {
    dialog.FirstMonthBox()->setCurrentIndex(c.first - 1);
    EXPECT_EQ(dialog.RepricedText(), QString::fromUtf8(c.said)) << c.first;
  }
  for (int month : {4, 6, 7, 8, 9, 10, 11, 12}) table.SetCellText(2, MonthRow(month), "20");
  RateChangeDialog full(QStringLiteral("電力の単価"), QStringLiteral("31.2"), QStringLiteral("36.4"), table, records);
  EXPECT_EQ(full.FirstMonth(), 0);
  EXPECT_EQ(full.FirstMonthBox()->currentIndex(), -1);
  EXPECT_EQ(full.RepricedText(), QStringLiteral("12月まで登録してあります。\nどの月から使うかを選んでください。"));
  QPushButton* apply = nullptr;
  for (QPushButton* button : full.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("適用")) apply = button;
  }
  ASSERT_NE(apply, nullptr);
  EXPECT_FALSE(apply->isEnabled());
  full.FirstMonthBox()->setCurrentIndex(11);
  EXPECT_TRUE(apply->isEnabled());
  EXPECT_EQ(full.RepricedText(), QStringLiteral("登録した 12月 も、\n新しい値で計算し直します。"));
}

TEST_F(RateChange, APriceSetWithoutTheFocusIsAskedAboutAndSavedAlike) {
  Start();
  for (int month = 1; month <= 6; ++month) Register(month);
  Months()->setCurrentIndex(6);
  QuantityFields()[0]->setFocus();
  ChangePrice(QStringLiteral("35"), 7, false);
  EXPECT_EQ(m_suggested, 7) << "asked as a typed price is";
  EXPECT_NE(ReadSettings().find("E_m=35\r\n"), std::string::npos) << "saved at once, not at the end";
  Register(7);
  EXPECT_EQ(Cell(11, 6), QStringLiteral("5880")) << "June keeps 17 yen";
  EXPECT_EQ(Cell(11, 7), QStringLiteral("11280"));
  // Stopped, the field shows the price in force again, and registering
  // uses that.
  ChangePrice(QStringLiteral("50"), 0, false);
  EXPECT_EQ(Price()->text(), QStringLiteral("35"));
  Register(8);
  EXPECT_EQ(Cell(11, 8), QStringLiteral("11280"));
}

TEST_F(RateChange, ALedgerWithNothingEnteredTakesTheRateWithoutAQuestion) {
  Start();
  Price()->setFocus();
  Price()->setText(QStringLiteral("35"));
  emit Price()->editingFinished();
  Register(3);
  EXPECT_EQ(Cell(11, 3), QStringLiteral("11280"));
  EXPECT_EQ(m_messages, 0);
  EXPECT_NE(ReadSettings().find("E_m=35\r\n"), std::string::npos) << "the settings follow at once";
}

}  // namespace
}  // namespace nuvrel
