#include "ui/dialogs/year_target_dialog.h"

#include <functional>
#include <set>

#include "model/year_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/dialog_answers.h"
#include "ui/texts/year_target_texts.h"

namespace nuvrel {
namespace {

// A target the household has not chosen yet starts at a modest step.
constexpr int kFirstPercent = 5;

}  // namespace

YearTargetDialog::YearTargetDialog(const std::optional<YearTarget>& target, const std::vector<int>& keptYears,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("YearTargetDialog"));
  setWindowTitle(QStringLiteral("今年の目標"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral("今年のCO2排出量を、基準より何％減らすかを決めます。月ごとの目標は"
                                          "「C/CO2排出量」と「比較」のグラフに線で示され、今年の記録と比べられます。"),
                           this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* form = new QFormLayout;
  m_percent = new QSpinBox(this);
  m_percent->setObjectName(QStringLiteral("TargetPercentBox"));
  m_percent->setRange(0, kMostReductionPercent);
  m_percent->setSuffix(QStringLiteral(" %"));
  m_percent->setValue(target ? target->reductionPercent : kFirstPercent);
  auto* percentCaption = new QLabel(QStringLiteral("減らす割合"), this);
  percentCaption->setBuddy(m_percent);
  m_percent->setAccessibleName(percentCaption->text());
  form->addRow(percentCaption, m_percent);

  m_base = new QComboBox(this);
  m_base->setObjectName(QStringLiteral("TargetBaseBox"));
  for (int year : keptYears) m_bases.push_back({TargetBaseKind::KeptYear, year});
  m_bases.push_back({TargetBaseKind::Households, 0});
  for (const TargetBase& base : m_bases) m_base->addItem(TargetBaseName(base));
  const auto own = target ? std::find(m_bases.begin(), m_bases.end(), target->base) : m_bases.end();
  m_base->setCurrentIndex(own != m_bases.end() ? static_cast<int>(own - m_bases.begin()) : 0);
  auto* baseCaption = new QLabel(QStringLiteral("基準"), this);
  baseCaption->setBuddy(m_base);
  m_base->setAccessibleName(baseCaption->text());
  form->addRow(baseCaption, m_base);
  layout->addLayout(form);

  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("TargetBaseNote"));
  m_note->setWordWrap(true);
  layout->addWidget(m_note);
  ShowBaseNote();
  connect(m_base, &QComboBox::currentIndexChanged, this, &YearTargetDialog::ShowBaseNote);

  m_remove = new QPushButton(QStringLiteral("目標を削除"), this);
  m_remove->setObjectName(QStringLiteral("RemoveTargetButton"));
  m_remove->setAccessibleName(m_remove->text());
  m_remove->setAutoDefault(false);
  m_remove->setEnabled(target.has_value());
  connect(m_remove, &QPushButton::clicked, this, [this] { done(kRemoved); });
  layout->addWidget(m_remove, 0, Qt::AlignLeft);
  AddAnswers(this, layout, QStringLiteral("OK"), QStringLiteral("キャンセル"));
  m_percent->setFocus();
  m_percent->selectAll();
}

void YearTargetDialog::ShowBaseNote() {
  const int index = m_base->currentIndex();
  const bool households =
      index >= 0 && m_bases[static_cast<std::size_t>(index)].kind == TargetBaseKind::Households;
  m_note->setText(households ? QStringLiteral("同じような世帯の値は「目安」タブと同じく世帯の情報から求め、電気・ガス・"
                                              "灯油・自動車燃料だけで比べます。上水道とゴミ袋は含みません。")
                             : QStringLiteral("基準の年の、同じ月のCO2排出量と比べます。"));
}

YearTarget YearTargetDialog::Target() const {
  const int index = std::max(0, m_base->currentIndex());
  return {m_percent->value(), m_bases[static_cast<std::size_t>(index)]};
}

void AskYearTarget(YearModel& model, QWidget* parent) {
  // Every year kept that can be read, newest first; copies of one year
  // are one base.
  std::set<int, std::greater<>> years;
  for (const LedgerSession::PastYear& past : model.Session().PastYears()) {
    if (past.table) years.insert(past.where.year);
  }
  YearTargetDialog dialog(model.Target(), std::vector<int>(years.begin(), years.end()), parent);
  const int answer = dialog.exec();
  // Without a window manager to hand it back, the window would stay
  // inactive after the question.
  if (parent != nullptr) parent->activateWindow();
  if (answer != QDialog::Accepted && answer != YearTargetDialog::kRemoved) return;
  model.SetTarget(answer == QDialog::Accepted ? std::optional(dialog.Target()) : std::nullopt);
}

}  // namespace nuvrel
