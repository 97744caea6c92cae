// The "設定" tab's controls at their pixel positions, over the model's rates.

#include "ui/pages/settings_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/number_entry.h"
#include "core/ledger_layout.h"
#include "model/rate_captions.h"
#include "model/year_model.h"
#include "ui/window/control_names.h"
#include "ui/window/guard.h"

namespace nuvrel {
namespace {

// Rows of the two rate groups: caption label number, its left, top, width,
// text; the edit fields stand at 16 + 24 (row - 1).
struct RateRow {
  // The number handed to MakeLabel, which is not the row: the row comes from the entry's place in
  // the array.
  int label;
  int left;
  int top;
  int width;
  std::string_view text;
};
// Entry 0 is row 1. A caption is 12 pixels high and its field 20, so the caption's top lies a
// little lower to look centred: 43 against 40 in row 2.
constexpr RateRow kCarbonRows[] = {
    {11, 17, 19, 56, kResourceNames[0].rateCaption},  {12, 16, 43, 59, kResourceNames[1].rateCaption},
    {13, 16, 67, 69, kResourceNames[2].rateCaption},  {14, 16, 93, 58, kResourceNames[3].rateCaption},
    {15, 16, 117, 54, kResourceNames[4].rateCaption}, {16, 16, 141, 38, kResourceNames[5].rateCaption},
    {17, 16, 165, 38, kResourceNames[6].rateCaption}, {18, 16, 189, 61, kResourceNames[7].rateCaption},
};
// Seven prices, then a closing entry that holds only the note on the unit. The constructor makes
// no edit field for that eighth row.
constexpr RateRow kPriceRows[] = {
    {10, 17, 19, 56, kResourceNames[0].rateCaption},  {19, 16, 43, 59, kResourceNames[1].rateCaption},
    {20, 16, 67, 69, kResourceNames[2].rateCaption},  {21, 16, 93, 58, kResourceNames[3].rateCaption},
    {22, 16, 117, 54, kResourceNames[4].rateCaption}, {23, 16, 141, 38, kResourceNames[5].rateCaption},
    {24, 16, 165, 38, kResourceNames[6].rateCaption}, {25, 16, 184, 48, "単位は円"},
};

// Rows count from 1: row 1 gives 16 and row 8 gives 184, so the last field ends at 204, inside the
// group's height of 207.
constexpr int EditTop(int row) { return 16 + 24 * (row - 1); }

}  // namespace

SettingsPage::SettingsPage(YearModel& model, RateChanges::Ask ask, QWidget* parent)
    : QWidget(parent), m_model(model) {
  setObjectName(QStringLiteral("SettingsPage"));
  QWidget* page = this;
  m_carbonFactorGroup = Named(new QGroupBox(QStringLiteral("C係数設定"), page), QStringLiteral("GroupBox1"));
  m_carbonFactorGroup->setGeometry(8, 0, 233, 207);
  m_priceGroup = Named(new QGroupBox(QStringLiteral("金額"), page), QStringLiteral("GroupBox2"));
  m_priceGroup->setGeometry(272, 0, 385, 207);

  // A screen reader says what a field holds: its group, its row and, for
  // the prices, which of the two columns.
  auto makeEdit = [this](int number, QWidget* box, int left, int top, int width) {
    auto* edit = Named(new QLineEdit(box), Numbered("Edit", number));
    edit->setGeometry(left, top, width, 20);
    edit->setAccessibleName(RateCaption(number));
    // The group box owns the field as its parent; the array only points to it, with field 1 in
    // slot 0.
    m_rateFields[static_cast<std::size_t>(number - 1)] = edit;
  };
  // Field numbers come in three runs: 1 to 8 for the carbon group, 9 to 15 for the first price
  // column and 16 to 19 for the second. Row 3 makes fields 3, 11 and 18. Changing a row limit here
  // shifts or leaves out numbers that the rate texts are looked up by.
  for (int row = 1; row <= 8; ++row) {
    const RateRow& carbon = kCarbonRows[row - 1];
    QLabel* carbonLabel = MakeLabel(carbon.label, carbon.text, m_carbonFactorGroup);
    carbonLabel->setGeometry(carbon.left, carbon.top, carbon.width, 12);
    makeEdit(row, m_carbonFactorGroup, 96, EditTop(row), 121);
    // Has to follow makeEdit, which fills the slot read here.
    carbonLabel->setBuddy(m_rateFields[static_cast<std::size_t>(row - 1)]);

    const RateRow& price = kPriceRows[row - 1];
    QLabel* priceLabel = MakeLabel(price.label, price.text, m_priceGroup);
    priceLabel->setGeometry(price.left, price.top, price.width, 12);
    if (row <= 7) makeEdit(8 + row, m_priceGroup, 96, EditTop(row), 121);
    if (row <= 4) makeEdit(15 + row, m_priceGroup, 232, EditTop(row), 129);
  }
  // Placed just under the second price column, whose fourth and last field ends at 88 + 20 = 108.
  QLabel* baseLabel = MakeLabel(26, "基本料金／月", m_priceGroup);
  baseLabel->setGeometry(256, 112, 72, 12);
  page->installEventFilter(new WidenCaptionsOnShow(page));

  m_resetButton = Named(new QPushButton(QStringLiteral("データ初期化"), page), QStringLiteral("Button2"));
  m_resetButton->setGeometry(672, 16, 97, 25);
  m_householdButton = Named(new QPushButton(QStringLiteral("世帯の情報…"), page), QStringLiteral("HouseholdButton"));
  m_householdButton->setAccessibleName(m_householdButton->text());
  m_householdButton->setGeometry(672, 48, 97, 25);
  m_targetButton = Named(new QPushButton(QStringLiteral("今年の目標…"), page), QStringLiteral("YearTargetButton"));
  m_targetButton->setAccessibleName(m_targetButton->text());
  m_targetButton->setGeometry(672, 80, 97, 25);

  // The page does none of this work itself: each click goes out as a signal for whoever connects
  // to it.
  connect(m_resetButton, &QPushButton::clicked, this, &SettingsPage::resetRequested);
  connect(m_householdButton, &QPushButton::clicked, this, &SettingsPage::householdRequested);
  connect(m_targetButton, &QPushButton::clicked, this, &SettingsPage::targetRequested);

  // Built only after the loop above, because RateChanges copies the array of pointers and connects
  // to each field at once; an empty slot would be dereferenced there.
  m_rateChanges = new RateChanges(
      m_model, m_rateFields, [this](const QString& text) { return Normalised(text); }, std::move(ask), this);
  for (int number = 1; number <= kRateCount; ++number) {
    QLineEdit* field = m_rateFields[static_cast<std::size_t>(number - 1)];
    // If the focus has already left, the setText in Normalise also queues a commit in RateChanges.
    // That one runs later and finds the text settled, or the question still open, and so asks
    // nothing more.
    connect(field, &QLineEdit::editingFinished, this, [this, field, number] {
      Normalise(field);
      RunGuarded([this, number] { m_rateChanges->Commit(number); });
    });
  }
  // The fields are empty until this first fill, which runs with the showing flag set and therefore
  // queues no commits.
  m_rateChanges->ShowRates();
}

// setTabOrder links one pair at a time, so the lambda moves `previous` on after each link. The
// fields follow by number: the carbon group, the first price column, then the second.
void SettingsPage::ChainAfter(QWidget* previous) {
  const auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  for (QLineEdit* field : m_rateFields) chain(field);
  chain(m_resetButton);
  chain(m_householdButton);
  chain(m_targetButton);
}

// Serves both the field's own clean-up and the comparison in Commit, so the text on show and the
// text compared with the rate in force are formed alike.
std::string SettingsPage::Normalised(const QString& text) const {
  return NormaliseNumberText(text.toStdString(), m_model.Format(), QLocale::system().groupSeparator().toStdString());
}

void SettingsPage::Normalise(QLineEdit* field) {
  const QString plain = QString::fromStdString(Normalised(field->text()));
  // Only a text that really differs is set, which spares the cursor and the undo history.
  if (plain != field->text()) field->setText(plain);
}

}  // namespace nuvrel
