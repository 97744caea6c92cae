#include "ui/spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "core/number_text.h"

namespace nuvrel {
namespace {

bool IsTypeable(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == QChar(DecimalSeparator());
}

}  // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  lineEdit()->setText(QStringLiteral("0"));
}

std::int32_t SpinEdit::Value() const {
  try {
    return ParseInteger(text().toStdString());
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
  // Enter never registers: like any character the field does not take, it
  // is refused with a beep.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QApplication::beep();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (isCharacter && !std::all_of(typed.begin(), typed.end(), IsTypeable)) {
    QApplication::beep();
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
  // A readable value outside the range is pulled to the nearer bound; an
  // unreadable text stays as typed.
  try {
    const std::int32_t value = ParseInteger(text().toStdString());
    if (value < kMinimum || value > kMaximum) SetValue(value);
  } catch (const ConversionError&) {
  }
  QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace nuvrel
