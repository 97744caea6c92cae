// A whole start without the window, over generated files: the settings,
// the ledger, its month records, the year record, a kept year with its
// records, the target and the household profile are read as the program
// reads them; January is registered; then everything the window works out
// from those figures is worked out: the band's target and advice lines,
// the bills' note, 目安's figures, the comparison with each kept year and
// the charts' value axes. Nothing may crash, hang or overflow, whatever
// figures the files hold. A failure may only be one the failure message
// reports, and a result beyond the range names the figure behind it.
//
// The input is the files one after the other, each ended by a line "%%":
// nuvl.ini, co2.csv, co2-months.csv, co2-year.txt, co2-2025.csv,
// co2-2025-months.csv, co2-target.txt, co2-household.txt, then optionally
// the statistics and the measures in place of the shipped ones. A file
// left empty is not there.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/axis_scale.h"
#include "core/bills.h"
#include "core/cell_numbers.h"
#include "core/figure_range_error.h"
#include "core/grouped_number.h"
#include "core/household_comparison.h"
#include "core/month_order.h"
#include "core/registration.h"
#include "core/saving_advice.h"
#include "core/target_months.h"
#include "core/year_comparison.h"
#include "core/year_target.h"
#include "storage/file_error.h"
#include "storage/household_profile_file.h"
#include "storage/household_reference_file.h"
#include "storage/ledger_session.h"
#include "storage/saving_measures_file.h"
#include "storage/year_target_file.h"

namespace nuvrel {
namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

constexpr std::array<std::string_view, 8> kFiles = {"nuvl.ini",     "co2.csv",        "co2-months.csv",
                                                    "co2-year.txt", "co2-2025.csv",   "co2-2025-months.csv",
                                                    "co2-target.txt", "co2-household.txt"};
constexpr std::string_view kFileEnd = "\n%%\n";

std::vector<std::string_view> SplitFiles(std::string_view input) {
  std::vector<std::string_view> files;
  while (!input.empty() && files.size() < kFiles.size() + 2) {
    const std::size_t end = input.find(kFileEnd);
    files.push_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + kFileEnd.size());
  }
  return files;
}

// The folder the files are written to; a plain array, so that it is
// still there when the run ends and the folder goes (a crash leaves it
// beside its finding).
char g_folder[] = "/tmp/nuvrel-start-fuzz-XXXXXX";

std::filesystem::path Folder() {
  static const bool made = [] {
    if (mkdtemp(g_folder) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(g_folder, ignored);
    });
    return true;
  }();
  (void)made;
  return g_folder;
}

void PutFiles(const std::vector<std::string_view>& contents) {
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    const std::filesystem::path file = Folder() / kFiles[i];
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (i >= contents.size() || contents[i].empty()) continue;
    std::ofstream(file, std::ios::binary).write(contents[i].data(), static_cast<std::streamsize>(contents[i].size()));
  }
}

// The program's own data files, or the input's when it gives readable ones.
const HouseholdReference* Reference(const std::vector<std::string_view>& contents) {
  static const HouseholdReference shipped = LoadHouseholdReference(HouseholdReferencePath());
  static std::optional<HouseholdReference> given;
  given.reset();
  if (contents.size() > kFiles.size() && !contents[kFiles.size()].empty()) {
    try {
      given = ParseHouseholdReference(contents[kFiles.size()]);
    } catch (const HouseholdReferenceError&) {
    }
  }
  return given ? &*given : &shipped;
}

const SavingMeasures* Measures(const std::vector<std::string_view>& contents) {
  static const SavingMeasures shipped = LoadSavingMeasures(SavingMeasuresPath());
  static std::optional<SavingMeasures> given;
  given.reset();
  if (contents.size() > kFiles.size() + 1 && !contents[kFiles.size() + 1].empty()) {
    try {
      given = ParseSavingMeasures(contents[kFiles.size() + 1]);
    } catch (const SavingMeasuresError&) {
    }
  }
  return given ? &*given : &shipped;
}

// A figure in a sentence is "—" or digits grouped by three.
void CheckGrouped(const std::string& text) {
  if (text == kNoFigure) return;
  Check(!text.empty() && text.size() <= 21);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool comma = (text.size() - i) % 4 == 0;
    Check(comma ? text[i] == ',' : (text[i] >= '0' && text[i] <= '9'));
  }
}

