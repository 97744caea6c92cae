#pragma once

#include <QLabel>
#include <QTimer>

namespace nuvrel {

// A short message over the foot of the window that needs no answer: it
// tells what the program did or will do on its own (a copy of a file kept,
// a step undone). It stands over the other controls without moving any,
// and goes after a while, or at a click. Screen readers hear it as an alert.
class NoticeBar : public QLabel {
  Q_OBJECT

 public:
  explicit NoticeBar(QWidget* window);

  void Show(const QString& text, int milliseconds);
  // Shows the text under a notice still standing (two things said at
  // start, say), or alone; it stays at least as long as asked.
  void Add(const QString& text, int milliseconds);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Place();

  QTimer m_timer;
};

}  // namespace nuvrel
