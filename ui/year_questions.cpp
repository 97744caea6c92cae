/*
 * Asks the user the questions that come before a year is closed and hands back only the answers;
 * no file or ledger is touched here. The suggested year seeds the spin box, and the number left
 * there comes back only if the dialog is accepted. The second question takes a year already
 * settled and gives a yes or no.
 */
#include "ui/year_questions.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nuvrel {

CloseYearDialog::CloseYearDialog(int suggestedYear, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CloseYearDialog"));
  setWindowTitle(QStringLiteral("年を締める"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("いまの台帳を何年の記録として残しますか？\n"
                                         "台帳は co2-(年).csv として co2.csv の隣に残り、いつでも見返せます。\n"
                                         "そのあと、すべての月の数量を 0 にして次の年を始めます。"),
                          this);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("締める年"), this);
  m_year = new QSpinBox(this);
  m_year->setObjectName(QStringLiteral("CloseYearBox"));
  // Set before the value: a spin box starts with the range 0 to 99 and would clamp a year such as
  // 2024 to 99.
  m_year->setRange(1900, 9999);
  m_year->setValue(suggestedYear);
  m_year->setSuffix(QStringLiteral("年"));
  m_year->setAccessibleName(caption->text());
  caption->setBuddy(m_year);
  row->addWidget(caption);
  row->addWidget(m_year);
  row->addStretch(1);
  layout->addLayout(row);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* close = buttons->addButton(QStringLiteral("締める"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("やめる"), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  m_year->setFocus();
  // With the number selected, typing a year replaces the suggested one.
  m_year->selectAll();
}

int CloseYearDialog::Year() const { return m_year->value(); }

std::optional<int> AskYearToClose(QWidget* parent, int suggestedYear) {
  CloseYearDialog dialog(suggestedYear, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Year();
}

bool AskKeepBothYears(QWidget* parent, int year) {
  // One arg() call fills both places marked %1.
  QMessageBox box(QMessageBox::Question, QStringLiteral("年を締める"),
                  QStringLiteral("%1年の記録（co2-%1.csv）はもう残してあります。").arg(year), QMessageBox::NoButton,
                  parent);
  box.setInformativeText(QStringLiteral("前の記録はそのままにして、いまの台帳を番号付きの名前で残しますか？"));
  QPushButton* both = box.addButton(QStringLiteral("両方残す"), QMessageBox::AcceptRole);
  QPushButton* stop = box.addButton(QStringLiteral("やめる"), QMessageBox::RejectRole);
  box.setDefaultButton(stop);
  // Enter, Esc and closing the box all lead to this button, so only a deliberate choice of the
  // other returns true.
  box.setEscapeButton(stop);
  box.exec();
  return box.clickedButton() == both;
}

// For example, 2025 and month 3 give 2024, while month 4 gives 2025.
int SuggestedYearToClose(int year, int month) { return month <= 3 ? year - 1 : year; }

}  // namespace nuvrel
