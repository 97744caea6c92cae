#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/quantity.h"
#include "core/rate_settings.h"

namespace nuvrel {

// A quantity or an amount shared by two months, in units of `step`
// hundredths (1 for hundredths, 100 for whole units): the earlier month
// gets the odd unit. 47 -> 23.5 + 23.5, 47.01 -> 23.51 + 23.5, 4701 whole
// -> 2351 + 2350.
std::pair<Quantity, Quantity> SplitInTwo(Quantity total, std::int64_t step);

// How a quantity of `kind` splits: in the units its cells hold (whole kWh
// for electricity, hundredths for the rest).
std::pair<Quantity, Quantity> SplitQuantity(Quantity total, ResourceKind kind);
// How an amount splits: whole yen stay whole, an amount with sen splits in
// sen.
std::pair<Quantity, Quantity> SplitAmount(Quantity amount);

// What the household enters from one resource's slip for a month.
struct BillEntry {
  std::optional<Quantity> amount;  // none: the month's money is estimated
  bool twoMonths = false;          // the slip covers the month before as well
};
using MonthBills = std::array<BillEntry, kBilledKinds>;

// The bills of month `month` as its records hold them: the amount (the
// whole of a two-month bill, both halves added) and whether it covers the
// month before. Throws ConversionError on an amount that is no number.
MonthBills BillsOf(const MonthRecords& records, int month, NumberFormat format);

// Enters month `month`'s bills into the table's quantity cells and the
// records. A bill of one month stands for that month's money of its
// resource. A bill covering two months (never for January, whose month
// before is in another year) shares the month's quantity, and its amount
// where one is given, between the month before and the month: a month
// already sharing with the month before shares their sum again. A bill
// that shared a month before no longer does, and its other half goes.
// The money is then computed by RecalculateYear.
void EnterBills(LedgerTable& table, MonthRecords& records, int month, const MonthBills& bills,
                NumberFormat format);

// What entering a month's bills would write over: for each resource whose
// bill newly covers the month before as well while that month holds a
// quantity of its own (not already half of this bill), the two months'
// quantities before and after, as cells write them. Empty when no month's
// own quantity would change. Throws as EnterBills does.
struct SharedQuantity {
  ResourceKind kind;
  std::string earlierBefore;  // the month before, as it holds it
  std::string earlierAfter;   // its half of the bill
  std::string laterBefore;    // the month, as it holds it
  std::string laterAfter;
  bool operator==(const SharedQuantity&) const = default;
};
std::vector<SharedQuantity> QuantitiesOverwritten(const LedgerTable& table, const MonthRecords& records, int month,
                                                  const MonthBills& bills, NumberFormat format);

// A resource's money in a month as estimated from its quantity and the
// rates: its price times the quantity, and its base charge where the
// quantity is not zero.
long double EstimatedMoney(const LedgerTable& table, const RateTexts& rates, int month, ResourceKind kind,
                           NumberFormat format);

// The note under a printed or exported year that says which months' money
// holds billed amounts, and of what: "請求額を含む月: 1月（上水道）、3月（電力・上水道）".
// Empty when no month does.
std::string BilledNote(const MonthRecords& records);

// The sum of a month's billed amounts (0 when none).
long double BilledSum(const MonthRecord& record, NumberFormat format);
// The same as a note shows it: FormatDecimal of the sum, or "—" where a
// bill is no number or the sum lies beyond the range. The note only
// repeats the bills; the registration reports what is wrong with them.
std::string BilledSumText(const MonthRecord& record, NumberFormat format);

}  // namespace nuvrel
