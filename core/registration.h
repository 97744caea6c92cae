#pragma once

#include <array>

#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/quantity.h"
#include "core/rate_settings.h"

namespace nuvrel {

using MonthQuantities = std::array<Quantity, kResourceCount>;

// Writes the month row's quantities (FormatQuantity), then computes its results
// (ComputeMonthResults). A failure stops at the failing step; what was
// written before it stays, so callers work on a copy of the table. Rates
// and cells are read, and results written, in `format`. Throws
// ConversionError (CellTextError, RateTextError) or RangeError; a result
// beyond the range is a FigureRangeError naming the largest figure it was
// worked out from, the rate or cell the household should look at.
void RegisterMonth(LedgerTable& table, const RateTexts& rates, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format);
// The same at the rates the month is computed with: its own record's, or
// the settings' where it has none. A result beyond the range then names the
// rate where the household finds it (FigureRangeError).
void RegisterMonth(LedgerTable& table, const MonthRecords& records, const RateTexts& settings, int monthRow,
                   const MonthQuantities& quantities, NumberFormat format);

// The month row's carbon, cost and CO2 (columns 9 to 11) from its quantity
// cells as they stand and the given rates; an empty quantity becomes "0".
// A resource with a bill (`billed`, by kind) costs what the slip says: no
// price and no base charge of it is counted.
void ComputeMonthResults(LedgerTable& table, const RateTexts& rates, int monthRow, NumberFormat format,
                         const std::array<BilledAmount, kBilledKinds>& billed = {});

// Marks the months whose figures stand as the table holds them
// (MonthRecord::keepsStoredFigures): those with a quantity other than 0, a
// result other than 0 and no rates of their own. Every other month's mark
// is taken away.
void MarkStoredFigures(MonthRecords& records, const LedgerTable& table);

// Every month's results from its quantities, its own rates (the records',
// or the settings' where a month has none) and its bills, then the totals
// from the months' own figures: a change of price never reprices a month
// already computed, and the monthly columns and the resources' yearly rows
// still add up to the same year. A month that keeps its stored figures is
// left as it is; the totals add what it holds.
void RecalculateYear(LedgerTable& table, const MonthRecords& records, const RateTexts& settings, NumberFormat format);

// Every month row's results from the current rates, then the totals. The
// year then has one set of rates: the monthly C, CO2 and money columns add
// up to the same yearly figures as the eight resources' rows, and a table
// computed with these rates before comes out unchanged.
void RecalculateLedger(LedgerTable& table, const RateTexts& rates, NumberFormat format);

// Rewrites the four total rows and the three annual figures from the twelve
// month rows; every running total passes through its cell text, in `format`.
// Each month's share of a resource's carbon and money is counted with that
// month's rates, and a billed month with its bill.
void RecalculateTotals(LedgerTable& table, const MonthRecords& records, const RateTexts& settings,
                       NumberFormat format);
// The same with every month at `rates`.
void RecalculateTotals(LedgerTable& table, const RateTexts& rates, NumberFormat format);

// The year that follows a closed one: the same labels (put in month order
// when they are the sixteen labels out of order), every quantity 0,
// and every figure computed from those zeros as a registration computes it.
// The closed table is left as it is. Throws as RecalculateLedger does.
LedgerTable NextYear(const LedgerTable& closed, const RateTexts& rates, NumberFormat format);

}  // namespace nuvrel
