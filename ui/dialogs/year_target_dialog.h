#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "core/year_target.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace nuvrel {

// Asks for this year's target: how many percent less CO2, against which
// base (each kept year, newest first, then households like ours), or to
// have no target. Accepted, the target is Target(); "目標を削除" ends the
// dialog with kRemoved.
class YearTargetDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRemoved = 2;

  // `keptYears` newest first. The base shown first is the target's own
  // when it is one of them (or households), the newest kept year otherwise.
  YearTargetDialog(const std::optional<YearTarget>& target, const std::vector<int>& keptYears,
                   QWidget* parent = nullptr);

  YearTarget Target() const;
  QSpinBox* PercentBox() const { return m_percent; }
  QComboBox* BaseBox() const { return m_base; }
  QPushButton* RemoveButton() const { return m_remove; }

 private:
  void ShowBaseNote();

  std::vector<TargetBase> m_bases;  // in the box's order
  QSpinBox* m_percent = nullptr;
  QComboBox* m_base = nullptr;
  QLabel* m_note = nullptr;
  QPushButton* m_remove = nullptr;
};

class YearModel;

// Asks for this year's target with the years `model` keeps as bases, and
// sets it, or removes it, as one step of the model's history.
void AskYearTarget(YearModel& model, QWidget* parent);

}  // namespace nuvrel
