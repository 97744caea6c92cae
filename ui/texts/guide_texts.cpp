/*
 * Makes the texts that set a year beside a comparable household. MonthsToCompare picks the months,
 * and the comparison made over them is then laid out as rows by ComparisonLines, formatted row by
 * row by ComparedTexts and explained by GuideNoteLines. The notes need the entered months, not the
 * compared ones, to tell a year without records from a full one. CitedTables depends only on the
 * reference data.
 */
#include "ui/texts/guide_texts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "core/year_comparison.h"

namespace nuvrel {
namespace {

const QString kDash = QStringLiteral("—");

QString Text(std::string_view text) { return QString::fromUtf8(text); }

// In ComparedEnergy order.
constexpr const char* kEnergyCaptions[] = {"電気", "ガス（都市ガス＋LPガス）", "灯油", "自動車燃料（ガソリン＋軽油）"};

}  // namespace

MonthsCompared MonthsToCompare(const LedgerTable& table, bool wholeYear, NumberFormat format) {
  MonthsCompared months;
  for (int month = 1; month <= 12; ++month) {
    // A whole year counts every month as entered without looking at the table.
    months.entered[static_cast<std::size_t>(month - 1)] = wholeYear || MonthEntered(table, month, format);
  }
  months.compared = months.entered;
  // With nothing entered, all twelve months are compared while `entered` stays all false. With
  // January to March entered, both arrays hold just those three.
  if (std::none_of(months.entered.begin(), months.entered.end(), [](bool entered) { return entered; })) {
    months.compared.fill(true);
  }
  return months;
}

std::vector<ComparisonLine> ComparisonLines(const HouseholdComparison& comparison) {
  std::vector<ComparisonLine> lines;
  // The index serves both as the enum value and as the place in kEnergyCaptions, so the two must
  // keep the same order and length.
  for (int i = 0; i < kComparedEnergyCount; ++i) {
    const ComparedKg& kg = comparison.Energy(static_cast<ComparedEnergy>(i));
    lines.push_back({QString::fromUtf8(kEnergyCaptions[i]), kg.ours, kg.likeOurs});
  }
  lines.push_back({QStringLiteral("上の4種の合計"), comparison.total.ours, comparison.total.likeOurs});
  if (comparison.perPerson) {
    lines.push_back(
        {QStringLiteral("1人当たり（4種の合計）"), comparison.perPerson->ours, comparison.perPerson->likeOurs});
  }
  // Having no figure to compare with makes ComparedTexts show dashes for these rows.
  lines.push_back({QStringLiteral("上水道"), comparison.oursWaterKg, std::nullopt});
  lines.push_back({QStringLiteral("ゴミ袋"), comparison.oursGarbageKg, std::nullopt});
  return lines;
}

std::array<QString, 4> ComparedTexts(const ComparisonLine& line, const NumberSeparators& separators) {
  // Differences and ratios are worked out in long double; only the finished value is narrowed for
  // formatting.
  const auto number = [&](long double value) { return FormatValue(static_cast<double>(value), separators); };
  if (!line.likeOurs) return {number(line.ours), kDash, kDash, kDash};
  const long double likeOurs = *line.likeOurs;
  const QString differenceText = FormatSignedValue(static_cast<double>(line.ours - likeOurs), separators);
  // A guide figure of zero has no percentage, so a dash replaces the division. For 150 against 120
  // the difference is 30 and the percentage 125.
  return {number(line.ours), number(likeOurs), differenceText,
          likeOurs == 0.0L ? kDash : FormatPercent(static_cast<double>(line.ours / likeOurs * 100.0L), separators)};
}

QStringList GuideNoteLines(const HouseholdComparison& comparison, const HouseholdProfile& profile,
                           const std::array<bool, 12>& entered, const QString& yearName) {
  QStringList lines;
  const LikeOurs& like = comparison.likeOurs;
  if (profile.Empty()) {
    lines << QStringLiteral("世帯の情報が設定されていないため、全世帯（全体）の平均と比べています。");
  } else {
    QStringList said;
    if (profile.people) {
      // The largest size stands for that many people or more, so it is worded as such.
      said << (*profile.people >= kMostPeople ? QStringLiteral("%1人以上").arg(kMostPeople)
                                              : QStringLiteral("%1人").arg(*profile.people));
    }
    if (profile.region) said << Text(kRegionNames[static_cast<std::size_t>(*profile.region)].name);
    if (profile.dwelling) said << Text(kDwellingNames[static_cast<std::size_t>(*profile.dwelling)].name);
    if (profile.gas) said << Text(kGasSupplyNames[static_cast<std::size_t>(*profile.gas)].name);
    lines << QStringLiteral("この家: %1").arg(said.join(QStringLiteral("・")));
    // True when the profile names a region but the comparison could not use it. If the dwelling
    // was used, only "地方別" is reported as lacking.
    const bool unusedRegion = profile.region && !like.byRegion;
    const bool unusedDwelling = profile.dwelling && !like.byDwelling;
    if (unusedRegion || unusedDwelling) {
      const QString missing = unusedRegion && unusedDwelling ? QStringLiteral("地方別・建て方別")
                              : unusedRegion                 ? QStringLiteral("地方別")
                                                             : QStringLiteral("建て方別");
      // What remains as the basis depends on whether the household's size was used: with it the
      // guide still follows the size, without it the average of all households applies.
      lines << (like.bySize ? QStringLiteral("%1の値がないため、目安は世帯人数だけを考慮しています。")
                            : QStringLiteral("%1の値がないため、全世帯（全体）の平均と比べています。"))
                   .arg(missing);
    }
    if (!profile.people) lines << QStringLiteral("世帯人数が指定されていないため、全世帯（全体）の平均が基です。");
  }
  // An empty text means that no month was entered, which is why the entered months must be passed
  // here: the compared ones would name all twelve.
  const QString compared = QString::fromStdString(ComparedMonthsText(entered));
  if (compared.isEmpty()) {
    lines << QStringLiteral("%1の記録がまだないため、年間の目安だけを示しています。").arg(yearName);
  } else {
    lines << QStringLiteral("比べた月: %1 %2").arg(yearName, compared);
  }
  if (comparison.proRated) {
    lines << QStringLiteral("月別の目安がないため、年間の目安を入力済みの月数で按分しています。");
  }
  if (profile.people && *profile.people >= kMostPeople) lines << Text(kSixOrMoreNote);
  lines << Text(kStatisticsFactorNote);
  return lines;
}

std::vector<CitedTable> CitedTables(const HouseholdReference& reference) {
  std::vector<CitedTable> tables;
  std::set<std::tuple<std::string, std::string>> cited;
  for (const ReferenceRow& row : reference.Rows()) {
    // A table counts as cited once its name and source have both been seen together. The first
    // such row gives the survey year, and the same table read from another source is listed again.
    if (!cited.emplace(row.table, row.source).second) continue;
    tables.push_back({row.surveyYear, Text(row.table), Text(row.source)});
  }
  return tables;
}

}  // namespace nuvrel
