#include "ui/widgets/spin_edit.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>

#include <algorithm>

#include "core/number_entry.h"
#include "core/number_text.h"
#include "ui/widgets/beep.h"

namespace nuvrel {
namespace {

// Digits and signs, plain or full-width as an input method gives them.
bool IsNumberCharacter(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || (c >= u'\uFF10' && c <= u'\uFF19') ||
         c == u'\uFF0B' || c == u'\uFF0D';
}

// The pace of a held-down button.
class RepeatStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_SpinBox_ClickAutoRepeatThreshold) return SpinEdit::kRepeatDelay;
    if (hint == SH_SpinBox_ClickAutoRepeatRate) return SpinEdit::kRepeatInterval;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// One style serves every field; it lives as long as the application.
QStyle* SharedRepeatStyle() {
  static QPointer<RepeatStyle> style;
  if (!style) {
    style = new RepeatStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setStyle(SharedRepeatStyle());
  lineEdit()->setText(QStringLiteral("0"));
  connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::textChanged);
  setInputMethodHints(Qt::ImhPreferNumbers);
  setFocusPolicy(Qt::StrongFocus);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QAbstractSpinBox::wheelEvent(event);
}

bool SpinEdit::IsTypeable(const QString& typed) const {
  return std::all_of(typed.begin(), typed.end(), [this](QChar c) {
    return IsNumberCharacter(c) || c == QChar::fromLatin1(m_decimalSeparator) ||
           (m_groupSeparator.size() == 1 && c == m_groupSeparator.at(0));
  });
}

std::string SpinEdit::PlainText() const {
  return NormaliseNumberText(text().toStdString(), NumberFormat{m_decimalSeparator}, m_groupSeparator.toStdString());
}

std::optional<std::int32_t> SpinEdit::Quantity() const {
  return ReadQuantityText(text().toStdString(), NumberFormat{m_decimalSeparator}, m_groupSeparator.toStdString());
}

std::int32_t SpinEdit::Value() const {
  if (const std::optional<std::int32_t> quantity = Quantity()) return *quantity;
  try {
    return ParseInteger(PlainText());
  } catch (const ConversionError&) {
    return 0;  // an unreadable text counts as the minimum
  }
}

void SpinEdit::SetValue(std::int64_t value) {
  const auto limited = static_cast<std::int32_t>(std::clamp(value, kMinimum, kMaximum));
  lineEdit()->setText(QString::fromStdString(FormatInteger(limited)));
}

QValidator::State SpinEdit::validate(QString&, int&) const {
  // Pasted text is kept as it is; typing is filtered in keyPressEvent.
  return QValidator::Acceptable;
}

void SpinEdit::stepBy(int steps) { SetValue(static_cast<std::int64_t>(Value()) + steps); }

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter never registers: it is refused like any character the field
      // does not take.
      Beep();
      event->accept();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      event->ignore();  // the field steps by one only
      return;
    default:
      break;
  }
  const QString typed = event->text();
  const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (isCharacter && !IsTypeable(typed)) {
    Beep();
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

bool SpinEdit::event(QEvent* event) {
  // Text committed by an input method is typed text too.
  if (event->type() == QEvent::InputMethod) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    if (!IsTypeable(input->commitString())) {
      Beep();
      QInputMethodEvent withoutCommit(input->preeditString(), input->attributes());
      return QAbstractSpinBox::event(&withoutCommit);
    }
  }
  return QAbstractSpinBox::event(event);
}

}  // namespace nuvrel
