#pragma once

#include <QComboBox>
#include <QElapsedTimer>

namespace nuvrel {

// The month box: a pick-only list of "1" to "12". `activated` is raised for
// changes the user makes and never for setCurrentIndex from code.
//
// Typing picks the first month whose number begins with the text typed so
// far; keys less than kTypingPause apart extend that text, so "1" then "2"
// gives 12 (Qt's own type-ahead would skip past the month shown). Backspace
// shortens the text and raises `activated` for the month already shown.
class MonthBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr qint64 kTypingPause = 500;  // milliseconds

  explicit MonthBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // The wheel changes the month only while the box has the focus: scrolling
  // past it must not quietly choose another month.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Step(int by);
  void Type(const QString& text);

  QString m_typed;
  QElapsedTimer m_sinceTyped;
};

}  // namespace nuvrel
