// Copying from the ledger grid: what a spreadsheet gets from Ctrl+C and the
// context menu, over a bare grid whose table the test fills itself.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <string>

#include "tests/support/qt_printers.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/string_grid.h"

namespace nuvrel {
namespace {

// The heading line and one line per table row of the fixture ledger.
const QString kHeadings = QStringLiteral(
    "\t電力(kwh)\t上水道(m3)\t都市ガス(m3)\tLPガス(m3)\tガソリン(L)\t軽油(L)\t灯油(L)\tゴミ(45L袋)\tC計(kg)\tCO2計("
    "kg)\t金額(円)");
const QString kZeros = QStringLiteral("\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
const QString kRows[] = {
    {},
    QStringLiteral("１月\t120\t15\t0\t0\t30.5\t0\t0\t4\t40.25\t148.925\t12345"),
    QStringLiteral("２月\t98,5\t14\t0\t0\t0\t0\t0\t3\t0\t0\t1234567"),
    QStringLiteral("３月") + kZeros,
    QStringLiteral("４月") + kZeros,
    QStringLiteral("５月") + kZeros,
    QStringLiteral("６月") + kZeros,
    QStringLiteral("７月") + kZeros,
    QStringLiteral("８月") + kZeros,
    QStringLiteral("９月") + kZeros,
    QStringLiteral("１０月") + kZeros,
    QStringLiteral("１１月") + kZeros,
    QStringLiteral("１２月") + kZeros,
    QStringLiteral("計\t218.5\t29\t0\t0\t30.5\t0\t0\t7\t40.25\t148.925\t1246912"),
    QStringLiteral("C計") + kZeros,
    QStringLiteral("CO2計") + kZeros,
    QStringLiteral("金額") + kZeros,
};

class GridCopy : public ::testing::Test {
 public:
  GridCopy() : m_grid(m_table) {
    m_table.FillInitial();
    // Cells as the program writes them: plain digits, a decimal point or
    // a comma where the locale has one, no thousands separators.
    const auto setRow = [this](int row, std::initializer_list<const char*> cells) {
      int column = 1;
      for (const char* cell : cells) m_table.SetCellText(column++, row, cell);
    };
    setRow(1, {"120", "15", "0", "0", "30.5", "0", "0", "4", "40.25", "148.925", "12345"});
    setRow(2, {"98,5", "14", "0", "0", "0", "0", "0", "3", "0", "0", "1234567"});
    setRow(13, {"218.5", "29", "0", "0", "30.5", "0", "0", "7", "40.25", "148.925", "1246912"});
    m_grid.SetSelectCellHandler([this](int, int) { ++m_selectCalls; });
    m_grid.resize(800, 300);
    m_grid.show();
    m_grid.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_grid));
    QApplication::clipboard()->clear();
  }

  // Keys as a user presses them, with the grid focused.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    m_grid.setFocus();
    QTest::keyClick(&m_grid, key, modifiers);
  }
  static QString Copied() { return QApplication::clipboard()->text(); }
  static QString Lines(std::initializer_list<int> rows) {
    QStringList lines{kHeadings};
    for (int row : rows) lines << kRows[row];
    return lines.join('\n');
  }

  LedgerTable m_table;
  StringGrid m_grid;
  int m_selectCalls = 0;
};

TEST_F(GridCopy, CtrlCCopiesTheSelectedRowsWithTheHeadings) {
  const struct {
    const char* what;
    std::function<void(GridCopy&)> select;
    QString text;
  } cases[] = {
      {"one row", [](GridCopy& t) { t.m_grid.SelectCell(1, 2); }, Lines({2})},
      {"a totals row", [](GridCopy& t) { t.m_grid.SelectCell(5, 13); }, Lines({13})},
      {"two rows, top to bottom",
       [](GridCopy& t) {
         t.m_grid.SelectCell(1, 13);
         t.m_grid.selectionModel()->select(t.m_grid.Model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
       },
       Lines({1, 13})},
  };
  for (const auto& c : cases) {
    QApplication::clipboard()->clear();
    c.select(*this);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Copied(), c.text) << c.what;
  }
}

TEST_F(GridCopy, CtrlAThenCtrlCCopiesTheWholeLedger) {
  m_grid.SelectCell(4, 2);
  m_selectCalls = 0;
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  const QString text = Copied();
  EXPECT_EQ(text.split('\n').size(), 17);
  EXPECT_EQ(text, Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // Selecting all moved nothing and asked the handler nothing.
  EXPECT_EQ(m_selectCalls, 0);
  EXPECT_EQ(m_grid.CurrentRow(), 2);
  EXPECT_EQ(m_grid.CurrentColumn(), 4);
  EXPECT_EQ(m_grid.selectionModel()->selectedRows().size(), 16);
  // The next move of the current row selects that row alone.
  Key(Qt::Key_Down);
  EXPECT_EQ(m_selectCalls, 1);
  EXPECT_EQ(m_grid.selectionModel()->selectedRows().size(), 1);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Copied(), Lines({3}));
}

TEST_F(GridCopy, TheSameCellsGoAlongAsAnHtmlTable) {
  m_grid.SelectCell(1, 2);
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasHtml());
  const QString html = data->html();
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><th></th><th>電力(kwh)</th>"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><th>２月</th><td>98,5</td><td>14</td>"))) << html.toStdString();
  EXPECT_EQ(html.count(QStringLiteral("<tr>")), 2);
}

TEST_F(GridCopy, NothingSelectedCopiesNothing) {
  QApplication::clipboard()->setText(QStringLiteral("kept"));
  m_grid.selectionModel()->clearSelection();
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Copied(), QStringLiteral("kept"));
}

}  // namespace
}  // namespace nuvrel
