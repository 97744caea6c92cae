#pragma once

#include <QAbstractSpinBox>

#include <cstdint>
#include <optional>

#include "core/number_entry.h"
#include "core/quantity.h"

namespace nuvrel {

// A quantity field with up and down buttons that keeps whatever text it is
// given, typed, pasted or committed by an input method: its quantity is
// read from the text when needed, and only setting a value limits it to 0
// to 999999999 (999999999.99 with decimals). The text is read as a person
// meant it: full-width digits, blanks around it and the thousands separator
// between groups of three are taken in their plain sense
// (ReadQuantityText). A field takes 0 or 2 decimal places, as its resource
// is counted.
//
// No character is ever dropped: a field that silently lost the point of
// "365.5" kWh would hold 3655, and one that lost the letter of "2O.5" would
// hold 2.5, both plausible numbers. A text that is no quantity stays as it
// stands for the registration to refuse, where the user is told; the entry
// row marks it meanwhile. Enter is the entry row's to act on
// (enterPressed).
class SpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  // Holding a button down steps again after this long, then at this rate.
  static constexpr int kRepeatDelay = 400;     // milliseconds
  static constexpr int kRepeatInterval = 100;  // milliseconds

  explicit SpinEdit(QWidget* parent = nullptr);

  // The quantity the text stands for; nullopt when it is none (a negative,
  // letters, more than the maximum, more decimals than the field takes).
  // An empty text is 0. Reading() also tells why a text is none.
  std::optional<nuvrel::Quantity> Quantity() const;
  QuantityReading Reading() const;
  // The value the arrows step from: the quantity, or the number a negative
  // or too large a whole text reads as; none for any other text, which the
  // arrows leave as it stands.
  std::optional<nuvrel::Quantity> Value() const;
  // Shows `value` limited to 0 to 999999999, or to the field's maximum for
  // a value with decimals (999999999.99), as a cell holds it.
  void SetValue(nuvrel::Quantity value);
  // Shows `text` as it stands: what was typed, put back.
  void SetText(const QString& text);

  int DecimalPlaces() const { return m_places; }
  void SetDecimalPlaces(int places) { m_places = places; }

  char DecimalSeparator() const { return m_decimalSeparator; }
  void SetDecimalSeparator(char separator) { m_decimalSeparator = separator; }
  void SetGroupSeparator(const QString& separator) { m_groupSeparator = separator; }

  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

 signals:
  // Every change of the text: typed, pasted, stepped or set.
  void textChanged(const QString& text);
  // Enter or Return was pressed, with Ctrl held or not.
  void enterPressed(bool withControl);

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  // The wheel steps the value only while the field has the focus: scrolling
  // past a field must not change a quantity unseen.
  void wheelEvent(QWheelEvent* event) override;

 private:
  std::string PlainText() const;

  char m_decimalSeparator = '.';
  int m_places = 0;
  QString m_groupSeparator = QStringLiteral(",");
};

}  // namespace nuvrel
