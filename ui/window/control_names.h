#pragma once

#include <QEvent>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string_view>

namespace nuvrel {

// Every control keeps the name the layout gives it ("Edit9", "Label12") as
// its objectName: tests and screen-reader scripts find it by that name.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

inline QString Numbered(const char* kind, int number) {
  return QString::fromLatin1(kind) + QString::number(number);
}

// A caption the keyboard passes over: it names the field it is the buddy of.
inline QLabel* MakeLabel(int number, std::string_view caption, QWidget* parent) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption), parent),
                      Numbered("Label", number));
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// Captions size themselves to their text: the stand-in fonts run a little
// wider than the ones the sizes were drawn for, and a cut caption helps
// nobody.
inline QRect CaptionRect(const QLabel* label, int left, int top, int width) {
  return {left, top, std::max(width, label->sizeHint().width()), 12};
}

// Widens every caption label of a page to its text, once, when the page is
// first shown: measuring the captions of a page nobody sees yet would only
// delay the first paint.
class WidenCaptionsOnShow : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      for (QLabel* label : static_cast<QWidget*>(watched)->findChildren<QLabel*>()) {
        const QRect rect = label->geometry();
        label->setGeometry(CaptionRect(label, rect.left(), rect.top(), rect.width()));
      }
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }
};

}  // namespace nuvrel
