#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace nuvrel {

// Where a drag of the bar between the two panels leaves them: the top panel
// keeps at least 30 pixels, and a bottom panel of 30 pixels or less
// collapses to nothing. Heights exclude the bar.
struct PanelHeights {
  int top;
  int bottom;
  bool operator==(const PanelHeights&) const = default;
};
inline constexpr int kMinimumPanelHeight = 30;
PanelHeights SplitAfterDrag(int total, int barTop);

// The splitter between the tab area above and the ledger panel below. While
// the bar is dragged only a line follows the mouse; the new heights apply
// when the button is released, and Escape cancels the drag.
class Splitter : public QSplitter {
  Q_OBJECT

 public:
  static constexpr int kBarHeight = 4;

  explicit Splitter(QWidget* parent = nullptr);

  // Height of the lower panel; it keeps it when the window is resized.
  int BottomHeight() const;
  void SetBottomHeight(int height);

 protected:
  QSplitterHandle* createHandle() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class SplitterBar;
  void ShowDragLine(int barTop);
  void EndDrag(int barTop, bool apply);
  int Total() const;

  int m_bottomHeight = 0;
};

class SplitterBar : public QSplitterHandle {
  Q_OBJECT

 public:
  SplitterBar(Qt::Orientation orientation, Splitter* parent);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int BarTopAt(const QPoint& local) const;

  Splitter* m_splitter;
  bool m_dragging = false;
  int m_grabOffset = 0;
  int m_lastTop = 0;
};

}  // namespace nuvrel
