#pragma once

#include <QWidget>

#include <array>

#include "core/rate_settings.h"
#include "ui/pages/rate_change.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace nuvrel {

class YearModel;

// The "設定" tab: the nineteen rate fields over the model's rates in force
// (RateChanges), "データ初期化", and the buttons that set the household's
// profile and this year's target. The window builds it when its tab is
// first shown: most starts never open it.
class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  // `ask` is the question from which month a changed rate applies.
  SettingsPage(YearModel& model, RateChanges::Ask ask, QWidget* parent = nullptr);

  const std::array<QLineEdit*, kRateCount>& RateFields() const { return m_rateFields; }
  QPushButton* ResetButton() const { return m_resetButton; }
  // Tab walks from `previous` (the tab row) through the fields, then the
  // buttons: a page built after the window's own chain was set would
  // otherwise come last in it.
  void ChainAfter(QWidget* previous);

 signals:
  void resetRequested();
  void householdRequested();
  void targetRequested();

 private:
  // A field's text in its plain form, once the user leaves it.
  void Normalise(QLineEdit* field);
  // A rate's text as the user meant it (NormaliseNumberText).
  std::string Normalised(const QString& text) const;

  YearModel& m_model;
  std::array<QLineEdit*, kRateCount> m_rateFields{};
  QGroupBox* m_carbonFactorGroup = nullptr;
  QGroupBox* m_priceGroup = nullptr;
  QPushButton* m_resetButton = nullptr;
  QPushButton* m_householdButton = nullptr;
  QPushButton* m_targetButton = nullptr;
  RateChanges* m_rateChanges = nullptr;
};

}  // namespace nuvrel
