#include "core/saving_advice.h"

#include <algorithm>

#include "core/cell_numbers.h"
#include "core/data_file_lines.h"
#include "core/grouped_number.h"
#include "core/year_comparison.h"

namespace nuvrel {
namespace {

constexpr std::string_view kHeading = "id,題名,資源,月,年間の省エネ量,単位,前提,出典,掲載ページ,URL";
constexpr std::size_t kFields = 10;
enum Field { IdField, TitleField, ResourceField, MonthsField, QuantityField, UnitField, AssumptionField,
             SourceField, PageField, UrlField };
// Longer than any title, assumption or address a source publishes; a longer
// field is a mistake, not a measure.
constexpr std::size_t kLongestText = 400;
constexpr std::size_t kLongestId = 40;
// The sources publish a few dozen measures; far more is no such file.
constexpr std::size_t kMostParts = 500;
constexpr std::string_view kMonthSeparator = "・";

// The unit each resource's saving is published in.
constexpr std::array<std::string_view, kResourceCount> kUnits = {"kWh", "m3", "m3", "m3", "L", "L", "L", "袋"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The line's fields, a field in double quotes holding commas and "" for a
// quote; one more field than a line has is enough to refuse it.
std::vector<std::string> SplitFields(std::string_view line, int number) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (fields.size() <= kFields) {
    std::string field;
    if (at < line.size() && line[at] == '"') {
      ++at;
      for (;;) {
        if (at >= line.size()) throw SavingMeasuresError(number, "a quoted field is not closed");
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += line[at++];
      }
      if (at < line.size() && line[at] != ',') throw SavingMeasuresError(number, "text follows a quoted field");
    } else {
      const std::size_t comma = std::min(line.find(',', at), line.size());
      field = line.substr(at, comma - at);
      at = comma;
    }
    fields.push_back(std::move(field));
    if (at >= line.size()) break;
    ++at;  // the comma
  }
  return fields;
}

std::optional<int> MonthNumber(std::string_view text) {
  if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  const int month = text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
  return IsMonth(month) ? std::optional<int>(month) : std::nullopt;
}

// "6-9・11-3": the months of each range, a range from a later month to an
// earlier one running over the year's end.
std::array<bool, 12> ParseMonths(std::string_view text, int number) {
  const auto fail = [number, text](const std::string& why) {
    throw SavingMeasuresError(number, "\"" + std::string(text) + "\": " + why);
  };
  std::array<bool, 12> months{};
  if (text.empty()) fail("no months");
  while (true) {
    const std::size_t end = text.find(kMonthSeparator);
    const std::string_view range = text.substr(0, end);
    const std::size_t dash = range.find('-');
    const std::optional<int> first = MonthNumber(range.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : MonthNumber(range.substr(dash + 1));
    if (!first || !last) fail("months are 1 to 12, as \"6-9\" or \"11-3\"");
    for (int month = *first;; month = month % 12 + 1) {
      bool& given = months[static_cast<std::size_t>(month - 1)];
      if (given) fail("a month is given twice");
      given = true;
      if (month == *last) break;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + kMonthSeparator.size());
  }
  return months;
}

// "30.24" as 3024 hundredths; more than nothing.
std::int64_t ParseHundredths(std::string_view text, int number) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const bool digits = std::all_of(whole.begin(), whole.end(), IsDigit) &&
                      std::all_of(decimals.begin(), decimals.end(), IsDigit);
  if (!digits || whole.empty() || whole.size() > 6 || decimals.size() > 2 ||
      (point != std::string_view::npos && decimals.empty())) {
    throw SavingMeasuresError(number, "\"" + std::string(text) + "\" is no saving with at most two decimals");
  }
  std::int64_t hundredths = 0;
  for (char c : whole) hundredths = hundredths * 10 + (c - '0');
  hundredths *= 100;
  std::int64_t scale = 10;
  for (char c : decimals) {
    hundredths += (c - '0') * scale;
    scale /= 10;
  }
  if (hundredths == 0) throw SavingMeasuresError(number, "a saving of nothing is no measure");
  return hundredths;
}

bool IsIdCharacter(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

SavingPart ParsePart(const std::vector<std::string>& fields, int number) {
  const auto fail = [number](const std::string& why) { throw SavingMeasuresError(number, why); };
  SavingPart part;
  part.line = number;
  const auto kind = std::find_if(kResourceKinds.begin(), kResourceKinds.end(), [&](ResourceKind k) {
    return kResourceNames[static_cast<std::size_t>(ColumnOf(k) - 1)].shortLabel == fields[ResourceField];
  });
  if (kind == kResourceKinds.end()) fail("unknown resource \"" + fields[ResourceField] + "\"");
  part.kind = *kind;
  part.months = ParseMonths(fields[MonthsField], number);
  part.hundredths = ParseHundredths(fields[QuantityField], number);
  const std::string_view unit = kUnits[static_cast<std::size_t>(ColumnOf(part.kind) - 1)];
  if (fields[UnitField] != unit) fail("the unit of " + fields[ResourceField] + " is " + std::string(unit));
  for (Field field : {AssumptionField, SourceField, PageField}) {
    if (fields[field].empty() || fields[field].size() > kLongestText) {
      fail("an assumption, a source and a page are given, each not too long");
    }
  }
  const std::string& url = fields[UrlField];
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web || url.size() > kLongestText) fail("the address is no http(s) address");
  part.assumption = fields[AssumptionField];
  part.source = fields[SourceField];
  part.page = fields[PageField];
  part.url = url;
  return part;
}

void AddLine(std::vector<SavingMeasure>& list, const std::vector<std::string>& fields, int number,
             std::size_t& parts) {
  const auto fail = [number](const std::string& why) { throw SavingMeasuresError(number, why); };
  if (fields.size() != kFields) fail("a measure has " + std::to_string(kFields) + " fields");
  const std::string& id = fields[IdField];
  if (id.empty() || id.size() > kLongestId || !std::all_of(id.begin(), id.end(), IsIdCharacter)) {
    fail("\"" + id + "\" is no id of letters, digits and \"-\"");
  }
  const std::string& title = fields[TitleField];
  if (title.empty() || title.size() > kLongestText) fail("the title is missing or too long");
  if (++parts > kMostParts) fail("more measures than any source publishes");
  SavingPart part = ParsePart(fields, number);
  if (!list.empty() && list.back().id == id) {
    SavingMeasure& measure = list.back();
    if (measure.title != title) fail("the measure's lines give different titles");
    if (measure.parts.front().months != part.months) fail("the measure's lines give different months");
    for (const SavingPart& other : measure.parts) {
      if (other.kind == part.kind) fail("the measure gives its resource twice");
    }
    measure.parts.push_back(std::move(part));
    return;
  }
  if (std::any_of(list.begin(), list.end(), [&](const SavingMeasure& m) { return m.id == id; })) {
    fail("the id \"" + id + "\" is an earlier measure's; its lines come one after the other");
  }
  list.push_back({id, title, {std::move(part)}});
}

}  // namespace

int SavingPart::MonthCount() const { return static_cast<int>(std::count(months.begin(), months.end(), true)); }

SavingMeasures ParseSavingMeasures(std::string_view text) {
  const DataFileLines lines = SplitDataFile(text);
  if (!lines.heading) throw SavingMeasuresError(0, "the heading line is missing");
  if (lines.heading->text != kHeading) throw SavingMeasuresError(lines.heading->number, "the heading line differs");
  SavingMeasures measures;
  measures.m_title = lines.title;
  std::size_t parts = 0;
  for (const DataLine& line : lines.rows) {
    AddLine(measures.m_measures, SplitFields(line.text, line.number), line.number, parts);
  }
  if (measures.m_measures.empty()) throw SavingMeasuresError(0, "the file names no measure");
  return measures;
}

namespace {

// The year's entered months and their quantities, read once.
struct EnteredYear {
  std::array<bool, 12> entered{};
  std::array<std::array<long double, kResourceCount>, 12> use{};