void CheckScale(std::span<const double> values) {
  for (const int intervals : {MaxIntervals(300, 12), MaxIntervals(1, 0), 20}) {
    const AxisScale scale = AutoScale(values, intervals);
    Check(std::isfinite(scale.min) && std::isfinite(scale.max) && scale.min < scale.max);
    Check(std::isfinite(scale.step) && scale.step > 0);
    Check(!scale.ticks.empty() && scale.ticks.size() <= 1001);
    for (double tick : scale.ticks) Check(std::isfinite(tick));
    const AxisScale zoomed = FixedScale(scale.min, scale.min + (scale.max - scale.min) / 3, intervals);
    Check(zoomed.ticks.size() <= 1001);
  }
}

// Every value a chart of the year shows, as the charts hold them.
void CheckCharts(const LedgerTable& table, NumberFormat format) {
  std::vector<double> months;
  std::vector<double> resources;
  for (int month = 1; IsMonth(month); ++month) {
    for (int column : {CarbonColumn, CarbonDioxideColumn, AmountColumn}) {
      months.push_back(static_cast<double>(CellDecimal(table, column, MonthRow(month), format)));
    }
  }
  for (int column = 1; column <= kResourceCount; ++column) {
    for (int row : {CarbonDioxideTotalRow, AmountTotalRow}) {
      resources.push_back(static_cast<double>(CellDecimal(table, column, row, format)));
    }
  }
  CheckScale(months);
  CheckScale(resources);
}

// A sentence says in words which way a figure goes: it never shows a minus
// sign, nor a figure that is not grouped digits or "—".
void CheckSentence(const std::string& sentence) {
  Check(sentence.find('-') == std::string::npos);
  std::size_t at = 0;
  while ((at = sentence.find_first_of("0123456789,", at)) != std::string::npos) {
    const std::size_t end = sentence.find_first_not_of("0123456789,", at);
    const std::string figure = sentence.substr(at, end - at);
    // A month ("3月まで") or a year ("2025年") stands alone.
    if (figure.find(',') != std::string::npos || figure.size() > 4) CheckGrouped(figure);
    if (end == std::string::npos) break;
    at = end;
  }
}

// The band's target lines, and the target's line over the monthly chart.
void CheckTarget(const LedgerTable& table, NumberFormat format, const YearTarget& target,
                 const std::optional<std::array<long double, 12>>& base) {
  if (!base) return;
  const bool households = target.base.kind == TargetBaseKind::Households;
  const std::array<long double, 12> ours = households ? EnergyCo2Months(table, format) : Co2Months(table, format);
  const TargetStanding standing = StandingAgainst(ours, EnteredMonths(table, format), *base, target);
  CheckGrouped(GroupedKg(standing.yearTargetKg));
  if (const std::optional<std::string> where = StandingSentence(standing)) CheckSentence(*where);
  if (const std::optional<std::string> outlook = OutlookSentence(standing, "2025年")) CheckSentence(*outlook);
  std::vector<double> line;
  for (long double month : TargetMonths(*base, target)) line.push_back(static_cast<double>(month));
  CheckScale(line);
}

void CheckAdvice(const SavingMeasures& measures, const LedgerTable& table, const MonthRecords& records,
                 const RateTexts& rates, NumberFormat format) {
  for (const Advice& advice : RankSavingMeasures(measures, table, &records, rates, format)) {
    Check(advice.kg > 0.0L);
    CheckGrouped(GroupedWhole(advice.kg));
    CheckGrouped(GroupedWhole(advice.yen));
    CheckSentence(AdviceSentence(advice).substr(advice.measure->title.size()));
  }
}

// 目安: our year beside households like ours, and its chart.
void CheckGuide(const LedgerTable& table, NumberFormat format, const HouseholdReference& reference,
                const HouseholdProfile& profile) {
  const std::array<bool, 12> entered = EnteredMonths(table, format);
  std::array<bool, 12> compared = entered;
  if (std::none_of(entered.begin(), entered.end(), [](bool month) { return month; })) compared.fill(true);
  const HouseholdComparison comparison = CompareOverMonths(table, format, reference, profile, compared);
  std::vector<double> figures;
  for (const ComparedKg& kg : comparison.energies) {
    figures.push_back(static_cast<double>(kg.ours));
    figures.push_back(static_cast<double>(kg.likeOurs));
    if (kg.likeOurs != 0.0L) figures.push_back(static_cast<double>(kg.ours / kg.likeOurs * 100.0L));
  }
  CheckScale(figures);
  std::vector<double> months;
  for (long double month : EnergyCo2Months(table, format)) months.push_back(static_cast<double>(month));
  for (long double month : HouseholdMonths(comparison.likeOurs)) months.push_back(static_cast<double>(month));
  CheckScale(months);
}

