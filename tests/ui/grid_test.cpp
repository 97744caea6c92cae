// The ledger grid over the one table.

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>

#include "core/registration.h"
#include "form_fixture.h"
#include "ui/ledger_model.h"
#include "ui/string_grid.h"

namespace nuvrel {
namespace {

class Grid : public FormTest {};

TEST_F(Grid, ModelStaysConsistentThroughEveryKindOfChange) {
  TForm1& form = Start();
  QAbstractItemModelTester tester(form.StringGrid1->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  RateSettings rates;
  RegisterMonth(form.Table(), rates, 4, {1, 2, 3, 4, 5, 6, 7, 8}, form.Format());
  RecalculateTotals(form.Table(), rates, form.Format());
  form.Table().MoveRow(13, 2);
  form.Table().ResetValues();
  form.Table().WriteLabels();
  EXPECT_EQ(form.StringGrid1->Model()->rowCount(), 16);
  EXPECT_EQ(form.StringGrid1->Model()->columnCount(), 11);
}

TEST_F(Grid, ShowsTheTableWithRowZeroAndColumnZeroAsHeaders) {
  TForm1& form = Start();
  form.Table().SetCellText(4, 7, "12.5");
  form.Table().SetCellText(0, 7, "７月!");
  const LedgerModel* model = form.StringGrid1->Model();
  EXPECT_EQ(model->index(6, 3).data().toString(), "12.5");
  EXPECT_EQ(model->headerData(6, Qt::Vertical).toString(), "７月!");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "都市ガス(m3)");
  EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(Grid, SelectingACellSelectsItsWholeRow) {
  TForm1& form = Start();
  form.show();
  StringGrid* grid = form.StringGrid1;
  const QModelIndex cell = grid->Model()->index(3, 4);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
  EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(3, {}));
}

TEST_F(Grid, DraggingARowHeaderMovesTheRowTexts) {
  TForm1& form = Start();
  form.show();
  StringGrid* grid = form.StringGrid1;
  QHeaderView* header = grid->verticalHeader();
  const int from = header->sectionViewportPosition(12) + 7;  // "計", table row 13
  const int to = header->sectionViewportPosition(4) + 7;     // table row 5
  QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, from));
  for (int y = from; y >= to; y -= 7) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, y), header->viewport()->mapToGlobal(QPointF(10, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
  }
  QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, to));

  EXPECT_EQ(Cell(0, 5), "計");
  EXPECT_EQ(Cell(0, 6), "５月");
  EXPECT_EQ(Cell(0, 13), "１２月");
  for (int section = 0; section < header->count(); ++section) {
    EXPECT_EQ(header->visualIndex(section), section);  // the view's own order stays put
  }
  EXPECT_EQ(grid->Model()->headerData(4, Qt::Vertical).toString(), "計");
}

}  // namespace
}  // namespace nuvrel
