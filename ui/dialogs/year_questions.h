#pragma once

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

#include "storage/ledger_years.h"

class QButtonGroup;
class QRadioButton;
class QLabel;
class QSpinBox;

namespace nuvrel {

// The question before a year is closed: which year the ledger holds. It
// says what will happen (the ledger kept under the year's name, every
// quantity back to 0) and offers the year suggested.
class CloseYearDialog : public QDialog {
  Q_OBJECT

 public:
  // `emptyMonths` are the months of the year with nothing entered (1 to
  // 12): the question names them and then stops by default.
  CloseYearDialog(int suggestedYear, const std::vector<int>& emptyMonths, QWidget* parent = nullptr);
  QSpinBox* YearBox() const { return m_year; }
  // The line that names the empty months; null when none is empty.
  QLabel* EmptyMonthsNote() const { return m_emptyMonths; }
  int Year() const;

 private:
  QSpinBox* m_year;
  QLabel* m_emptyMonths = nullptr;
};

// Asks with CloseYearDialog; nothing when the user stops.
std::optional<int> AskYearToClose(QWidget* parent, int suggestedYear, const std::vector<int>& emptyMonths);

// A year kept before under this name: keep both, the new one under a
// numbered name, or stop. Never replaces the one there.
bool AskKeepBothYears(QWidget* parent, int year);

// "co2-year.txt", as the user sees it named.
QString YearRecordFileName();

// The question a start asks when nothing records which year the ledger
// holds and the year would be guessed from the newest kept year: each
// choice says what it makes of that year's file, and another year can be
// typed, starting from the guess.
struct LedgerYearChoice {
  int year;
  QString text;
  bool operator==(const LedgerYearChoice&) const = default;
};
struct LedgerYearQuestion {
  std::vector<LedgerYearChoice> choices;  // the guess first
  int otherYear;                          // where the box for another year starts
};
// The question for the kept year the guess comes from
// (LedgerSession::YearGuessedFrom) and the year guessed
// (LedgerSession::LedgerYear): that year's copy first when the guess is
// that year, the year after it first otherwise. Nothing when the year is
// not guessed.
std::optional<LedgerYearQuestion> LedgerYearQuestionFor(const std::optional<ArchivedYear>& guessedFrom,
                                                        std::optional<int> guessedYear);

// Asks a LedgerYearQuestion: one choice a button, "別の年" with its box.
class LedgerYearDialog : public QDialog {
  Q_OBJECT

 public:
  LedgerYearDialog(const LedgerYearQuestion& question, QWidget* parent = nullptr);
  // The question's choices in order, then the one for another year.
  std::vector<QRadioButton*> ChoiceButtons() const;
  QSpinBox* OtherYearBox() const { return m_otherYear; }
  int Year() const;

 private:
  LedgerYearQuestion m_question;
  QButtonGroup* m_group;
  QRadioButton* m_other;
  QSpinBox* m_otherYear;
};

// Asks with LedgerYearDialog; nothing when the user leaves it unanswered.
std::optional<int> AskWhichLedgerYear(QWidget* parent, const LedgerYearQuestion& question);

// The year a ledger closed today most likely holds: this calendar year, or
// the one before in January to March, when last year's receipts still come.
int SuggestedYearToClose(int year, int month);

}  // namespace nuvrel
