/*
 * Settles which rate texts a month is computed with and how those texts run over the year. A month
 * without rates of its own reads the settings' texts through RatesOf, until KeepRates copies them
 * into its record; from then on a change of the settings no longer reaches it. WithRateChanged
 * builds on that step and works on a copy, so the records passed in stay as they are.
 */
#include "core/month_records.h"

#include <algorithm>
#include <vector>

namespace nuvrel {
namespace {

RateSettings Snapshot(const RateTexts& rates) {
  RateSettings copy;
  for (int number = 1; number <= kRateCount; ++number) copy.SetText(number, rates.Text(number));
  return copy;
}

}  // namespace

bool MonthRecord::operator==(const MonthRecord& other) const {
  if (billed != other.billed || rates.has_value() != other.rates.has_value() ||
      keepsStoredFigures != other.keepsStoredFigures) {
    return false;
  }
  // Both sides have rates or neither has by now, so testing one is enough before reading both.
  return !rates || SameRateTexts(*rates, *other.rates);
}

// A month that merely keeps its stored figures still counts as empty here; AnyStoredFigures
// answers for those.
bool MonthRecords::Empty() const {
  return std::all_of(m_months.begin(), m_months.end(),
                     [](const MonthRecord& month) { return !month.rates && month.billed == decltype(month.billed){}; });
}

bool MonthRecords::AnyStoredFigures() const {
  return std::any_of(m_months.begin(), m_months.end(), [](const MonthRecord& month) { return month.keepsStoredFigures; });
}

const RateTexts& MonthRecords::RatesOf(int month, const RateTexts& settings) const {
  const MonthRecord& record = Month(month);
  return record.rates ? static_cast<const RateTexts&>(*record.rates) : settings;
}

void MonthRecords::KeepRates(int month, const RateTexts& settings) {
  MonthRecord& record = Month(month);
  if (!record.rates) record.rates = Snapshot(settings);
  record.keepsStoredFigures = false;
}

bool MonthRecords::AnyRecorded() const {
  return std::any_of(m_months.begin(), m_months.end(), [](const MonthRecord& month) { return month.rates.has_value(); });
}

MonthRecords MonthRecords::WithoutBills() const {
  MonthRecords records = *this;
  for (MonthRecord& month : records.m_months) month.billed = {};
  return records;
}

MonthRecords WithRateChanged(const MonthRecords& records, const RateTexts& settingsBefore, int number,
                             const std::string& text, int first) {
  MonthRecords changed = records;
  for (int month = 1; IsMonth(month); ++month) {
    // Has to come before KeepRates, which would clear the flag and give the month rates of its
    // own.
    if (changed.Month(month).keepsStoredFigures) continue;
    // Months before `first` are fixed too, or they would follow the settings once those change.
    // With "31" becoming "35" from month 7, months 1 to 6 keep "31" and 7 to 12 take "35".
    changed.KeepRates(month, settingsBefore);
    if (month >= first) changed.Month(month).rates->SetText(number, text);
  }
  return changed;
}

std::vector<RateSpan> RateSpans(const MonthRecords& records, const RateTexts& settings, int number) {
  std::vector<RateSpan> spans;
  for (int month = 1; IsMonth(month); ++month) {
    const std::string text = records.RatesOf(month, settings).Text(number);
    // Compares texts, not values: "31" and "31.0" make two spans.
    if (!spans.empty() && spans.back().text == text) {
      spans.back().last = month;
    } else {
      spans.push_back({text, month, month});
    }
  }
  return spans;
}

std::vector<RateSpan> RecordedRateSpans(const MonthRecords& records, int number) {
  std::vector<RateSpan> spans;
  for (int month = 1; IsMonth(month); ++month) {
    const std::optional<RateSettings>& rates = records.Month(month).rates;
    if (!rates) continue;
    const std::string text = rates->Text(number);
    // The test on the month before keeps a gap open: "31" in months 1 to 3 and 5 to 6, with no
    // rates in month 4, gives two spans, not one from 1 to 6.
    if (!spans.empty() && spans.back().text == text && spans.back().last == month - 1) {
      spans.back().last = month;
    } else {
      spans.push_back({text, month, month});
    }
  }
  return spans;
}

}  // namespace nuvrel
