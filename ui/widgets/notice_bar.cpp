#include "ui/widgets/notice_bar.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace nuvrel {
namespace {

constexpr int kMargin = 8;

}  // namespace

NoticeBar::NoticeBar(QWidget* window) : QLabel(window) {
  setObjectName(QStringLiteral("Notice"));
  setAccessibleName(QStringLiteral("お知らせ"));
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setMargin(6);
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 250, 205));  // a pale note yellow
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setCursor(Qt::PointingHandCursor);
  hide();
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
  window->installEventFilter(this);
}

void NoticeBar::Show(const QString& text, int milliseconds) {
  setText(text);
  setAccessibleDescription(text);
  Place();
  show();
  raise();
  m_timer.start(milliseconds);
  if (!m_fresh) {
    m_fresh = true;
    QTimer::singleShot(0, this, [this] { m_fresh = false; });
  }
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void NoticeBar::Add(const QString& text, int milliseconds) {
  if (!isVisibleTo(parentWidget()) || !m_timer.isActive()) {
    Show(text, milliseconds);
    return;
  }
  Show(this->text() + QLatin1Char('\n') + text, std::max(milliseconds, m_timer.remainingTime()));
}

void NoticeBar::Retire() {
  if (m_fresh || !isVisible()) return;
  m_timer.stop();
  hide();
}

void NoticeBar::Place() {
  const QWidget* window = parentWidget();
  const int width = window->width() - 2 * kMargin;
  const int height = heightForWidth(width);
  const int foot = m_below != nullptr ? m_below->mapTo(window, QPoint(0, 0)).y() - 2 : window->height() - kMargin;
  setGeometry(kMargin, std::max(0, foot - height), width, height);
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) Place();
  return QLabel::eventFilter(watched, event);
}

void NoticeBar::mousePressEvent(QMouseEvent* event) {
  hide();
  event->accept();
}

}  // namespace nuvrel
