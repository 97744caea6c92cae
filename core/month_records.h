#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ledger_layout.h"
#include "core/rate_settings.h"

namespace nuvrel {

// Kinds that can be billed: electricity to kerosene. Refuse bags cost
// nothing in the ledger and have no bill.
inline constexpr int kBilledKinds = 7;
constexpr bool IsBilledKind(ResourceKind kind) { return ColumnOf(kind) <= kBilledKinds; }

// A bill of one resource for one month: the amount on the slip, as typed,
// and for a bill that covers two months, the other month (1 to 12) that
// holds the other half of it; 0 for a bill of one month.
struct BilledAmount {
  std::string amount;  // empty: no bill entered, the month's money is estimated
  int sharedWith = 0;
  bool operator==(const BilledAmount&) const = default;
};

// What the ledger keeps of a month beside its cells: the rates it was
// computed with, so that a later change of price does not reprice it, and
// what the household was billed.
struct MonthRecord {
  std::optional<RateSettings> rates;  // none: the month follows the settings' rates
  std::array<BilledAmount, kBilledKinds> billed{};
  // The month's figures stand as the ledger holds them: they were computed
  // with rates that no record keeps (a ledger copied without its month
  // records, or saved before they were kept), and computing them again with
  // today's would reprice the month. Never written to the records file; a
  // start finds it again (MarkStoredFigures). Registered again, the month
  // takes rates of its own.
  bool keepsStoredFigures = false;
  bool operator==(const MonthRecord& other) const;
  const BilledAmount& Billed(ResourceKind kind) const { return billed[static_cast<std::size_t>(ColumnOf(kind) - 1)]; }
  BilledAmount& Billed(ResourceKind kind) { return billed[static_cast<std::size_t>(ColumnOf(kind) - 1)]; }
};

// The twelve months' records of one year.
class MonthRecords {
 public:
  // Month 1 to 12.
  const MonthRecord& Month(int month) const { return m_months.at(static_cast<std::size_t>(month - 1)); }
  MonthRecord& Month(int month) { return m_months.at(static_cast<std::size_t>(month - 1)); }
  // Nothing recorded: no month has rates of its own or a bill.
  bool Empty() const;
  // Whether any month keeps its stored figures.
  bool AnyStoredFigures() const;
  bool operator==(const MonthRecords&) const = default;

  // The rates month `month` is computed with: its own where recorded, the
  // settings' otherwise.
  const RateTexts& RatesOf(int month, const RateTexts& settings) const;
  // Records the settings' present texts as the month's rates, where it has
  // none of its own yet; a month that kept its stored figures is computed
  // from then on.
  void KeepRates(int month, const RateTexts& settings);
  // Whether any month has its own text for the rate.
  bool AnyRecorded() const;
  // The same rates with no bill: a year set back to zero has paid nothing.
  MonthRecords WithoutBills() const;

 private:
  std::array<MonthRecord, 12> m_months{};
};

// The records after rate `number` (1 to 19) changes to `text` from month
// `first` on (1 for the whole year): every month keeps the rates it has,
// or the settings' texts before the change where it had none, and the
// months from `first` on take the new text. A month that keeps its stored
// figures keeps them: no rate it was computed with is known to change.
MonthRecords WithRateChanged(const MonthRecords& records, const RateTexts& settingsBefore, int number,
                             const std::string& text, int first);

// The months over which rate `number` had each of its texts, in month
// order: {"31", 1, 6}, {"35", 7, 12}. Months without records have the
// settings' text.
struct RateSpan {
  std::string text;
  int first;
  int last;
  bool operator==(const RateSpan&) const = default;
};
std::vector<RateSpan> RateSpans(const MonthRecords& records, const RateTexts& settings, int number);
// The same over the months that keep rates of their own alone, for a year
// whose settings of the day are gone: a month without them breaks a span.
std::vector<RateSpan> RecordedRateSpans(const MonthRecords& records, int number);

}  // namespace nuvrel
