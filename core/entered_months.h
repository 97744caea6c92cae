#pragma once

#include <optional>
#include <vector>

#include "core/ledger_table.h"
#include "core/month_records.h"

namespace nuvrel {

// Whether the household has entered month `month` (1 to 12): some quantity
// of it is not "0". A fresh ledger holds "0" everywhere, so a month
// registered with nothing used cannot be told from one never entered, and
// neither has anything a price could change.
bool MonthEntered(const LedgerTable& table, int month);

// The month to fill next: the one after the last month entered (a month
// left empty before it was skipped, not forgotten); January in a year with
// nothing entered; none once December is entered.
std::optional<int> MonthToFill(const LedgerTable& table);

// The months entered, from `first` on, whose money a change of rate from
// `first` computes again: a month that keeps its stored figures keeps them
// (no rate it was computed with is known).
std::vector<int> MonthsRepriced(const LedgerTable& table, const MonthRecords& records, int first);

}  // namespace nuvrel
