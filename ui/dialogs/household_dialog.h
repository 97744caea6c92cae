#pragma once

#include <QDialog>
#include <array>

#include "core/household_profile.h"

class QComboBox;

namespace nuvrel {

// Asks what the household is like: its size, region, dwelling and gas,
// each of which may be left unsaid ("指定しない").
class HouseholdDialog : public QDialog {
  Q_OBJECT

 public:
  explicit HouseholdDialog(const HouseholdProfile& profile, QWidget* parent = nullptr);

  HouseholdProfile Profile() const;
  QComboBox* PeopleBox() const { return m_boxes[0]; }
  QComboBox* RegionBox() const { return m_boxes[1]; }
  QComboBox* DwellingBox() const { return m_boxes[2]; }
  QComboBox* GasBox() const { return m_boxes[3]; }

 private:
  std::array<QComboBox*, 4> m_boxes{};
};

class YearModel;

// Asks what the household is like and has `model` save it.
void AskHouseholdProfile(YearModel& model, QWidget* parent);

}  // namespace nuvrel
