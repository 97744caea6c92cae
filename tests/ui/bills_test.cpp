// What a slip says was paid stands for the month's estimate of that
// resource: the month, the resource's row and the year move by the
// difference and still agree, the entry is one step that Ctrl+Z takes
// back, and the next start reads it from co2-months.csv. A slip of two
// months shares its quantity and amount with the month before.

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTest>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/number_text.h"
#include "storage/month_records_file.h"
#include "ui/ledger/bill_entry.h"
#include "ui/widgets/ledger_model.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

constexpr std::size_t kWater = 1;

class Bills : public WindowTest {
 protected:
  void Register(int month, int electricity, int water) {
    Months()->setCurrentIndex(month - 1);
    QuantityFields()[0]->SetValue(electricity);
    QuantityFields()[kWater]->SetValue(water);
    QTest::mouseClick(RegisterButton(), Qt::LeftButton);
  }
  QAction* Action(const char* name) const { return m_form->findChild<QAction*>(QString::fromLatin1(name)); }
  // Opens "請求額を入力…" for the month chosen and hands its dialog to
  // `answer`.
  void WithBillDialog(const std::function<void(BillDialog&)>& answer) {
    AnswerDialogs([&] { Action("BillsAction")->trigger(); },
                  [&](QWidget* modal) {
                    auto* dialog = qobject_cast<BillDialog*>(modal);
                    if (dialog == nullptr) {
                      ADD_FAILURE() << "no bill dialog";
                      modal->close();
                      return;
                    }
                    answer(*dialog);
                  });
  }
  // Opens "請求額を入力…" for the month and enters the water slip.
  void EnterWaterBill(int month, const QString& amount, bool twoMonths) {
    Months()->setCurrentIndex(month - 1);
    WithBillDialog([&](BillDialog& dialog) {
      m_dialogTitle = dialog.windowTitle();
      dialog.AmountField(ResourceKind::Water)->setText(amount);
      dialog.TwoMonthsBox(ResourceKind::Water)->setChecked(twoMonths);
      dialog.accept();
    });
  }
  std::string Money(int month) const { return Cell(11, month).toStdString(); }
  QVariant MoneyCell(int month, int role) const {
    QAbstractItemModel* model = Grid()->Model();
    return model->data(model->index(month - 1, 10), role);
  }
  std::string MonthsFile() const {
    std::ifstream in(m_dir / std::string(kMonthRecordsFileName), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Restart() {
    Stop();
    m_form.reset();
    Start();
  }

  QString m_dialogTitle;
};

// March: 300 kWh at 17 yen and 780, 20 m3 of water at 200 yen and 1200:
// 5880 + 5200 = 11080 estimated. The water slip says 4701: 5880 + 4701.
TEST_F(Bills, AMarchWaterSlipStandsForItsEstimate) {
  const struct {
    const char* name;
    const char* typed;
    const char* note;
  } cases[] = {
      {"digits", "4701", "請求額（4701円）を含みます"},
      {"full-width, grouped", "４，７０１", "請求額（4701円）を含みます"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Register(3, 300, 20);
    EXPECT_EQ(Money(3), "11080");
    ExpectTheYearAgrees("11080");
    EXPECT_TRUE(Action("BillsAction")->isEnabled());

    EnterWaterBill(3, QString::fromUtf8(c.typed), false);
    EXPECT_EQ(m_dialogTitle, QStringLiteral("3月の請求額"));
    EXPECT_EQ(Money(3), "10581");
    EXPECT_EQ(Cell(2, 16).toStdString(), "4701") << "water's money for the year";
    ExpectTheYearAgrees("10581");
    EXPECT_EQ(MoneyCell(3, Qt::ToolTipRole).toString(), QString::fromUtf8(c.note));
    EXPECT_TRUE(MoneyCell(3, Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(MoneyCell(2, Qt::ToolTipRole).isValid()) << "an estimated month has no note";
    EXPECT_NE(MonthsFile().find("4701"), std::string::npos);

    Action("UndoAction")->trigger();
    EXPECT_EQ(Money(3), "11080");
    ExpectTheYearAgrees("11080");
    EXPECT_FALSE(MoneyCell(3, Qt::ToolTipRole).isValid());
    EXPECT_EQ(MonthsFile().find("4701"), std::string::npos) << "the undo is saved too";
    Action("RedoAction")->trigger();

    Restart();
    EXPECT_EQ(Money(3), "10581");
    ExpectTheYearAgrees("10581");
    EXPECT_EQ(MoneyCell(3, Qt::ToolTipRole).toString(), QString::fromUtf8(c.note));
    EXPECT_EQ(m_messages, 0);
    Stop();
    m_form.reset();
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
  }
}

// Tokyo water every two months: 47 m3 on February's slip for January and
// February, 23.5 m3 each. Without an amount each month is estimated with
// its own base charge: 23.5 * 200 + 1200 = 5900.
TEST_F(Bills, ATwoMonthWaterSlipCoversJanuaryAndFebruary) {
  const struct {
    const char* name;
    const char* amount;
    const char* january;
    const char* february;
    const char* year;
  } cases[] = {
      {"quantity only", "", "5900", "5900", "11800"},
      {"9403 yen", "9403", "4702", "4701", "9403"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    Register(2, 0, 47);
    EXPECT_EQ(Money(2), "10600");
    EnterWaterBill(2, QString::fromUtf8(c.amount), true);
    EXPECT_EQ(Cell(2, 1), QStringLiteral("23.5"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("23.5"));
    EXPECT_EQ(Cell(2, 13), QStringLiteral("47"));
    EXPECT_EQ(Money(1), c.january);
    EXPECT_EQ(Money(2), c.february);
    ExpectTheYearAgrees(c.year);

    Restart();
    EXPECT_EQ(Money(1), c.january);
    EXPECT_EQ(Money(2), c.february);
    ExpectTheYearAgrees(c.year);
    Stop();
    m_form.reset();
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
  }
}

// February's own 20 m3, then March's slip of 21 ticked "2か月分": sharing
// would put 10.5 in each month, so the household is asked first, and told
// what becomes of each month.
TEST_F(Bills, ATwoMonthSlipOverAMonthsOwnQuantityAsksFirst) {
  for (const bool share : {false, true}) {
    SCOPED_TRACE(share ? "shared" : "kept");
    Start();
    Register(2, 0, 20);
    Register(3, 0, 21);
    QString asked;
    Months()->setCurrentIndex(2);
    AnswerDialogs([&] { Action("BillsAction")->trigger(); },
                  [&](QWidget* modal) {
                    if (auto* dialog = qobject_cast<BillDialog*>(modal)) {
                      dialog->TwoMonthsBox(ResourceKind::Water)->setChecked(true);
                      dialog->accept();
                      return;
                    }
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    if (box == nullptr || box->objectName() != QStringLiteral("SharedQuantityQuestion")) {
                      ADD_FAILURE() << "no question before sharing";
                      modal->close();
                      return;
                    }
                    asked = box->informativeText();
                    PressButton(box, share ? QStringLiteral("分ける") : QStringLiteral("やめる"));
                  });
    EXPECT_TRUE(asked.contains(QStringLiteral("上水道: 2月 20 → 10.5 m3、3月 21 → 10.5 m3"))) << asked.toStdString();
    EXPECT_EQ(Cell(2, 2), share ? QStringLiteral("10.5") : QStringLiteral("20"));
    EXPECT_EQ(Cell(2, 3), share ? QStringLiteral("10.5") : QStringLiteral("21"));
    EXPECT_EQ(Action("UndoAction")->text().contains(QStringLiteral("請求額")), share) << "kept: no step at all";
    Stop();
    m_form.reset();
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) std::filesystem::remove_all(entry.path());
  }
}

// The estimate beside a slip is that of the slip as ticked. March's 47 m3
// of water at 240 yen from March on (February keeps 200): one month is
// 47 * 240 + 1200 = 12480; ticked "2か月分" it is the two halves as entering
// the slip computes them, each at its month's rates with its own base
// charge: 23.5 * 200 + 1200 + 23.5 * 240 + 1200 = 12740. The tick is
// reached and turned with the keyboard, and the texts are drawn whole, a
// sentence to a line.
TEST_F(Bills, TheEstimateFollowsTheTwoMonthTick) {
  Start();
  Register(2, 300, 10);
  Register(3, 300, 47);
  SetRate(10, QStringLiteral("240"), 3);
  ASSERT_EQ(Money(3), "18360");  // 5880 + 12480
  Months()->setCurrentIndex(2);
  std::vector<QString> shown;
  AnswerDialogs([&] { Action("BillsAction")->trigger(); },
                [&](QWidget* modal) {
                  if (auto* box = qobject_cast<QMessageBox*>(modal)) {  // sharing over February's own 10
                    PressButton(box, QStringLiteral("分ける"));
                    return;
                  }
                  auto* dialog = qobject_cast<BillDialog*>(modal);
                  if (dialog == nullptr) {
                    ADD_FAILURE() << "no bill dialog";
                    modal->close();
                    return;
                  }
                  EXPECT_EQ(dialog->accessibleName(), dialog->windowTitle());
                  for (auto* label : dialog->findChildren<QLabel*>()) {
                    EXPECT_FALSE(label->wordWrap()) << label->text().toStdString();
                    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                  }
                  QCheckBox* tick = dialog->TwoMonthsBox(ResourceKind::Water);
                  shown.push_back(dialog->ShownEstimate(ResourceKind::Water));
                  tick->setFocus();
                  QTest::keyClick(tick, Qt::Key_Space);
                  shown.push_back(dialog->ShownEstimate(ResourceKind::Water));
                  QTest::keyClick(tick, Qt::Key_Space);
                  shown.push_back(dialog->ShownEstimate(ResourceKind::Water));
                  QTest::keyClick(tick, Qt::Key_Space);
                  shown.push_back(dialog->ShownEstimate(ResourceKind::Water));
                  dialog->accept();
                });
  EXPECT_EQ(shown, (std::vector<QString>{"12480", "12740", "12480", "12740"}));
  // What was estimated is what the ledger now holds for the two months.
  EXPECT_EQ(Money(2), "11780");  // 5880 + 5900
  EXPECT_EQ(Money(3), "12720");  // 5880 + 6840
  EXPECT_EQ(m_messages, 0);

  // Opened again over the shared slip, it counts the whole slip again.
  Months()->setCurrentIndex(2);
  WithBillDialog([&](BillDialog& dialog) {
    EXPECT_TRUE(dialog.TwoMonthsBox(ResourceKind::Water)->isChecked());
    EXPECT_EQ(dialog.ShownEstimate(ResourceKind::Water), QStringLiteral("12740"));
    dialog.TwoMonthsBox(ResourceKind::Water)->setChecked(false);
    EXPECT_EQ(dialog.ShownEstimate(ResourceKind::Water), QStringLiteral("6840")) << "March's half alone";
    dialog.reject();
  });
}

// A slip written where the decimal separator is the other one ("2870,5"
// from a start in a locale that writes a comma) cannot be read here: the
// start says so, as any step of it does, and the window still opens over
// the year it read. The slip stays as it was written.
TEST_F(Bills, ASlipWithTheOtherDecimalSeparatorIsReportedAndTheWindowOpens) {
  const std::string slip = DecimalSeparatorOf(QLocale::system()) == ',' ? "2870.5" : "2870,5";
  MonthRecords records;
  records.Month(3).Billed(ResourceKind::Water).amount = slip;
  SaveMonthRecords(m_dir / std::string(kMonthRecordsFileName), records);
  WriteLedger(FreshLedgerLines());

  Start();
  EXPECT_GE(m_messages, 1);
  EXPECT_EQ(Months()->currentText(), "1");
  EXPECT_EQ(Cell(0, 3), QStringLiteral("３月"));
  Stop();
  EXPECT_NE(MonthsFile().find('"' + slip + '"'), std::string::npos) << MonthsFile();
}

}  // namespace
}  // namespace nuvrel
