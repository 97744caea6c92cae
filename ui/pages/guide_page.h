#pragma once

#include <QString>
#include <array>
#include <exception>
#include <optional>

#include "chart/chart_format.h"
#include "core/household_comparison.h"
#include "core/household_profile.h"
#include "core/household_reference.h"
#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/saving_advice.h"
#include "ui/pages/figures_page.h"
#include "ui/ledger/ledger_charts.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace nuvrel {

class ChartView;
class SavingList;
class BannerView;
class TargetPresenter;
class YearModel;
class YearView;
struct ComparisonLine;

// The "目安" tab: the year shown beside a household like ours, energy by
// energy, with the household statistics' source and what shaped the
// figures, and below it the everyday measures that would save this
// household the most. It follows the year shown and the model's changes by
// itself and changes nothing; the statistics and the measures are the
// model's, read the first time the figures are worked out.
class GuidePage : public FiguresPage {
  Q_OBJECT

 public:
  // Compares the year `years` shows: this year over the months entered so
  // far, a kept year over all twelve, its measures priced at the rates its
  // months kept and today's elsewhere. Both must outlive the page.
  // Where the year stands against its target (`standing`) shows here while
  // a banner takes the band (`band`) that otherwise says it.
  GuidePage(YearModel& model, const YearView& years, const TargetPresenter& standing, const BannerView& band,
            QWidget* parent = nullptr);

  void SetFormat(NumberFormat format, const NumberSeparators& separators);
  QLabel* Standing() const { return m_standing; }
  // Works the figures out now, as showing the page does. Throws what
  // reading the reference file or the table throws, leaving the page empty.
  void Refresh() override;

  const std::optional<HouseholdComparison>& Comparison() const { return m_comparison; }
  // The measures ranked for the year, most CO2 first.
  const std::vector<Advice>& Ranked() const { return m_ranked; }
  SavingList* Savings() const { return m_savings; }
  // Our four energies' CO2 month by month beside a household like ours.
  ChartView* MonthChart() const { return m_chart; }
  QTableWidget* Table() const { return m_table; }
  QTextBrowser* Notes() const { return m_notes; }
  QPushButton* ProfileButton() const { return m_profileButton; }

 signals:
  // The user asks to say what the household is like.
  void profileRequested();

 protected:
  void Forget() override;

 private:
  void Show(const HouseholdComparison& comparison, const std::array<bool, 12>& months);
  // Where the year stands against its target, when the window's band
  // cannot say it; empty: nothing.
  void SetStanding(const QString& text);
  void ShowMonths(const LedgerTable& year);
  void ShowSavings(const LedgerTable& year);
  QString NotesHtml(const HouseholdComparison& comparison, const std::array<bool, 12>& months) const;
  QString SourceHtml() const;
  void SetRow(int row, const ComparisonLine& line);

  YearModel& m_model;
  const YearView& m_years;
  NumberFormat m_format;
  NumberSeparators m_separators;
  // The statistics the figures were last worked out with.
  const HouseholdReference* m_reference = nullptr;
  std::optional<HouseholdComparison> m_comparison;
  std::vector<Advice> m_ranked;

  QLabel* m_standing = nullptr;
  QTableWidget* m_table = nullptr;
  SavingList* m_savings = nullptr;
  ChartView* m_chart = nullptr;
  ComparisonSeries m_chartSeries{};
  QTextBrowser* m_notes = nullptr;
  QPushButton* m_profileButton = nullptr;
};

}  // namespace nuvrel
