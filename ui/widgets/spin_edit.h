#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

namespace nuvrel {

// An integer field with up and down buttons that keeps whatever text it is
// given: its value is read from the text when needed (0 when the text is not
// an integer), and only setting a value limits it to 0 to 999999999.
//
// Typing takes digits, "+", "-" and the decimal separator ("." until set);
// any other character, and Enter, is refused with a beep. Pasting is not filtered.
// Leaving the field pulls a readable value outside the range to the nearer
// bound.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  static constexpr std::int64_t kMinimum = 0;
  static constexpr std::int64_t kMaximum = 999999999;
  // Holding a button down steps again after this long, then at this rate.
  static constexpr int kRepeatDelay = 400;     // milliseconds
  static constexpr int kRepeatInterval = 100;  // milliseconds

  explicit SpinEdit(QWidget* parent = nullptr);

  std::int32_t Value() const;
  void SetValue(std::int64_t value);

  char DecimalSeparator() const { return m_decimalSeparator; }
  void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }

  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

 signals:
  // Every change of the text: typed, pasted, stepped or set.
  void textChanged(const QString& text);

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The wheel steps the value only while the field has the focus: scrolling
  // past a field must not change a quantity unseen.
  void wheelEvent(QWheelEvent* event) override;

 private:
  char m_decimalSeparator = '.';
};

}  // namespace nuvrel