  long double Use(int month, ResourceKind kind) const {
    return use[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(ColumnOf(kind) - 1)];
  }
};

EnteredYear ReadEnteredYear(const LedgerTable& table, NumberFormat format) {
  EnteredYear year;
  for (int month = 1; month <= 12; ++month) {
    const auto index = static_cast<std::size_t>(month - 1);
    year.entered[index] = MonthEntered(table, month, format);
    if (!year.entered[index]) continue;
    for (ResourceKind kind : kResourceKinds) {
      year.use[index][static_cast<std::size_t>(ColumnOf(kind) - 1)] =
          CellDecimal(table, ColumnOf(kind), MonthRow(month), format);
    }
  }
  return year;
}

std::optional<AdvisedPart> AdvisePart(const SavingPart& part, const EnteredYear& year, const MonthRecords* records,
                                      const RateTexts& settings, NumberFormat format) {
  long double yearUse = 0.0L;
  for (int month = 1; month <= 12; ++month) {
    if (year.entered[static_cast<std::size_t>(month - 1)]) yearUse += year.Use(month, part.kind);
  }
  if (yearUse <= 0.0L) return std::nullopt;
  // The months our use is estimated from: those of the measure entered, or
  // every month entered while none of the measure's is.
  std::array<bool, 12> basis{};
  for (std::size_t i = 0; i < 12; ++i) basis[i] = year.entered[i] && part.months[i];
  if (std::none_of(basis.begin(), basis.end(), [](bool b) { return b; })) basis = year.entered;
  long double basisUse = 0.0L;
  long double carbon = 0.0L;
  long double price = 0.0L;
  int basisMonths = 0;
  for (int month = 1; month <= 12; ++month) {
    if (!basis[static_cast<std::size_t>(month - 1)]) continue;
    ++basisMonths;
    const long double use = year.Use(month, part.kind);
    if (use == 0.0L) continue;
    const RateTexts& rates = records != nullptr ? records->RatesOf(month, settings) : settings;
    basisUse += use;
    carbon += use * RateValue(rates, RateGroup::CarbonFactor, part.kind, format);
    // A billed month keeps the rates of its day too: what a kWh saved
    // there would have cost is its own price, not today's.
    price += use * RateValue(rates, RateGroup::UnitPrice, part.kind, format);
  }
  if (basisUse <= 0.0L) return std::nullopt;
  AdvisedPart advised;
  advised.part = &part;
  advised.ourUse = basisUse / basisMonths * part.MonthCount();
  const long double cap = kSavingShareCap * advised.ourUse;
  advised.capped = cap < part.Published();
  advised.quantity = advised.capped ? cap : part.Published();
  advised.kg = advised.quantity * (carbon / basisUse) * CarbonDioxideFactor;
  advised.yen = advised.quantity * (price / basisUse);
  return advised;
}

}  // namespace

std::vector<Advice> RankSavingMeasures(const SavingMeasures& measures, const LedgerTable& table,
                                       const MonthRecords* records, const RateTexts& settings, NumberFormat format) {
  const EnteredYear year = ReadEnteredYear(table, format);
  std::vector<Advice> ranked;
  for (const SavingMeasure& measure : measures.Measures()) {
    Advice advice;
    advice.measure = &measure;
    for (const SavingPart& part : measure.parts) {
      if (std::optional<AdvisedPart> advised = AdvisePart(part, year, records, settings, format)) {
        advice.kg += advised->kg;
        advice.yen += advised->yen;
        advice.parts.push_back(*advised);
      }
    }
    if (!advice.parts.empty() && advice.kg > 0.0L) ranked.push_back(std::move(advice));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Advice& a, const Advice& b) { return a.kg > b.kg; });
  return ranked;
}

std::optional<Advice> TopMeasure(const SavingMeasures& measures, const LedgerTable& table,
                                 const MonthRecords* records, const RateTexts& settings, NumberFormat format) {
  std::vector<Advice> ranked = RankSavingMeasures(measures, table, records, settings, format);
  if (ranked.empty()) return std::nullopt;
  return std::move(ranked.front());
}

std::string AdviceSentence(const Advice& advice) {
  return advice.measure->title + ": 年間 約" + GroupedWhole(advice.kg) + " kg・" + GroupedWhole(advice.yen) + "円";
}

}  // namespace nuvrel
