#pragma once

#include <QDialog>

#include <optional>

class QSpinBox;

namespace nuvrel {

// The question before a year is closed: which year the ledger holds. It
// says what will happen (the ledger kept under the year's name, every
// quantity back to 0) and offers the year suggested.
class CloseYearDialog : public QDialog {
  Q_OBJECT

 public:
  CloseYearDialog(int suggestedYear, QWidget* parent = nullptr);
  QSpinBox* YearBox() const { return m_year; }
  int Year() const;

 private:
  QSpinBox* m_year;
};

// Asks with CloseYearDialog; nothing when the user stops.
std::optional<int> AskYearToClose(QWidget* parent, int suggestedYear);

// A year kept before under this name: keep both, the new one under a
// numbered name, or stop. Never replaces the one there.
bool AskKeepBothYears(QWidget* parent, int year);

// The year a ledger closed today most likely holds: this calendar year, or
// the one before in January to March, when last year's receipts still come.
int SuggestedYearToClose(int year, int month);

}  // namespace nuvrel
