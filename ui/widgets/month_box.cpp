#include "ui/widgets/month_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

namespace nuvrel {

MonthBox::MonthBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);  // a turn of the wheel neither focuses it nor changes it
}

void MonthBox::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

void MonthBox::keyPressEvent(QKeyEvent* event) {
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plain && !view()->isVisible()) {
    switch (event->key()) {
      case Qt::Key_Up:
      case Qt::Key_Left:
        Step(-1);
        return;
      case Qt::Key_Down:
      case Qt::Key_Right:
        Step(1);
        return;
      case Qt::Key_Backspace:
        m_typed.chop(1);
        emit activated(currentIndex());
        return;
      default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
      Type(text);
      return;
    }
  }
  QComboBox::keyPressEvent(event);
}

void MonthBox::Step(int by) {
  const int index = currentIndex() + by;
  if (index < 0 || index >= count()) return;  // no change, no event
  setCurrentIndex(index);
  emit activated(index);
}

void MonthBox::Type(const QString& text) {
  if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() >= kTypingPause) m_typed.clear();
  m_sinceTyped.start();
  m_typed += text;
  for (int index = 0; index < count(); ++index) {
    if (itemText(index).startsWith(m_typed)) {
      if (index != currentIndex()) {
        setCurrentIndex(index);
        emit activated(index);
      }
      return;
    }
  }
}

}  // namespace nuvrel
