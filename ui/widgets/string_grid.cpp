#include "ui/widgets/string_grid.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QToolTip>
#include <QMouseEvent>
#include <QPainter>

#include "core/ledger_copy.h"
#include "ui/window/guard.h"
#include "ui/widgets/ledger_model.h"

namespace nuvrel {
namespace {

// A cell or heading whose text the grid cuts shows the whole text as a
// tooltip; one that fits shows none.
class CutTextTips : public QObject {
 public:
  explicit CutTextTips(StringGrid* grid) : QObject(grid), m_grid(grid) {
    for (QAbstractScrollArea* area : std::initializer_list<QAbstractScrollArea*>{
             grid, grid->horizontalHeader(), grid->verticalHeader()}) {
      area->viewport()->installEventFilter(this);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QWidget* viewport = static_cast<QWidget*>(watched);
    const auto [text, rect, whole] = TextAt(viewport, help->pos());
    if (!text.isEmpty() && !whole) {
      QToolTip::showText(help->globalPos(), text, viewport, rect);
    } else {
      QToolTip::hideText();
    }
    return true;
  }

 private:
  struct Placed {
    QString text;
    QRect rect;
    bool whole;
  };

  Placed TextAt(QWidget* viewport, QPoint pos) const {
    for (QHeaderView* header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
      if (viewport != header->viewport()) continue;
      const int section = header->logicalIndexAt(pos);
      if (section < 0) return {};
      const int start = header->sectionViewportPosition(section);
      const QRect rect = header->orientation() == Qt::Horizontal
                             ? QRect(start, 0, header->sectionSize(section), viewport->height())
                             : QRect(0, start, viewport->width(), header->sectionSize(section));
      const QString text = m_grid->model()->headerData(section, header->orientation()).toString();
      return {text, rect, GridHeader::ShowsWhole(header->font(), text, rect.width())};
    }
    const QModelIndex index = m_grid->indexAt(pos);
    if (!index.isValid()) return {};
    const QString text = index.data().toString();
    const QRect rect = m_grid->visualRect(index);
    const int margin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    return {text, rect, viewport->fontMetrics().horizontalAdvance(text) + 2 * margin <= rect.width()};
  }

  StringGrid* m_grid;
};

}  // namespace

RowHeader::RowHeader(QWidget* parent) : GridHeader(Qt::Vertical, parent) {
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
}

void RowHeader::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
}

void RowHeader::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void RowHeader::mouseReleaseEvent(QMouseEvent* event) {
  if (m_pressed < 0 || event->button() != Qt::LeftButton) return;
  const int target = logicalIndexAt(event->position().toPoint());
  const int from = std::exchange(m_pressed, -1);
  if (target < 0) return;
  if (target != from) {
    emit rowDragAttempted();
  } else {
    emit rowClicked(target + 1);
  }
}

StringGrid::StringGrid(LedgerTable& table, QWidget* parent)
    : QTableView(parent), m_table(table), m_model(new LedgerModel(table, this)) {
  setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
  setVerticalHeader(new RowHeader(this));
  setModel(m_model);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTabKeyNavigation(false);  // Tab moves on to the next control
  new CutTextTips(this);

  QHeaderView* columns = horizontalHeader();
  columns->setMinimumSectionSize(0);
  columns->setDefaultSectionSize(kDefaultColumnWidth);
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setSectionsMovable(false);
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setFixedHeight(kRowHeight);

  auto* rows = static_cast<RowHeader*>(verticalHeader());
  rows->setMinimumSectionSize(0);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setFixedWidth(kDefaultColumnWidth);
  connect(rows, &RowHeader::rowDragAttempted, this, &StringGrid::rowDragAttempted);
  connect(rows, &RowHeader::rowClicked, this, [this](int row) {
    if (SelectByUser(CurrentColumn(), row)) ScrollToCurrentRow();
  });
}

void StringGrid::CopySelection() {
  std::vector<int> rows;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (selectionModel()->rowIntersectsSelection(row, {})) rows.push_back(row + 1);
  }
  if (rows.empty()) return;
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(LedgerRowsAsText(m_table, rows)));
  data->setHtml(QString::fromStdString(LedgerRowsAsHtml(m_table, rows)));
  QApplication::clipboard()->setMimeData(data);
}

