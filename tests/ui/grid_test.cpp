// The ledger grid over the one table.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTest>

#include <array>

#include "core/registration.h"
#include "ui/widgets/ledger_model.h"
#include "ui/widgets/string_grid.h"
#include "tests/support/ledger_texts.h"
#include "tests/support/test_files.h"
#include "window_fixture.h"

namespace nuvrel {
namespace {

// The model alone, over a bare table: what the grid shows of each change.
LedgerTable FilledTable() {
  LedgerTable table;
  table.FillInitial();
  return table;
}

TEST(LedgerModel, StaysConsistentThroughEveryKindOfChange) {
  LedgerTable table = FilledTable();
  LedgerModel model(table);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  RateSettings rates;
  RegisterMonth(table, rates, 4, {1, 2, 3, 4, 5, 6, 7, 8}, NumberFormat{});
  RecalculateTotals(table, rates, NumberFormat{});
  table.MoveRow(13, 2);
  table.ResetValues();
  table.WriteLabels();
  EXPECT_EQ(model.rowCount(), 16);
  EXPECT_EQ(model.columnCount(), 11);
}

TEST(LedgerModel, ShowsTheTableWithRowZeroAndColumnZeroAsHeaders) {
  LedgerTable table = FilledTable();
  LedgerModel model(table);
  table.SetCellText(4, 7, "12.5");
  table.SetCellText(0, 7, "７月!");
  EXPECT_EQ(model.index(6, 3).data().toString(), "12.5");
  EXPECT_EQ(model.headerData(6, Qt::Vertical).toString(), "７月!");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "都市ガス(m3)");
  EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

class LedgerGrid : public WindowTest {};

TEST_F(LedgerGrid, SelectingACellSelectsItsWholeRow) {
  MainWindow& form = Start();
  form.show();
  StringGrid* grid = Grid();
  const QModelIndex cell = grid->Model()->index(3, 4);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
  EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
  EXPECT_TRUE(grid->selectionModel()->isRowSelected(3, {}));
}

// Everything that reads the ledger goes by position: a dragged row label
// moves nothing, makes no step and changes nothing saved; the first drag
// says why at the foot of the window.
TEST_F(LedgerGrid, DraggingARowHeaderMovesNothingAndSaysWhy) {
  // Saved and read back, the file holds what an unchanged table saves as.
  for (int run = 0; run < 2; ++run) {
    Start();
    Stop();
    m_form.reset();
  }
  const std::string saved = test::ReadBytes(LedgerPath());
  MainWindow& form = Start();
  form.show();
  StringGrid* grid = Grid();
  const LedgerTable before = form.Table();
  QHeaderView* header = grid->verticalHeader();
  auto* notice = Child<QLabel>("Notice");
  const auto drag = [&](int fromSection, int toSection) {
    const int from = header->sectionViewportPosition(fromSection) + 7;
    const int to = header->sectionViewportPosition(toSection) + 7;
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, from));
    for (int y = from; y != to; y += from < to ? 7 : -7) {
      QMouseEvent move(QEvent::MouseMove, QPointF(10, y), header->viewport()->mapToGlobal(QPointF(10, y)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(header->viewport(), &move);
    }
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, to));
  };

  drag(12, 4);  // "計" onto May
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_FALSE(notice->isHidden());
  EXPECT_EQ(notice->text(), QStringLiteral("行は月の順に並んでいます。行を動かすことはできません。"));
  EXPECT_FALSE(Child<QAction>("UndoAction")->isEnabled()) << "no step to take back";
  EXPECT_TRUE(header->viewport()->cursor().shape() == Qt::ArrowCursor) << "no drag cursor";

  notice->hide();
  drag(1, 8);  // February onto September: said once a run
  EXPECT_TRUE(form.Table().HasSameCells(before));
  EXPECT_TRUE(notice->isHidden());
  for (int section = 0; section < header->count(); ++section) {
    EXPECT_EQ(header->visualIndex(section), section);  // the view's own order stays put
  }
  Stop();
  EXPECT_EQ(test::ReadBytes(LedgerPath()), saved);
}

}  // namespace
}  // namespace nuvrel

