// A screen reader can name every control, and the keyboard alone reaches
// every task.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ui/widgets/spin_edit.h"
#include "ui/widgets/string_grid.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

class Accessibility : public WindowTest {
 protected:
  MainWindow& Open() {
    MainWindow& form = Start();
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
  }
  static QString NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
  }
  // The label a screen reader reads out with the control.
  static QString LabelOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible) return {};
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
      return other->text(QAccessible::Name);
    }
    return {};
  }
};

TEST_F(Accessibility, EveryControlSaysWhatItIs) {
  MainWindow& form = Open();
  // The settings page is built when its tab is first opened.
  Pages()->setCurrentIndex(6);
  const struct {
    const char* object;
    const char* name;
  } cases[] = {
      {"SpinEdit1", "電力（kwh）"},
      {"SpinEdit4", "LPガス(m3)"},
      {"SpinEdit8", "ゴミ袋（45L袋）"},
      {"Button1", "登録"},
      {"StringGrid1", "月別の記録"},
      {"Edit1", "C係数 電力（kwh）"},
      {"Edit8", "C係数 ゴミ（45L袋）"},
      {"Edit9", "単価 電力（kwh）"},
      {"Edit15", "単価 灯油(L)"},
      {"Edit16", "基本料金／月 電力（kwh）"},
      {"Edit19", "基本料金／月 LPガス(m3)"},
      {"Button2", "データ初期化"},
      {"HouseholdButton", "世帯の情報…"},
  };
  for (const auto& c : cases) {
    QWidget* widget = form.findChild<QWidget*>(QString::fromLatin1(c.object));
    ASSERT_NE(widget, nullptr) << c.object;
    EXPECT_EQ(NameOf(widget), QString::fromUtf8(c.name)) << c.object;
  }
  // On Linux a combo box's name is its current item; its label comes as a
  // relation.
  EXPECT_EQ(LabelOf(Months()), "月");
  EXPECT_EQ(LabelOf(QuantityFields()[1]), "上水道(m3)");
  // Nothing that takes the focus is left without a name.
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy() || widget->objectName().isEmpty()) continue;
    EXPECT_FALSE(NameOf(widget).isEmpty()) << widget->objectName().toStdString();
  }
}

TEST_F(Accessibility, GridCellsAreReadWithTheirHeaders) {
  Open();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->tableInterface(), nullptr);
  QAccessibleInterface* cell = grid->tableInterface()->cellAt(2, 0);  // table cell (1, 3)
  ASSERT_NE(cell, nullptr);
  QAccessibleTableCellInterface* table = cell->tableCellInterface();
  ASSERT_NE(table, nullptr);
  // Header cells come new on every call and belong to the caller.
  const QList<QAccessibleInterface*> rowHeaders = table->rowHeaderCells();
  const QList<QAccessibleInterface*> columnHeaders = table->columnHeaderCells();
  QStringList rowNames, columnNames;
  for (QAccessibleInterface* header : rowHeaders) rowNames << header->text(QAccessible::Name);
  for (QAccessibleInterface* header : columnHeaders) columnNames << header->text(QAccessible::Name);
  for (QAccessibleInterface* header : rowHeaders + columnHeaders) {
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
  }
  EXPECT_EQ(rowNames, QStringList{"３月"});
  EXPECT_EQ(columnNames, QStringList{"電力(kwh)"});
  EXPECT_EQ(cell->text(QAccessible::Name), "0");
}

// Every task from the keyboard: choose a month, type its quantities,
// register, walk the grid, change a rate, reset the ledger.
TEST_F(Accessibility, TheKeyboardAloneReachesEveryTask) {
  Open();
  auto focused = [] { return QApplication::focusWidget(); };
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); };
  auto type = [&](const char* text) { QTest::keyClicks(focused(), QString::fromLatin1(text)); };

  ASSERT_EQ(focused(), Months());
  type("3");
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), QuantityFields()[0]);
  type("300");
  key(Qt::Key_Tab);
  type("20");
  for (int i = 0; i < 7; ++i) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), RegisterButton());
  key(Qt::Key_Space);
  EXPECT_EQ(Cell(1, 3), "300");
  EXPECT_EQ(Cell(2, 3), "20");

  while (focused() != Grid() && focused() != Months()) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), Grid());
  key(Qt::Key_Down);
  EXPECT_EQ(Grid()->CurrentRow(), 4);
  EXPECT_EQ(Months()->currentText(), "4");

  key(Qt::Key_Tab);  // the tab row
  for (int i = 0; i < 6; ++i) key(Qt::Key_Right);
  EXPECT_EQ(Pages()->currentIndex(), 6) << "the settings page";
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), RateFields()[0]);
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  type("0.2");
  EXPECT_EQ(RateFields()[0]->text(), "0.2");
  // Leaving the field asks from which month; Enter takes the month offered.
  AnswerQuestionWithKeys({Qt::Key_Return});
  key(Qt::Key_Tab);
  // The test platform leaves no window active after a question, where a
  // desktop gives the focus back.
  m_form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
  ASSERT_EQ(focused(), RateFields()[1]);
  for (int i = 0; i < 18; ++i) key(Qt::Key_Tab);
  EXPECT_EQ(Cell(9, 4), "0") << "April, the month offered, has nothing to reprice";
  EXPECT_NE(Cell(9, 3), "0");
  ASSERT_EQ(focused(), ResetButton());
  AnswerQuestionWithKeys({Qt::Key_Tab, Qt::Key_Space});  // from "いいえ" to "はい", pressed
  key(Qt::Key_Space);
  EXPECT_EQ(Cell(1, 3), "0");
  EXPECT_EQ(m_messages, 0);
}

}  // namespace
}  // namespace nuvrel
