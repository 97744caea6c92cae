#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/year_comparison.h"
#include "chart/chart_format.h"
#include "ui/ledger/ledger_charts.h"
#include "ui/pages/figures_page.h"
#include "ui/texts/year_target_texts.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QTableWidget;
class QTabWidget;

namespace nuvrel {

class TargetPresenter;
class YearModel;
class YearView;

class ChartView;

// A year the comparison can be made with: its name ("2025年"), its
// figures as they were saved, and the rates and bills its months were
// computed with.
struct ComparableYear {
  QString name;
  std::shared_ptr<const LedgerTable> table;
  std::string file;  // the file it was read from, which a failure names
  // Null when its months file (`recordsFile`) could not be read; empty
  // records when it has none.
  std::shared_ptr<const MonthRecords> records;
  std::string recordsFile;
};

// The comparison tab: this year against a chosen past year, as paired
// monthly bars of CO2 and of money, a table by resource, a table by month,
// and the totals over the months this year has entries for. It reads the
// tables it is given and changes none. Figures are worked out when the
// page is seen, so that a hidden page costs a registration nothing.
class ComparisonPage : public FiguresPage {
  Q_OBJECT

 public:
  // Compares this year of `model` with the years `years` keeps, following
  // both by itself; both must outlive the page.
  ComparisonPage(const YearModel& model, const YearView& years, const TargetPresenter& standing,
                 QWidget* parent = nullptr);

  void SetFormat(NumberFormat format, const NumberSeparators& separators);
  QLabel* TargetNote() const { return m_targetNote; }
  ChartView* Co2Chart() const { return m_co2Chart; }

  // The year compared, when there is one.
  const ComparableYear* ComparedYear() const;
  // The last comparison worked out; nothing before the page was seen or
  // when a figure could not be read.
  const std::optional<YearComparison>& Comparison() const { return m_comparison; }
  // Works the figures out now, as showing the page does. A cell that is
  // no number leaves the page empty and throws CellTextError.
  void Refresh() override;

 signals:
  void comparedYearChanged();

 protected:
  void Forget() override;

 private:
  // This year's target: its line over the CO2 bars and, beside the chart,
  // where the year stands; nothing of it without one.
  void SetTarget(const std::optional<ShownTarget>& target);
  // This year and the years to choose from, as they now stand.
  void FollowYears();
  // This year's table, which must outlive the page, and its name.
  void SetCurrentYear(const LedgerTable* table, const QString& name);
  // This year's month records and the settings' rates, for the months
  // without their own; both must outlive the page.
  void SetCurrentRates(const MonthRecords* records, const RateTexts* settings);
  // The years to choose from, oldest first; the newest is chosen unless the
  // year chosen before is still there.
  void SetPastYears(std::vector<ComparableYear> years);
  void ShowComparison(const YearComparison& comparison);
  void FillResourceTable(const YearComparison& comparison);
  void FillMonthTable(const YearComparison& comparison);
  void Clear();
  QString Number(long double value) const;
  QString Change(const ComparedFigure& figure) const;
  QString Difference(const ComparedFigure& figure) const;
  // Why some money by resource is not known; empty when all is.
  QString UnpricedNote(const YearComparison& comparison) const;

  const YearModel& m_model;
  const YearView& m_yearView;
  const LedgerTable* m_current = nullptr;
  QString m_currentName;
  YearRates m_currentRates;
  std::vector<ComparableYear> m_years;
  NumberFormat m_format;
  NumberSeparators m_separators;
  std::optional<YearComparison> m_comparison;

  QComboBox* m_yearBox = nullptr;
  QLabel* m_summary = nullptr;
  QStackedWidget* m_stack = nullptr;
  QLabel* m_noYears = nullptr;
  QTabWidget* m_views = nullptr;
  ChartView* m_co2Chart = nullptr;
  ChartView* m_moneyChart = nullptr;
  ComparisonSeries m_co2Series{};
  ComparisonSeries m_moneySeries{};
  QTableWidget* m_resourceTable = nullptr;
  QLabel* m_unpricedNote = nullptr;
  QTableWidget* m_monthTable = nullptr;
  QLabel* m_targetNote = nullptr;
};

}  // namespace nuvrel
