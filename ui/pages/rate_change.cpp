/*
 * Asks from which month a changed rate applies and carries the change into the year model. A
 * field's text reaches Commit when the settings page reports editing finished, or through a queued
 * call when it was set without the focus. Commit compares the normalised text with the rate in
 * force, gets a month where the model needs one, and hands both to the model. A cancelled or
 * failed change puts the rate in force back into the field, and ShowRates refills the fields
 * whenever the model signals a change.
 */
#include "ui/pages/rate_change.h"

#include <QComboBox>

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <vector>

#include "core/entered_months.h"
#include "core/rate_settings.h"
#include "ui/dialogs/dialog_answers.h"
#include "ui/texts/failure_detail.h"
#include "ui/window/guard.h"
#include "model/year_model.h"

namespace nuvrel {

// The table and the records are held by reference and read again at each new selection, so both
// must outlive the dialog.
RateChangeDialog::RateChangeDialog(const QString& rate, const QString& before, const QString& after,
                                   const LedgerTable& table, const MonthRecords& records, QWidget* parent)
    : QDialog(parent), m_table(table), m_records(records) {
  setObjectName(QStringLiteral("RateChangeDialog"));
  setWindowTitle(QStringLiteral("設定の変更"));
  setAccessibleName(windowTitle());
  auto* layout = new QVBoxLayout(this);
  // A sentence to a line: a wrapped label breaks Japanese inside a word.
  auto* text = new QLabel(QStringLiteral("「%1」を %2 から %3 に変えます。\n"
                                         "どの月から使いますか。\n"
                                         "それより前の月は、登録したときの値のままです。")
                              .arg(rate, before, after),
                          this);
  layout->addWidget(text);
  m_first = new QComboBox(this);
  m_first->setObjectName(QStringLiteral("RateFirstMonthBox"));
  m_first->setAccessibleName(QStringLiteral("適用する月"));
  m_first->addItem(QStringLiteral("この年のすべての月"), 1);
  for (int month = 2; month <= 12; ++month) {
    m_first->addItem(QStringLiteral("%1月から（%1月〜12月）").arg(month), month);
  }
  m_first->setPlaceholderText(QStringLiteral("月を選んでください"));
  // A month already billed keeps its price unless the household says
  // otherwise: the first choice is the month to fill next.
  const std::optional<int> toFill = MonthToFill(table);
  // Item 0 stands for month 1, so month 4 is index 3. With no month to fill, -1 leaves the box on
  // its placeholder and FirstMonth gives 0.
  m_first->setCurrentIndex(toFill ? *toFill - 1 : -1);
  auto* caption = new QLabel(QStringLiteral("適用する月(&M)"), this);
  caption->setBuddy(m_first);
  layout->addWidget(caption);
  layout->addWidget(m_first);
  m_repriced = new QLabel(this);
  m_repriced->setObjectName(QStringLiteral("RateRepricedMonths"));
  layout->addWidget(m_repriced);
  AddAnswers(this, layout, QStringLiteral("適用"), QStringLiteral("やめる"));
  // The button is looked up by its caption, which must stay the same as the one given to
  // AddAnswers: ShowRepriced uses m_apply without a null check.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("適用")) m_apply = button;
  }
  // Connected after the first selection and the button lookup, so the slot cannot run while
  // m_repriced or m_apply is still null. The direct call then writes the line for the month
  // already selected.
  connect(m_first, &QComboBox::currentIndexChanged, this, &RateChangeDialog::ShowRepriced);
  ShowRepriced();
  m_first->setFocus();
}

int RateChangeDialog::FirstMonth() const { return m_first->currentIndex() < 0 ? 0 : m_first->currentData().toInt(); }

QString RateChangeDialog::RepricedText() const { return m_repriced->text(); }

void RateChangeDialog::ShowRepriced() {
  const int first = FirstMonth();
  m_apply->setEnabled(first != 0);
  if (first == 0) {
    m_repriced->setText(QStringLiteral("12月まで登録してあります。\nどの月から使うかを選んでください。"));
    return;
  }
  const std::vector<int> months = MonthsRepriced(m_table, m_records, first);
  if (months.empty()) {
    m_repriced->setText(QStringLiteral("登録した月の金額は変わりません。"));
    return;
  }
  QStringList names;
  for (int month : months) names << QStringLiteral("%1月").arg(month);
  // For months 2 and 3 the joined names read "2月・3月".
  m_repriced->setText(QStringLiteral("登録した %1 も、\n新しい値で計算し直します。").arg(names.join(QStringLiteral("・"))));
}

RateChanges::RateChanges(YearModel& model, const std::array<QLineEdit*, kRateCount>& fields, Normalise normalise,
                         Ask ask, QObject* parent)
    : QObject(parent), m_model(model), m_fields(fields), m_normalise(std::move(normalise)), m_ask(std::move(ask)) {
  for (int number = 1; number <= kRateCount; ++number) {
    QLineEdit* field = Field(number);
    // Typed or pasted text is applied once the field is left; a text set
    // while another control has the focus has no such moment.
    connect(field, &QLineEdit::textChanged, this, [this, field, number] {
      // The exchange stands last, so the flag is set only when the other tests let the change
      // through. Further texts set before the timer fires return here, and the one queued Commit
      // reads the last of them.
      if (m_showing || field->hasFocus() || std::exchange(m_queued[static_cast<std::size_t>(number - 1)], true)) {
        return;
      }
      QTimer::singleShot(0, this, [this, number] {
        // Cleared before the commit, so the field can queue again even when Commit throws.
        m_queued[static_cast<std::size_t>(number - 1)] = false;
        RunGuarded([this, number] { Commit(number); });
      });
    });
  }
  connect(&m_model, &YearModel::changed, this, &RateChanges::ShowRates);
}

void RateChanges::ShowRates() {
  for (int number = 1; number <= kRateCount; ++number) ShowRate(number);
}

void RateChanges::ShowRate(int number) {
  const QString text = QString::fromStdString(m_model.Rates().Text(number));
  // An equal text is left alone, because setText would clear the undo history and move the cursor.
  if (Field(number)->text() == text) return;
  // textChanged is emitted inside setText, so the flag need only span that one call to keep the
  // shown text from being queued as a change.
  m_showing = true;
  Field(number)->setText(text);
  m_showing = false;
}

void RateChanges::Commit(int number) {
  // While the question is open, the field's own commit is under way; one
  // question a change.
  if (m_committing) return;
  // The rollback clears the flag on every way out, the rethrow below included; a flag left set
  // would block all later commits.
  const QScopedValueRollback<bool> committing(m_committing, true);
  const std::string before = m_model.Rates().Text(number);
  const std::string text = m_normalise(Field(number)->text());
  // The field may spell the same rate differently, for example in full-width digits, so the stored
  // spelling is put back even though nothing changed.
  if (text == before) {
    ShowRate(number);
    return;
  }
  // Stays 1, the whole year, when the model has no need to ask for a month.
  int first = 1;
  if (m_model.RateChangeNeedsMonth()) {
    const std::optional<int> chosen = m_ask(number, before, text);
    if (!chosen) {
      ShowRate(number);
      return;
    }
    first = *chosen;
  }
  try {
    m_model.ChangeRate(number, text, first);
  } catch (...) {
    ShowRate(number);
    throw;
  }
}

}  // namespace nuvrel
