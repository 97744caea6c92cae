#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "chart/chart_format.h"
#include "core/household_profile.h"
#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"
#include "report/year_report.h"

namespace nuvrel {

class ReferenceData;

// The year a report's second page speaks of, and what it is set beside.
struct ReportGuideYear {
  const LedgerTable* table = nullptr;
  QString name;                        // as the window names the year
  bool wholeYear = false;              // a kept year, compared whole
  HouseholdProfile profile;
  const MonthRecords* records = nullptr;  // none for a kept year
  const RateTexts* settings = nullptr;
  NumberFormat format;
  NumberSeparators separators;
  std::optional<QStringList> target;   // none: no target is set
  // The statistics and measures the window reads once; read for this page
  // alone when none is given.
  ReferenceData* reference = nullptr;
};

// The second page's texts: the target as given, the year beside a
// household like ours as the "目安" tab shows it, with the statistics'
// source, and the three measures that would save the most with theirs.
// Reads the statistics' and the measures' files, as the report is made
// only when asked; throws what reading them or the table throws.
YearReportGuide MakeYearReportGuide(const ReportGuideYear& year);

}  // namespace nuvrel
