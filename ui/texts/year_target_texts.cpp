/*
 * Turns a target and the year's ledger into finished Japanese text. DescribeTarget settles the
 * case of no base months first; otherwise it computes one standing and words it twice, as separate
 * lines for details and as one joined bandLine, so the two agree on the figures.
 */
#include "ui/texts/year_target_texts.h"

#include "core/target_months.h"

namespace nuvrel {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

const QString kEnergiesOnly = QStringLiteral("同じような世帯とは、家庭CO2統計にある電気・ガス・灯油・自動車燃料"
                                             "（ガソリン＋軽油）で比べています。上水道とゴミ袋は両方から除いています。");

}  // namespace

QString TargetBaseName(const TargetBase& base) {
  return base.kind == TargetBaseKind::KeptYear ? QStringLiteral("%1年").arg(base.year) : QStringLiteral("同じような世帯");
}

ShownTarget DescribeTarget(const YearTarget& target, const std::optional<std::array<long double, 12>>& baseMonths,
                           const LedgerTable& year, NumberFormat format) {
  const QString base = TargetBaseName(target.base);
  const bool households = target.base.kind == TargetBaseKind::Households;
  // Chained arg calls fill the lowest-numbered marker left, so the base goes in first and its text
  // must hold no marker of its own.
  const QString aim = QStringLiteral("今年の目標: %1より %2% 減").arg(base).arg(target.reductionPercent);
  ShownTarget shown;
  // Returns before any cell of the year is read, so a malformed cell can't throw here; months
  // stays empty.
  if (!baseMonths) {
    const QString missing = households ? QStringLiteral("同じような世帯の値を読めないため、目標と比べられません。")
                                       : QStringLiteral("基準の%1が残っていないため、目標と比べられません。").arg(base);
    const QString choose = QStringLiteral("「今年の目標…」で基準を選び直してください。");
    shown.bandLine = aim + QStringLiteral("　") + missing + choose;
    shown.details = {aim, missing + choose};
    return shown;
  }
  const std::array<long double, 12> ours = households ? EnergyCo2Months(year, format) : Co2Months(year, format);
  const TargetStanding standing = StandingAgainst(ours, EnteredMonths(year, format), *baseMonths, target);
  shown.months = TargetMonths(*baseMonths, target);
  const QString aimForYear = aim + QStringLiteral("（年間 %1 kg）").arg(Text(GroupedKg(standing.yearTargetKg)));
  shown.details << aimForYear;
  // The band opens with the short aim, without the yearly kilograms that details carry.
  QStringList band{aim};
  if (const std::optional<std::string> where = StandingSentence(standing)) {
    shown.details << Text(*where);
    band << Text(*where);
    if (const std::optional<std::string> outlook = OutlookSentence(standing, base.toStdString())) {
      shown.details << Text(*outlook);
      band << Text(*outlook);
    }
  } else {
    const QString none = QStringLiteral("今年の記録はまだありません。");
    shown.details << none;
    // With no standing to tell, the band has room for the yearly amount, so its opening is
    // replaced, not extended.
    band = QStringList{aimForYear, none};
  }
  if (households) {
    shown.details << kEnergiesOnly;
    band << QStringLiteral("（上水道とゴミ袋を除く）");
  }
  shown.bandLine = band.join(QStringLiteral("　"));
  return shown;
}

}  // namespace nuvrel
