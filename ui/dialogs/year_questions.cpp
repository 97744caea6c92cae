/*
 * Asks the questions about which year a ledger belongs to: when a year is closed, when its record
 * already exists, and when the ledger's year was only guessed. The Ask functions run a dialog on
 * the stack and turn a refusal into an empty optional or false, so nothing is changed or stored
 * here. LedgerYearQuestionFor prepares the choices as plain data, and LedgerYearDialog shows them
 * with the position in the list as the button's id, which Year() uses to find the answer again.
 */
#include "ui/dialogs/year_questions.h"

#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

#include "ui/dialogs/dialog_answers.h"

namespace nuvrel {

namespace {

// A box for a year from 1900 on, named by its caption.
QSpinBox* NewYearBox(QLabel* caption, const QString& objectName, int year, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(objectName);
  // The range comes before the value: a new spin box ends at 99 and would cut a year such as 2026
  // down to that. A year outside 1900 to 9999 is moved to the nearer end.
  box->setRange(1900, 9999);
  box->setValue(year);
  box->setSuffix(QStringLiteral("年"));
  box->setAccessibleName(caption->text());
  caption->setBuddy(box);
  return box;
}

// Months in order as runs, short enough to read at a glance: "2月、5月〜7月".
QString MonthRuns(const std::vector<int>& months) {
  // Expects ascending months without duplicates. For {2, 5, 6, 7} the first round finds no
  // neighbour and writes month 2 alone; the second starts at index 1, moves `last` to index 3 and
  // writes 5 to 7; k then becomes 4 and the loop ends. An empty list gives an empty text.
  QStringList runs;
  for (std::size_t k = 0; k < months.size();) {
    std::size_t last = k;
    while (last + 1 < months.size() && months[last + 1] == months[last] + 1) ++last;
    runs << (last == k ? QStringLiteral("%1月").arg(months[k])
                       : QStringLiteral("%1月〜%2月").arg(months[k]).arg(months[last]));
    k = last + 1;
  }
  return runs.join(QStringLiteral("、"));
}

}  // namespace

// `emptyMonths` decides whether the warning is there, how it is worded and which answer is the
// default. With all 12 months empty, a plain sentence replaces the count and the list of runs.
CloseYearDialog::CloseYearDialog(int suggestedYear, const std::vector<int>& emptyMonths, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("CloseYearDialog"));
  setWindowTitle(QStringLiteral("年を締める"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("いまの台帳を何年の記録として残しますか？\n"
                                         "残した年は「表示する年」でいつでも見返せます（見るだけで、書き換えはできません）。\n"
                                         "そのあと、すべての月の数量を 0 にして次の年を始めます。"),
                          this);
  layout->addWidget(text);
  if (!emptyMonths.empty()) {
    // A year closed in April by mistake cannot be filled in later: the
    // question says so, and Enter keeps the year open.
    const QString which = emptyMonths.size() == 12
                              ? QStringLiteral("どの月もまだ何も入力していません。")
                              : QStringLiteral("まだ何も入力していない月が %1か月あります（%2）。")
                                    .arg(emptyMonths.size())
                                    .arg(MonthRuns(emptyMonths));
    m_emptyMonths = new QLabel(which + QStringLiteral("\n締めると、この年にはもう入力できません。"), this);
    m_emptyMonths->setObjectName(QStringLiteral("CloseYearEmptyMonths"));
    m_emptyMonths->setWordWrap(true);
    // Set once the text is complete, so that a screen reader gets the same warning.
    m_emptyMonths->setAccessibleName(m_emptyMonths->text());
    QFont bold = m_emptyMonths->font();
    bold.setBold(true);
    m_emptyMonths->setFont(bold);
    layout->addWidget(m_emptyMonths);
  }
  auto* row = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("締める年"), this);
  m_year = NewYearBox(caption, QStringLiteral("CloseYearBox"), suggestedYear, this);
  row->addWidget(caption);
  row->addWidget(m_year);
  row->addStretch(1);
  layout->addLayout(row);
  AddAnswers(this, layout, QStringLiteral("締める"), QStringLiteral("やめる"),
             emptyMonths.empty() ? DefaultAnswer::Accept : DefaultAnswer::Reject);
  m_year->setFocus();
  // Typing a year replaces the suggested one; the suffix is not part of the selection.
  m_year->selectAll();
}

int CloseYearDialog::Year() const { return m_year->value(); }

