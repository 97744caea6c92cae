/*
 * Applies an edited rate to the ledger document as one change, after asking from which month it
 * holds. The edited text is read through RateTexts and compared with m_inForce, which keeps the
 * text last taken or applied for each rate. Commit then derives new records, recalculates a copy
 * of the table and gives both to the document together.
 */
#include "ui/rate_change.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/month_records.h"
#include "core/registration.h"
#include "ui/dialog_answers.h"
#include "ui/failure_detail.h"
#include "ui/ledger_document.h"

namespace nuvrel {
namespace {

// Whether any month holds a quantity: a ledger with none has no month a
// new rate could reprice, and the question would only be in the way.
bool AnyMonthEntered(const LedgerTable& table) {
  for (int row = kFirstMonthRow; IsMonthRow(row); ++row) {
    for (ResourceKind kind : kResourceKinds) {
      // A cell that reads as zero counts as not entered, so a ledger of zeros brings up no
      // question.
      if (!IsZeroText(table.CellText(ColumnOf(kind), row))) return true;
    }
  }
  return false;
}

// Rate texts that read through to others but answer one number with its
// text before a change.
class TextsBefore final : public RateTexts {
 public:
  // The live texts are held by reference and must outlive this object; the old text is its own
  // copy.
  TextsBefore(const RateTexts& now, int number, std::string before)
      : m_now(now), m_number(number), m_before(std::move(before)) {}
  std::string Text(int number) const override { return number == m_number ? m_before : m_now.Text(number); }
  // Does nothing, since this is a view for reading and a write must not reach the live texts.
  void SetText(int, std::string) override {}

 private:
  const RateTexts& m_now;
  int m_number;
  std::string m_before;
};

}  // namespace

RateChangeDialog::RateChangeDialog(const QString& rate, const QString& before, const QString& after,
                                   int suggestedMonth, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("RateChangeDialog"));
  setWindowTitle(QStringLiteral("設定の変更"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("「%1」を %2 から %3 に変えます。どの月から使いますか。\n"
                                         "それより前の月は、登録したときの値のままです。")
                              .arg(rate, before, after),
                          this);
  text->setWordWrap(true);
  layout->addWidget(text);
  m_first = new QComboBox(this);
  m_first->setObjectName(QStringLiteral("RateFirstMonthBox"));
  m_first->setAccessibleName(QStringLiteral("適用する月"));
  m_first->addItem(QStringLiteral("この年のすべての月"), 1);
  for (int month = 2; month <= 12; ++month) {
    m_first->addItem(QStringLiteral("%1月から（%1月〜12月）").arg(month), month);
  }
  // Keeps the index within the twelve items: a suggestion of 13 selects index 11, December, and 0
  // selects the whole year. Some item is thus selected from the start.
  m_first->setCurrentIndex(std::clamp(suggestedMonth, 1, 12) - 1);
  auto* caption = new QLabel(QStringLiteral("適用する月(&M)"), this);
  caption->setBuddy(m_first);
  layout->addWidget(caption);
  layout->addWidget(m_first);
  AddAnswers(this, layout, QStringLiteral("適用"), QStringLiteral("やめる"));
  m_first->setFocus();
}

int RateChangeDialog::FirstMonth() const { return m_first->currentData().toInt(); }

RateChanges::RateChanges(LedgerDocument& document, RateTexts& rates, Ask ask, QObject* parent)
    : QObject(parent), m_document(document), m_rates(rates), m_ask(std::move(ask)) {
  TakeTexts();
}

// Needed again whenever the texts are replaced other than through Commit; otherwise the next
// Commit would take the difference for an edit by the user.
void RateChanges::TakeTexts() {
  for (int number = 1; number <= kRateCount; ++number) m_inForce[static_cast<std::size_t>(number - 1)] = m_rates.Text(number);
}

void RateChanges::Commit(int number, NumberFormat format) {
  // A reference into the array, so the assignment at the end updates the stored text. That comes
  // after Apply, which still needs the old one.
  std::string& inForce = m_inForce[static_cast<std::size_t>(number - 1)];
  const std::string text = m_rates.Text(number);
  if (text == inForce) return;
  int first = 1;
  if (AnyMonthEntered(m_document.Table())) {
    const std::optional<int> chosen = m_ask(number, inForce, text);
    if (!chosen) {
      m_rates.SetText(number, inForce);
      return;
    }
    first = *chosen;
  }
  // The live texts already hold the new value, so the old one is laid over them. If rate 3 went
  // from 40 to 45, this view answers 40 for it and the live text for the others.
  const TextsBefore before(m_rates, number, inForce);
  const MonthRecords records = WithRateChanged(m_document.Records(), before, number, text, first);
  // A copy, so the document's own table stays as it is until Apply receives the finished result.
  LedgerTable year = m_document.Table();
  RecalculateYear(year, records, m_rates, format);
  // The label names the month only for a part of the year: a first month of 4 adds "（4月から）".
  const QString what = first == 1 ? QStringLiteral("%1の変更").arg(RateCaption(number))
                                  : QStringLiteral("%1の変更（%2月から）").arg(RateCaption(number)).arg(first);
  m_document.Apply(LedgerChange::Rates, what, year, records, LedgerDocument::RateChange{number, inForce, text});
  inForce = text;
  emit applied();
}

}  // namespace nuvrel