void StringGrid::SelectAllRows() {
  // The selection model takes a block of rows whatever the view's single
  // selection lets a click do; the current index is not touched.
  const QItemSelection all(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
  selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StringGrid::SelectCell(int column, int row) {
  if (m_selectCell) m_selectCell(column, row);
  selectionModel()->setCurrentIndex(m_model->index(row - 1, column - 1),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int StringGrid::CurrentRow() const { return currentIndex().row() + 1; }

int StringGrid::CurrentColumn() const { return std::max(currentIndex().column(), 0) + 1; }

void StringGrid::ScrollToCurrentRow() { scrollTo(currentIndex()); }

bool StringGrid::SelectByUser(int column, int row) {
  return RunGuarded([&] { SelectCell(column, row); });
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  const int row = CurrentRow();
  int target;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      target = row - 1;
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      target = row + 1;
      break;
    case Qt::Key_PageUp:
      target = row - VisibleRows();
      break;
    case Qt::Key_PageDown:
      target = row + VisibleRows();
      break;
    case Qt::Key_Home:
      target = 1;
      break;
    case Qt::Key_End:
      target = kLedgerRows - 1;
      break;
    default:
      // Copy and Select All come here only when their actions' shortcuts
      // did not take the keys; every other key (typing in particular,
      // which Qt would use to search) belongs to someone else.
      if (event->matches(QKeySequence::Copy)) {
        CopySelection();
      } else if (event->matches(QKeySequence::SelectAll)) {
        SelectAllRows();
      } else {
        event->ignore();
      }
      return;
  }
  event->accept();
  target = std::clamp(target, 1, kLedgerRows - 1);
  if (target != row && SelectByUser(CurrentColumn(), target)) ScrollToCurrentRow();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  m_selecting = false;
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex cell = indexAt(event->position().toPoint());
  if (!cell.isValid()) return;
  // Pressing the current row again runs the handler as well, so the row
  // is reloaded.
  m_selecting = SelectByUser(cell.column() + 1, cell.row() + 1);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
  if (!m_selecting || !(event->buttons() & Qt::LeftButton)) return;
  const int target = RowUnder(event->position().toPoint().y());
  const int column = ColumnUnder(event->position().toPoint().x());
  // Every row passed over becomes current in turn, even when the pointer
  // moved several rows at once.
  for (int row = CurrentRow(); row != target;) {
    row += target > row ? 1 : -1;
    if (!SelectByUser(column, row)) {
      m_selecting = false;
      return;
    }
  }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_selecting = false;
}

void StringGrid::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  const int row = currentIndex().row();
  if (!hasFocus() || row < 0) return;
  // Where the keyboard is: the selection's colour looks the same whether
  // the grid has the focus or not, so the current row gets a dark frame
  // over its grid lines while it does.
  const int last = m_model->columnCount() - 1;
  // Edges on the grid lines above the row (its neighbour's last pixel)
  // and its own last pixel, each 2 pixels wide, inwards from those lines.
  const QRectF band(0, rowViewportPosition(row) - 1, columnViewportPosition(last) + columnWidth(last),
                    rowHeight(row));
  QPainter painter(viewport());
  QPen pen(palette().color(QPalette::Text), 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(band);
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

int StringGrid::RowUnder(int y) const {
  // Above or below the rows shown, the nearest row shown.
  const int first = std::max(rowAt(0), 0);
  int last = rowAt(viewport()->height() - 1);
  if (last < 0) last = m_model->rowCount() - 1;
  int row = rowAt(y);
  if (row < 0) row = y < rowViewportPosition(first) ? first : last;
  return std::clamp(row, first, last) + 1;
}

int StringGrid::ColumnUnder(int x) const {
  const int column = columnAt(x);
  return column < 0 ? CurrentColumn() : column + 1;
}

int StringGrid::VisibleRows() const {
  // Whole rows that fit in the view, as a page.
  return std::max(viewport()->height() / kRowHeight, 1);
}

void StringGrid::SetColumnWidth(int tableColumn, int width) {
  if (tableColumn == 0) {
    verticalHeader()->setFixedWidth(width);
  } else {
    setColumnWidth(tableColumn - 1, width);
  }
}

int StringGrid::ColumnWidth(int tableColumn) const {
  return tableColumn == 0 ? verticalHeader()->width() : columnWidth(tableColumn - 1);
}

}  // namespace nuvrel
