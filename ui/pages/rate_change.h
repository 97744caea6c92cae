#pragma once

#include <QDialog>
#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvrel {

class YearModel;

// The question when a rate changes on the settings tab while months are
// entered: from which month the new text applies. The month to fill next
// is chosen already, so that Enter never reprices a month billed at the old
// price; once December is entered nothing is chosen and 適用 waits for a
// choice. "この年のすべての月" reprices the whole year. A line under the
// choice names the entered months it would price again.
class RateChangeDialog : public QDialog {
  Q_OBJECT

 public:
  RateChangeDialog(const QString& rate, const QString& before, const QString& after, const LedgerTable& table,
                   const MonthRecords& records, QWidget* parent = nullptr);
  QComboBox* FirstMonthBox() const { return m_first; }
  // 1 for the whole year, else the first month the new text applies to; 0
  // while none is chosen.
  int FirstMonth() const;
  // What the line under the choice says.
  QString RepricedText() const;

 private:
  void ShowRepriced();

  const LedgerTable& m_table;
  const MonthRecords& m_records;
  QComboBox* m_first;
  QLabel* m_repriced = nullptr;
  QPushButton* m_apply = nullptr;
};

// The settings tab's rate fields over the model's rates in force: they
// show its texts, and a text changed by any path (typed and left, pasted,
// set by an assistive tool without the focus) is applied to the months from
// the one the user chooses, or put back when the user stops. The months
// before keep what they were computed with, and the change is one step of
// the model's history, saved with the settings file.
class RateChanges : public QObject {
  Q_OBJECT

 public:
  using Ask = std::function<std::optional<int>(int number, const std::string& before, const std::string& after)>;
  // A field's text as the rate it means (full-width digits, blanks,
  // grouping read as meant).
  using Normalise = std::function<std::string(const QString&)>;

  RateChanges(YearModel& model, const std::array<QLineEdit*, kRateCount>& fields, Normalise normalise, Ask ask,
              QObject* parent = nullptr);

  // Every field shows the rate in force.
  void ShowRates();
  // Field `number`'s text is applied when it differs from the rate in
  // force. Throws as the calculation does; the field then shows the rate in
  // force again and nothing changes.
  void Commit(int number);

 private:
  void ShowRate(int number);
  QLineEdit* Field(int number) const { return m_fields[static_cast<std::size_t>(number - 1)]; }

  YearModel& m_model;
  std::array<QLineEdit*, kRateCount> m_fields;
  Normalise m_normalise;
  Ask m_ask;
  // Set while the fields are being shown: those texts are no change.
  bool m_showing = false;
  bool m_committing = false;
  // A change made without the focus waits for the event loop, once.
  std::array<bool, kRateCount> m_queued{};
};

}  // namespace nuvrel