void CheckComparison(const LedgerTable& table, const MonthRecords& records, const RateTexts& rates,
                     const LedgerSession& session, NumberFormat format) {
  for (const LedgerSession::PastYear& past : session.PastYears()) {
    if (!past.table) continue;
    const std::shared_ptr<const MonthRecords> pastRecords = LedgerSession::PastYearRecords(past.where);
    const YearComparison comparison =
        CompareYears(table, {&records, &rates}, *past.table, {pastRecords.get(), nullptr}, format);
    std::vector<double> bars;
    for (const ComparedFigure& month : comparison.co2PerMonth) {
      bars.push_back(static_cast<double>(month.current));
      bars.push_back(static_cast<double>(month.past));
      if (const std::optional<long double> change = month.ChangePercent()) Check(std::isfinite(*change));
    }
    CheckScale(bars);
    for (const ResourceComparison& resource : comparison.resources) {
      if (const std::optional<long double> change = resource.co2.ChangePercent()) Check(std::isfinite(*change));
    }
  }
}

// January as the start loads it into the entry fields and registers it.
void RegisterJanuary(LedgerSession& session, const RateTexts& rates, NumberFormat format) {
  LedgerTable year = session.Table();
  MonthQuantities quantities{};
  for (ResourceKind kind : kResourceKinds) {
    const Quantity quantity = CellQuantity(year, ColumnOf(kind), MonthRow(1), format);
    quantities[static_cast<std::size_t>(ColumnOf(kind) - 1)] =
        std::clamp(quantity, Quantity(0), MaximumQuantity(QuantityPlaces(kind)));
  }
  try {
    RegisterMonth(year, session.Records(), rates, MonthRow(1), quantities, format);
    RecalculateYear(year, session.Records(), rates, format);
  } catch (const FigureRangeError& error) {
    Check(!error.text().empty());
    return;
  } catch (const RangeError&) {
    // Only a figure the registration read can take it beyond the range.
    Check(false);
  }
  session.Table().ReplaceCells(year);
}

void Start(const std::vector<std::string_view>& contents) {
  const NumberFormat format;
  LedgerSession session({Folder() / kFiles[0], Folder() / kFiles[1]});
  RateSettings rates;
  session.ReadSettings(rates);
  session.FillTable();
  try {
    session.ReadLedger();
  } catch (const FileError&) {
    return;  // the window then shows the table as far as it was read
  }
  session.FindYears();
  HouseholdProfile profile;
  try {
    profile = LoadHouseholdProfile(HouseholdProfilePath(session.Files().ledger));
  } catch (const FileError&) {
  }
  std::optional<YearTarget> target;
  try {
    target = LoadYearTarget(YearTargetPath(session.Files().ledger));
  } catch (const FileError&) {
  }
  const HouseholdReference& reference = *Reference(contents);
  // Each step below stands alone in the window: one that fails is
  // reported, and the others still show.
  const auto step = [](auto&& run) {
    try {
      run();
    } catch (const ConversionError&) {
    } catch (const RangeError&) {
    }
  };
  step([&] {
    if (OrderOfRows(session.Table()) != RowOrder::OutOfOrder) RegisterJanuary(session, rates, format);
  });
  const LedgerTable& table = session.Table();
  step([&] { CheckCharts(table, format); });
  step([&] {
    for (int month = 1; IsMonth(month); ++month) {
      (void)BilledSumText(session.Records().Month(month), format);
      (void)BillsOf(session.Records(), month, format);
    }
  });
  step([&] {
    if (!target) return;
    std::optional<std::array<long double, 12>> base;
    if (target->base.kind == TargetBaseKind::Households) {
      base = HouseholdMonths(HouseholdLikeOurs(reference, profile));
    } else {
      for (const LedgerSession::PastYear& past : session.PastYears()) {
        if (past.where.year == target->base.year && past.table) base = Co2Months(*past.table, format);
      }
    }
    CheckTarget(table, format, *target, base);
  });
  step([&] { CheckAdvice(*Measures(contents), table, session.Records(), rates, format); });
  step([&] { CheckGuide(table, format, reference, profile); });
  step([&] { CheckComparison(table, session.Records(), rates, session, format); });
}

}  // namespace
}  // namespace nuvrel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> contents =
      nuvrel::SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
  nuvrel::PutFiles(contents);
  nuvrel::Start(contents);
  return 0;
}
