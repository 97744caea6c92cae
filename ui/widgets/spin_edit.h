#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <optional>

namespace nuvrel {

// An integer field with up and down buttons that keeps whatever text it is
// given: its quantity is read from the text when needed, and only setting a
// value limits it to 0 to 999999999. The text is read as a person meant it:
// full-width digits, blanks around it and the thousands separator between
// groups of three are taken in their plain sense (ReadQuantityText).
//
// Typing takes digits (full-width ones too, as an input method gives them),
// "+", "-", the decimal separator ("." until set) and the thousands
// separator; any other character, and Enter, is refused with a beep.
// Pasting is not filtered. Leaving the field changes nothing: a text that is
// no quantity stays for the registration to refuse, where the user is told.
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  static constexpr std::int64_t kMinimum = 0;
  static constexpr std::int64_t kMaximum = 999999999;
  // Holding a button down steps again after this long, then at this rate.
  static constexpr int kRepeatDelay = 400;     // milliseconds
  static constexpr int kRepeatInterval = 100;  // milliseconds

  explicit SpinEdit(QWidget* parent = nullptr);

  // The quantity the text stands for; nullopt when it is none (a decimal,
  // a negative, letters, more than 999999999). An empty text is 0.
  std::optional<std::int32_t> Quantity() const;
  // The value the arrows step from: the quantity, the number a negative or
  // too large a text reads as, or 0 for any other text.
  std::int32_t Value() const;
  void SetValue(std::int64_t value);

  char DecimalSeparator() const { return m_decimalSeparator; }
  void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
  void SetGroupSeparator(const QString& separator) { m_groupSeparator = separator; }

  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

 signals:
  // Every change of the text: typed, pasted, stepped or set.
  void textChanged(const QString& text);

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  // The wheel steps the value only while the field has the focus: scrolling
  // past a field must not change a quantity unseen.
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool IsTypeable(const QString& text) const;
  std::string PlainText() const;

  char m_decimalSeparator = '.';
  QString m_groupSeparator = QStringLiteral(",");
};

}  // namespace nuvrel
