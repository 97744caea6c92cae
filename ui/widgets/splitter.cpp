/*
 * Divides the height between two stacked panels and lets the mouse move the bar between them. A
 * press starts a drag, moves shift only a line, and release or Escape ends it through EndDrag,
 * which applies or drops the result. SplitAfterDrag sets the limits for both the line and the
 * final heights, so the two agree.
 */
#include "ui/widgets/splitter.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace nuvrel {

PanelHeights SplitAfterDrag(int total, int barTop) {
  // The lower bound shrinks with a total under 30, since clamp needs its bounds in order. With a
  // total of 200, a bar at 10 gives 30 and 170; one at 180 would leave 20 below, so the top takes
  // all 200.
  const int top = std::clamp(barTop, std::min(kMinimumPanelHeight, total), std::max(total, 0));
  const int bottom = total - top;
  if (bottom <= kMinimumPanelHeight) return {total, 0};
  return {top, bottom};
}

Splitter::Splitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setOpaqueResize(false);
  setHandleWidth(kBarHeight);
  setChildrenCollapsible(true);
}

int Splitter::Total() const { return std::max(0, height() - kBarHeight); }

int Splitter::BottomHeight() const { return m_bottomHeight; }

void Splitter::SetBottomHeight(int height) {
  // Stored uncut by the space there is: with 100 stored and a total of 60 the panel gets 60, and
  // 100 again once the window has grown.
  m_bottomHeight = std::max(0, height);
  const int bottom = std::min(m_bottomHeight, Total());
  setSizes({Total() - bottom, bottom});
}

void Splitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  // A change of height goes to the upper panel alone.
  SetBottomHeight(m_bottomHeight);
}

QSplitterHandle* Splitter::createHandle() { return new SplitterBar(orientation(), this); }

void Splitter::ShowDragLine(int barTop) { setRubberBand(barTop); }

void Splitter::EndDrag(int barTop, bool apply) {
  setRubberBand(-1);
  if (!apply) return;
  const PanelHeights heights = SplitAfterDrag(Total(), barTop);
  SetBottomHeight(heights.bottom);
}

SplitterBar::SplitterBar(Qt::Orientation orientation, Splitter* parent)
    : QSplitterHandle(orientation, parent), m_splitter(parent) {
  setCursor(Qt::SizeVerCursor);
  setFocusPolicy(Qt::NoFocus);
}

int SplitterBar::BarTopAt(const QPoint& local) const {
  return std::clamp(mapToParent(local).y() - m_grabOffset, 0, m_splitter->Total());
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_dragging = true;
  m_grabOffset = event->position().toPoint().y();
  m_lastTop = y();
  // The bar takes no focus, so Escape reaches it only through this grab; both ways of ending the
  // drag must release it.
  grabKeyboard();
  m_splitter->ShowDragLine(m_lastTop);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  m_lastTop = BarTopAt(event->position().toPoint());
  m_splitter->ShowDragLine(SplitAfterDrag(m_splitter->Total(), m_lastTop).top);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging || event->button() != Qt::LeftButton) return;
  m_dragging = false;
  releaseKeyboard();
  m_splitter->EndDrag(BarTopAt(event->position().toPoint()), true);
}

void SplitterBar::keyPressEvent(QKeyEvent* event) {
  if (m_dragging && event->key() == Qt::Key_Escape) {
    m_dragging = false;
    releaseKeyboard();
    m_splitter->EndDrag(m_lastTop, false);
    return;
  }
  QSplitterHandle::keyPressEvent(event);
}

}  // namespace nuvrel