// Escape and closing the window count as stopping, just like the second button.
std::optional<int> AskYearToClose(QWidget* parent, int suggestedYear, const std::vector<int>& emptyMonths) {
  CloseYearDialog dialog(suggestedYear, emptyMonths, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Year();
}

bool AskKeepBothYears(QWidget* parent, int year) {
  // The single arg() fills both places marked %1, the year and the file name.
  QMessageBox box(QMessageBox::Question, QStringLiteral("年を締める"),
                  QStringLiteral("%1年の記録（co2-%1.csv）はもう残してあります。").arg(year), QMessageBox::NoButton,
                  parent);
  box.setInformativeText(QStringLiteral("前の記録はそのままにして、いまの台帳を番号付きの名前で残しますか？"));
  QPushButton* both = box.addButton(QStringLiteral("両方残す"), QMessageBox::AcceptRole);
  QPushButton* stop = box.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
  // Enter, Escape and closing the window all lead to stopping, so keeping both takes a deliberate
  // choice.
  box.setDefaultButton(stop);
  box.setEscapeButton(stop);
  box.exec();
  // The buttons are custom ones, so the answer is told by comparing the pointer and not by the
  // result of exec().
  return box.clickedButton() == both;
}

QString YearRecordFileName() {
  return QString::fromUtf8(kYearRecordFileName);
}

// For a kept year 2025 the choices are 2026 and 2025, and the box for another year starts at 2026.
// If the guess is 2025, the two change places and the box starts at 2025. An empty `guessedYear`
// equals no year, so the following year stays first.
std::optional<LedgerYearQuestion> LedgerYearQuestionFor(const std::optional<ArchivedYear>& guessedFrom,
                                                        std::optional<int> guessedYear) {
  if (!guessedFrom) return std::nullopt;
  const QString file = QString::fromStdString(ArchiveFileName(guessedFrom->year, guessedFrom->copy));
  const int after = guessedFrom->year + 1;
  LedgerYearQuestion question{
      {{after, QStringLiteral("%1年の台帳（%2 はその前の年）").arg(after).arg(file)},
       {guessedFrom->year, QStringLiteral("%1年の台帳（%2 はこの年の写し）").arg(guessedFrom->year).arg(file)}},
      after};
  // The guess comes first, so that the answer given without a look keeps
  // the year the files say.
  if (guessedYear == guessedFrom->year) {
    std::swap(question.choices[0], question.choices[1]);
    question.otherYear = guessedFrom->year;
  }
  return question;
}

// Keeps its own copy of the question, because Year() looks the chosen year up in it later.
LedgerYearDialog::LedgerYearDialog(const LedgerYearQuestion& question, QWidget* parent)
    : QDialog(parent), m_question(question), m_group(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("LedgerYearDialog"));
  setWindowTitle(QStringLiteral("台帳の年"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("co2.csv が何年の台帳なのか、%1 に記録されていません。\n"
                                              "どの年の台帳ですか？答えは %1 に記録し、ウィンドウの題名と次の年の締めに使います。")
                                   .arg(YearRecordFileName()),
                               this));
  for (std::size_t k = 0; k < question.choices.size(); ++k) {
    auto* choice = new QRadioButton(question.choices[k].text, this);
    choice->setObjectName(QStringLiteral("LedgerYearChoice%1").arg(k + 1));
    choice->setAccessibleName(choice->text());
    // The id is the index into `choices`; Year() depends on this.
    m_group->addButton(choice, static_cast<int>(k));
    layout->addWidget(choice);
  }
  auto* row = new QHBoxLayout;
  m_other = new QRadioButton(QStringLiteral("別の年"), this);
  m_other->setObjectName(QStringLiteral("OtherLedgerYear"));
  m_other->setAccessibleName(m_other->text());
  // One past the last choice, so this id can never be mistaken for an index.
  m_group->addButton(m_other, static_cast<int>(question.choices.size()));
  auto* caption = new QLabel(QStringLiteral("台帳の年"), this);
  m_otherYear = NewYearBox(caption, QStringLiteral("OtherLedgerYearBox"), question.otherYear, this);
  // Stays closed to typing until its radio button is checked; the toggled signal connected below
  // opens and closes it.
  m_otherYear->setEnabled(false);
  row->addWidget(m_other);
  row->addWidget(caption);
  row->addWidget(m_otherYear);
  row->addStretch(1);
  layout->addLayout(row);
  connect(m_other, &QRadioButton::toggled, m_otherYear, &QSpinBox::setEnabled);
  AddAnswers(this, layout, QStringLiteral("記録する"), QStringLiteral("あとで"));
  // The guess is chosen until the user chooses another.
  QAbstractButton* first = m_group->buttons().value(0);
  // The connection above must already exist: with an empty list of choices the first button is the
  // one for another year, and checking it has to enable its box.
  first->setChecked(true);
  first->setFocus();
}

std::vector<QRadioButton*> LedgerYearDialog::ChoiceButtons() const {
  std::vector<QRadioButton*> buttons;
  // The cast holds because the constructor puts nothing but radio buttons into the group.
  for (QAbstractButton* button : m_group->buttons()) buttons.push_back(static_cast<QRadioButton*>(button));
  return buttons;
}

int LedgerYearDialog::Year() const {
  // The id is -1 when no button is checked; that case and the id after the last choice both take
  // the year from the box.
  const int chosen = m_group->checkedId();
  if (chosen >= 0 && chosen < static_cast<int>(m_question.choices.size())) {
    return m_question.choices[static_cast<std::size_t>(chosen)].year;
  }
  return m_otherYear->value();
}

std::optional<int> AskWhichLedgerYear(QWidget* parent, const LedgerYearQuestion& question) {
  LedgerYearDialog dialog(question, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Year();
}

// March 2026 gives 2025, April 2026 gives 2026.
int SuggestedYearToClose(int year, int month) { return month <= 3 ? year - 1 : year; }

}  // namespace nuvrel
