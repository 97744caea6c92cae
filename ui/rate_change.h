#pragma once

#include <QDialog>
#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "core/rate_settings.h"

class QComboBox;

namespace nuvrel {

class LedgerDocument;

// The question when a rate changes on the settings tab while months are
// entered: from which month the new text applies. By default the month in
// the month box; "この年のすべての月" reprices the whole year.
class RateChangeDialog : public QDialog {
  Q_OBJECT

 public:
  RateChangeDialog(const QString& rate, const QString& before, const QString& after, int suggestedMonth,
                   QWidget* parent = nullptr);
  QComboBox* FirstMonthBox() const { return m_first; }
  // 1 for the whole year, else the first month the new text applies to.
  int FirstMonth() const;

 private:
  QComboBox* m_first;
};

// A rate's text, once the user leaves its field changed, applied to the
// months from the one chosen: those months are computed again at once with
// it, the months before keep what they were computed with, and the change is
// one step of the document's history, whose undo puts the old text back.
class RateChanges : public QObject {
  Q_OBJECT

 public:
  using Ask = std::function<std::optional<int>(int number, const std::string& before, const std::string& after)>;

  RateChanges(LedgerDocument& document, RateTexts& rates, Ask ask, QObject* parent = nullptr);

  // The texts as they stand are the ones in force (after start-up).
  void TakeTexts();
  // The field of rate `number` was left: a text that differs from the one in
  // force is applied from the month the user chooses, or put back when the
  // user stops. Throws as the calculation does; nothing changes then.
  void Commit(int number, NumberFormat format);

 signals:
  // A rate was changed and the ledger computed again: the settings file
  // should follow.
  void applied();

 private:
  LedgerDocument& m_document;
  RateTexts& m_rates;
  Ask m_ask;
  std::array<std::string, kRateCount> m_inForce;
};

}  // namespace nuvrel
