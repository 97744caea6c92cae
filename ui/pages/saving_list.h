#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "chart/chart_format.h"
#include "core/saving_advice.h"

class QLabel;
class QTableWidget;

namespace nuvrel {

// The everyday measures that would save this household the most CO2, one
// row each with what it would save a year, and the source named once below
// them. Each row's tooltip gives the assumption the figure was published
// with and the page it was read from.
class SavingList : public QWidget {
  Q_OBJECT

 public:
  explicit SavingList(QWidget* parent = nullptr);

  void Show(const std::vector<Advice>& ranked, const SavingMeasures& measures, const NumberSeparators& separators);
  // No list: `why` in its place.
  void ShowNothing(const QString& why);

  QTableWidget* Table() const { return m_table; }
  QLabel* Source() const { return m_source; }

 private:
  // The list as tall as its rows.
  void FitRows();

  QTableWidget* m_table = nullptr;
  QLabel* m_source = nullptr;
};

// A whole number grouped by threes as the ledger groups it: "1,650".
QString WholeNumber(long double value, const NumberSeparators& separators);

// "出典: ...": the measures file's source and how the figures are made,
// the one line below the list and under the report's measures.
QString SavingSourceLine(const SavingMeasures& measures);

// What a row's tooltip says of a measure: its assumptions, where each
// figure was read and, where the household's own use held it back, that.
QString SavingDetails(const Advice& advice);

}  // namespace nuvrel
