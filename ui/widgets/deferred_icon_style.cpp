#include "ui/widgets/deferred_icon_style.h"

#include <QEvent>
#include <QMenuBar>
#include <QToolButton>

namespace nuvrel {
namespace {

// Gives the overflow button its icon whenever it is shown without one.
class OverflowIcon : public QObject {
 public:
  explicit OverflowIcon(QToolButton* button, const QProxyStyle* style) : QObject(button), m_style(style) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* button = static_cast<QToolButton*>(watched);
      if (button->icon().isNull()) {
        button->setIcon(m_style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr,
                                                           button->parentWidget()));
      }
    }
    return false;
  }

 private:
  const QProxyStyle* m_style;
};

bool IsMenuBar(const QWidget* widget) { return qobject_cast<const QMenuBar*>(widget) != nullptr; }

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
  // Asked by the menu bar for its overflow button as it is built.
  if (which == SP_ToolBarHorizontalExtensionButton && option == nullptr && IsMenuBar(widget)) return QIcon();
  return QProxyStyle::standardIcon(which, option, widget);
}

void DeferredIconStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  auto* button = qobject_cast<QToolButton*>(widget);
  if (button != nullptr && button->objectName() == QLatin1String(kMenuBarOverflowButton) && IsMenuBar(button->parentWidget()) &&
      button->findChild<OverflowIcon*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
    button->installEventFilter(new OverflowIcon(button, this));
  }
}

}  // namespace nuvrel
