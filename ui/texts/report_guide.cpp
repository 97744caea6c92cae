#include "ui/texts/report_guide.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "core/household_comparison.h"
#include "core/saving_advice.h"
#include "model/reference_data.h"
#include "ui/texts/failure_detail.h"
#include "ui/texts/guide_texts.h"
#include "ui/pages/saving_list.h"

namespace nuvrel {
namespace {

constexpr std::size_t kMeasuresOnPaper = 3;
// The household CO2 statistics are the Ministry of the Environment's; the
// reference file names the survey and the pages, on env.go.jp, it was read
// from.
const QString kStatisticsPublisher = QStringLiteral("環境省");

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

namespace {

void AddComparison(YearReportGuide& guide, const ReportGuideYear& year, const HouseholdReference& reference) {
  const MonthsCompared months = MonthsToCompare(*year.table, year.wholeYear, year.format);
  const HouseholdComparison comparison =
      CompareOverMonths(*year.table, year.format, reference, year.profile, months.compared);
  guide.comparisonHeadings = {QStringLiteral("項目"), QStringLiteral("この家 (kg CO2)"), QStringLiteral("目安 (kg CO2)"),
                              QStringLiteral("差"), QStringLiteral("目安比")};
  // Only what the statistics give a figure for: water and refuse bags are
  // ours alone.
  for (const ComparisonLine& line : ComparisonLines(comparison)) {
    if (!line.likeOurs) continue;
    const std::array<QString, 4> texts = ComparedTexts(line, year.separators);
    guide.comparisonRows.push_back({line.caption, texts[0], texts[1], texts[2], texts[3]});
  }
  guide.comparisonNotes = GuideNoteLines(comparison, year.profile, months.entered, year.name);
  guide.comparisonSources << QStringLiteral("出典: %1（%2）").arg(Text(reference.Title()), kStatisticsPublisher);
  for (const CitedTable& table : CitedTables(reference)) {
    guide.comparisonSources << QStringLiteral("%1年度 %2 %3").arg(QString::number(table.year), table.table, table.url);
  }
}

void AddMeasures(YearReportGuide& guide, const ReportGuideYear& year, const SavingMeasures& measures) {
  const std::vector<Advice> ranked =
      RankSavingMeasures(measures, *year.table, year.records, *year.settings, year.format);
  guide.measureHeadings = {QStringLiteral("CO2を減らす工夫"), QStringLiteral("CO2 (kg/年)"),
                           QStringLiteral("金額 (円/年)")};
  guide.measuresNote = QStringLiteral("この年の使用量では、載っている工夫で減らせるものがありません。");
  guide.measureSources << SavingSourceLine(measures);
  for (std::size_t i = 0; i < ranked.size() && i < kMeasuresOnPaper; ++i) {
    const Advice& advice = ranked[i];
    guide.measureRows.push_back({Text(advice.measure->title), WholeNumber(advice.kg, year.separators),
                                 WholeNumber(advice.yen, year.separators)});
    std::set<std::string> pages;
    for (const AdvisedPart& part : advice.parts) {
      if (!pages.insert(part.part->url).second) continue;
      // The address on a line of its own: wrapped, a reader would take the
      // break at a hyphen for a hyphenation and drop it.
      guide.measureSources << QStringLiteral("%1: %2（掲載: %3）")
                                  .arg(Text(advice.measure->title), Text(part.part->source), Text(part.part->page))
                           << QStringLiteral("　") + Text(part.part->url);
    }
  }
}

}  // namespace

YearReportGuide MakeYearReportGuide(const ReportGuideYear& year) {
  if (year.table == nullptr || year.settings == nullptr) throw std::logic_error("no year to report on");
  YearReportGuide guide;
  guide.target = year.target;
  // The page is worth having without either file: what cannot be read is
  // said in its section's place.
  ReferenceData ownData;
  ReferenceData& data = year.reference != nullptr ? *year.reference : ownData;
  const HouseholdReference* reference = nullptr;
  try {
    reference = &data.Statistics();
  } catch (...) {
    guide.comparisonNotes << QStringLiteral("同じような世帯の値を読めないため、比べられません。") +
                                 FailureDetail(std::current_exception());
  }
  const SavingMeasures* measures = nullptr;
  try {
    measures = &data.Measures();
  } catch (...) {
    guide.measuresNote = QStringLiteral("省エネの工夫を読めないため、載せていません。") +
                         FailureDetail(std::current_exception());
  }
  if (reference != nullptr) AddComparison(guide, year, *reference);
  if (measures != nullptr) AddMeasures(guide, year, *measures);
  return guide;
}

}  // namespace nuvrel
