#pragma once

#include <QProxyStyle>

namespace nuvrel {

// The application's style, the one the platform chose, with one thing put
// off: a menu bar's overflow button gets its icon when it is first shown,
// not when the menu bar is built. Reading that icon (a PNG) makes Qt load
// every image format plugin it has, a cost the first paint never needs, as
// the button shows only when the window is too narrow for its menus.
class DeferredIconStyle : public QProxyStyle {
 public:
  // The object name Qt gives a menu bar's overflow button.
  static constexpr const char* kMenuBarOverflowButton = "qt_menubar_ext_button";

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
};

}  // namespace nuvrel
