#pragma once

#include <QLabel>
#include <QTimer>

namespace nuvrel {

// A short message that needs no answer: it tells what the program did or
// will do on its own (a copy of a file kept, a step undone). It stands over
// the other controls without moving any, just above the widget it is told
// to stand above (the window's foot, where nothing else is to be read, when
// none), and goes after a while, at a click, or when what it spoke of is
// past (Retire). Screen readers hear it as an alert.
class NoticeBar : public QLabel {
  Q_OBJECT

 public:
  explicit NoticeBar(QWidget* window);

  void Show(const QString& text, int milliseconds);
  // Shows the text under a notice still standing (two things said at
  // start, say), or alone; it stays at least as long as asked.
  void Add(const QString& text, int milliseconds);
  // The notice stands with its foot on `below`'s top: the band at the foot
  // of the window is never covered.
  void StandAbove(QWidget* below) { m_below = below; }
  // The household went on to something else (another change of the year):
  // a notice said before it goes; one said by that very change stays.
  void Retire();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Place();

  QTimer m_timer;
  QWidget* m_below = nullptr;
  // Shown in this turn of the event loop.
  bool m_fresh = false;
};

}  // namespace nuvrel
