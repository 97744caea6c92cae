/*
 * Shows a household profile as four combo boxes and reads the boxes back into a profile. Each box
 * starts with an extra item for "not said", so an empty optional and item 0 stand for each other
 * in both directions. AskHouseholdProfile runs the whole path: profile from the model, dialog, and
 * the new profile back to the model after acceptance.
 */
#include "ui/dialogs/household_dialog.h"

#include "model/year_model.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/dialogs/dialog_answers.h"

namespace nuvrel {
namespace {

const QString kUnsaid = QStringLiteral("指定しない");

QString Text(std::string_view text) { return QString::fromUtf8(text); }

template <std::size_t N>
QStringList NamesOf(const std::array<ChoiceNames, N>& names) {
  QStringList list;
  for (const ChoiceNames& choice : names) list << Text(choice.name);
  return list;
}

// Item 0 is "指定しない"; item n the choice n - 1.
template <typename Value>
int IndexOf(const std::optional<Value>& value) {
  // The name lists must follow the numeric order of their enums: the value 0 selects item 1, the
  // first name.
  return value ? static_cast<int>(*value) + 1 : 0;
}

template <typename Value>
std::optional<Value> ValueOf(const QComboBox* box) {
  const int index = box->currentIndex();
  // Covers item 0 and also -1, which a combo box reports when nothing is selected.
  if (index <= 0) return std::nullopt;
  return static_cast<Value>(index - 1);
}

}  // namespace

HouseholdDialog::HouseholdDialog(const HouseholdProfile& profile, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HouseholdDialog"));
  setWindowTitle(QStringLiteral("世帯の情報"));
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(
      QStringLiteral("目安を、この家に近い世帯の値にします。分からない項目は「指定しない」のままで構いません。"), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  QStringList people;
  // With the "not said" item in front, the item's index is the number of people itself, so this
  // row needs no shift by one. The last item stores kMostPeople for any larger household too.
  for (int count = 1; count < kMostPeople; ++count) people << QStringLiteral("%1人").arg(count);
  people << QStringLiteral("%1人以上").arg(kMostPeople);
  const struct {
    const char* name;
    QString caption;
    QStringList choices;
    int current;
  } rows[] = {
      {"PeopleBox", QStringLiteral("人数"), people, profile.people ? *profile.people : 0},
      {"RegionBox", QStringLiteral("地方"), NamesOf(kRegionNames), IndexOf(profile.region)},
      {"DwellingBox", QStringLiteral("住まい"), NamesOf(kDwellingNames), IndexOf(profile.dwelling)},
      {"GasBox", QStringLiteral("ガス"), NamesOf(kGasSupplyNames), IndexOf(profile.gas)},
  };
  auto* form = new QFormLayout;
  std::size_t i = 0;
  for (const auto& row : rows) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(row.name));
    box->setAccessibleName(row.caption);
    box->addItem(kUnsaid);
    box->addItems(row.choices);
    // Checked after the items are added, since count() includes them; a stored value outside the
    // list shows as not said.
    box->setCurrentIndex(row.current >= 0 && row.current < box->count() ? row.current : 0);
    auto* caption = new QLabel(row.caption, this);
    caption->setBuddy(box);
    form->addRow(caption, box);
    // The order of `rows` fixes which box each accessor in the header returns.
    m_boxes[i++] = box;
  }
  layout->addLayout(form);
  AddAnswers(this, layout, QStringLiteral("OK"), QStringLiteral("キャンセル"));
  m_boxes[0]->setFocus();
}

HouseholdProfile HouseholdDialog::Profile() const {
  HouseholdProfile profile;
  if (const int people = PeopleBox()->currentIndex(); people > 0) profile.people = people;
  profile.region = ValueOf<Region>(RegionBox());
  profile.dwelling = ValueOf<Dwelling>(DwellingBox());
  profile.gas = ValueOf<GasSupply>(GasBox());
  return profile;
}

void AskHouseholdProfile(YearModel& model, QWidget* parent) {
  HouseholdDialog dialog(model.Profile(), parent);
  // Cancelling leaves the model untouched.
  if (dialog.exec() != QDialog::Accepted) return;
  model.SetProfile(dialog.Profile());
}

}  // namespace nuvrel