namespace nuvrel {
namespace {

// What the grid cuts off, a tooltip shows whole; what fits shows none.
TEST_F(LedgerGrid, CutTextsShowWholeInATooltip) {
  std::vector<std::string> lines = FreshLedgerLines();
  lines[2] = test::QuotedLine({"２月", "1234567890.12345", "5", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  lines[3] = test::QuotedLine({"３月の電気と水道", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  WriteLedger(lines);
  MainWindow& form = Start();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  StringGrid* grid = Grid();
  const auto tipAt = [](QWidget* viewport, QPoint pos) {
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  const auto cellCentre = [grid](int column, int row) {
    return grid->visualRect(grid->model()->index(row - 1, column - 1)).center();
  };
  QHeaderView* rows = grid->verticalHeader();
  const auto rowCentre = [rows](int row) {
    return QPoint(rows->width() / 2, rows->sectionViewportPosition(row - 1) + rows->sectionSize(row - 1) / 2);
  };
  const struct {
    const char* what;
    QWidget* viewport;
    QPoint pos;
    QString tip;
  } cases[] = {
      {"a long quantity", grid->viewport(), cellCentre(1, 2), QStringLiteral("1234567890.12345")},
      {"a short one", grid->viewport(), cellCentre(2, 2), QString()},
      {"a cut row label", rows->viewport(), rowCentre(3), QStringLiteral("３月の電気と水道")},
      {"a row label drawn narrower to fit", rows->viewport(), rowCentre(15), QString()},
      {"a row label that fits", rows->viewport(), rowCentre(1), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tipAt(c.viewport, c.pos), c.tip) << c.what;
    QToolTip::hideText();
    for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait) QTest::qWait(20);
  }
}

// The ledger's headings at the widths its columns are given, in the face
// the window ships with: each shows whole, narrowed where it must be.
TEST_F(LedgerGrid, EveryHeadingShowsWholeAtItsColumnsWidth) {
  Start();
  StringGrid* grid = Grid();
  for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
    for (int section = 0; section < header->count(); ++section) {
      const QString text = grid->model()->headerData(section, header->orientation()).toString();
      const int width = header->orientation() == Qt::Horizontal ? header->sectionSize(section) : header->width();
      EXPECT_TRUE(GridHeader::ShowsWhole(header->font(), text, width)) << text.toStdString() << " in " << width;
    }
  }
  const QFont font = grid->verticalHeader()->font();
  EXPECT_EQ(GridHeader::FontFor(font, QStringLiteral("１月"), 34), font) << "a heading that fits keeps the face";
  const QFont narrowed = GridHeader::FontFor(font, QStringLiteral("CO2計"), 34);
  EXPECT_LT(narrowed.stretch(), 100);
  EXPECT_GE(narrowed.stretch(), GridHeader::kNarrowestStretch);
  EXPECT_FALSE(GridHeader::ShowsWhole(font, QStringLiteral("３月の電気と水道"), 34));
}

// Where the keyboard is: the current row is framed in the text colour
// while the grid has the focus, and only then.
TEST_F(LedgerGrid, TheCurrentRowIsFramedWhileTheGridHasTheFocus) {
  MainWindow& form = Start();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  StringGrid* grid = Grid();
  grid->SelectCell(1, 4);
  const QColor frame = grid->palette().color(QPalette::Text);
  const auto edgeColours = [grid] {
    const QImage image = grid->viewport()->grab().toImage();
    const int top = grid->rowViewportPosition(3);
    // The grid lines above and below the row.
    return std::array<QColor, 2>{image.pixelColor(20, top - 1), image.pixelColor(20, top + grid->rowHeight(3) - 1)};
  };
  grid->setFocus();
  ASSERT_TRUE(grid->hasFocus());
  for (const QColor& colour : edgeColours()) EXPECT_EQ(colour, frame) << colour.name().toStdString();
  Months()->setFocus();
  ASSERT_FALSE(grid->hasFocus());
  for (const QColor& colour : edgeColours()) EXPECT_NE(colour, frame) << colour.name().toStdString();
}

}  // namespace
}  // namespace nuvrel
