#pragma once

// What the "目安" tab and the year's report say of a year beside a
// household like ours, made once for both.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "chart/chart_format.h"
#include "core/household_comparison.h"
#include "core/household_profile.h"
#include "core/household_reference.h"
#include "core/ledger_table.h"
#include "core/number_text.h"

namespace nuvrel {

// The months a year is set beside a household like ours over: a kept year
// whole, this year over the months entered so far (`entered`), and before
// any month is entered the whole year, whose figures are then the guide.
struct MonthsCompared {
  std::array<bool, 12> entered{};
  std::array<bool, 12> compared{};
};
MonthsCompared MonthsToCompare(const LedgerTable& table, bool wholeYear, NumberFormat format);

// A row of the comparison: our figure and a household like ours', where the
// statistics give one.
struct ComparisonLine {
  QString caption;
  long double ours = 0.0L;
  std::optional<long double> likeOurs;
};
// The four energies in ComparedEnergy order, their total, the total per
// person where the profile gives the household's size, then water and
// refuse bags, which are ours alone.
std::vector<ComparisonLine> ComparisonLines(const HouseholdComparison& comparison);

// A row's figures as shown: ours, like ours, the difference with its sign,
// and ours in percent of like ours; a dash where there is none.
std::array<QString, 4> ComparedTexts(const ComparisonLine& line, const NumberSeparators& separators);

// What shaped the figures, a sentence each: the profile used or all
// households, breakdowns not published, the months compared, pro-rating,
// and the factors.
QStringList GuideNoteLines(const HouseholdComparison& comparison, const HouseholdProfile& profile,
                           const std::array<bool, 12>& entered, const QString& yearName);

// Each table of the statistics cited once, in the file's order, with the
// page it was read from.
struct CitedTable {
  int year = 0;
  QString table;
  QString url;
};
std::vector<CitedTable> CitedTables(const HouseholdReference& reference);

}  // namespace nuvrel
