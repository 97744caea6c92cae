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

std::string SpinEdit::PlainText() const {
  return NormaliseNumberText(text().toStdString(), NumberFormat{m_decimalSeparator}, m_groupSeparator.toStdString());
}

QuantityReading SpinEdit::Reading() const {
  return ReadQuantityText(text().toStdString(), NumberFormat{m_decimalSeparator}, m_groupSeparator.toStdString(),
                          m_places);
}

std::optional<Quantity> SpinEdit::Quantity() const { return Reading().quantity; }

std::optional<Quantity> SpinEdit::Value() const {
  if (const std::optional<nuvrel::Quantity> quantity = Quantity()) return quantity;
  try {
    return nuvrel::Quantity(ParseInteger(PlainText()));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

void SpinEdit::SetValue(nuvrel::Quantity value) {
  // A whole number stays whole: too large, it becomes 999999999, as ever.
  const nuvrel::Quantity maximum = value.IsWhole() ? MaximumQuantity(0) : MaximumQuantity(m_places);
  const nuvrel::Quantity limited = std::clamp(value, nuvrel::Quantity(0), maximum);
  lineEdit()->setText(QString::fromStdString(FormatQuantity(limited, NumberFormat{m_decimalSeparator})));
}

void SpinEdit::SetText(const QString& text) { lineEdit()->setText(text); }

QValidator::State SpinEdit::validate(QString&, int&) const {
  // Typed and pasted text alike is kept as it stands.
  return QValidator::Acceptable;
}

// A step is one whole unit; the decimals stay (32.45 up is 33.45). A text
// that is no number ("2O.5", "12.5" kWh) is not stepped from 0: that would
// put "1" over what was typed. It stays, with a beep.
void SpinEdit::stepBy(int steps) {
  if (isReadOnly()) return;
  const std::optional<nuvrel::Quantity> value = Value();
  if (!value) {
    Beep();
    return;
  }
  SetValue(*value + steps);
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void SpinEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      emit enterPressed(event->modifiers() & Qt::ControlModifier);
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      event->ignore();  // the field steps by one only
      return;
    default:
      break;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

}  // namespace nuvrel
