#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/ledger_layout.h"
#include "core/ledger_table.h"
#include "core/month_records.h"
#include "core/number_text.h"
#include "core/rate_settings.h"

namespace nuvrel {

// One figure of this year beside the same figure of the year compared.
struct ComparedFigure {
  long double current = 0.0L;
  long double past = 0.0L;

  long double Difference() const { return current - past; }
  // The change in percent of the past figure; nothing when the past figure
  // is 0, or the change is no finite number (a figure at the edge of the
  // range), where a change has no finite measure.
  std::optional<long double> ChangePercent() const;
};

struct ResourceComparison {
  ComparedFigure quantity;
  ComparedFigure co2;
  // Each year's money over the compared months, every month at its own
  // rates and bills as the ledger counts it; nothing for a year in which a
  // compared month that used the resource has no rates known.
  std::optional<long double> currentMoney;
  std::optional<long double> pastMoney;

  // Both years' money, when both are known.
  std::optional<ComparedFigure> Money() const;
};

// What a year's money by resource is worked out from: the rates and bills
// its months were computed with, and the rates of a month without its own.
// This year's months without their own follow the settings; a kept year's
// settings were not kept, so such a month of it has no rates known.
struct YearRates {
  const MonthRecords* records = nullptr;  // none: no month has rates or bills of its own
  const RateTexts* settings = nullptr;    // none: not known
};

// This year against a past year, month by month and resource by resource,
// from the figures each year was saved with: an old year keeps its own
// rates. Only the months this year has an entry for (any quantity other
// than 0) count in the changes and the totals, so that a year just begun
// is not read as a fall against a whole one.
struct YearComparison {
  std::array<bool, 12> compared{};
  // All twelve months of both years, for the paired bars.
  std::array<ComparedFigure, 12> co2PerMonth{};
  std::array<ComparedFigure, 12> moneyPerMonth{};
  std::array<ResourceComparison, kResourceCount> resources{};
  // Over the compared months.
  ComparedFigure co2;
  ComparedFigure money;
  // The compared months whose rates are not known, of each year, where that
  // leaves some resource's money of the year unknown.
  std::array<bool, 12> currentUnpriced{};
  std::array<bool, 12> pastUnpriced{};

  int ComparedMonthCount() const;
};

// True when any of the month's eight quantities is a number other than 0.
// Throws CellTextError for a quantity that is no number.
bool MonthEntered(const LedgerTable& table, int month, NumberFormat format);

// Reads both tables; throws CellTextError (naming the cell) for a cell the
// comparison needs that is no number, and RateTextError or ConversionError
// for a rate or a bill of a compared month that is none.
// A resource's CO2 over some months is its quantity over them times the
// year's own factor (its CO2 over its quantity for the year), which the
// year's figures hold exactly since one set of rates makes them.
// A resource's money over the whole year is the ledger's own yearly figure;
// over fewer months it is worked out as the ledger works out that figure,
// from the compared months alone.
YearComparison CompareYears(const LedgerTable& current, const YearRates& currentRates, const LedgerTable& past,
                            const YearRates& pastRates, NumberFormat format);

// The compared months in words: "1〜3月", "1・2・5月", "1〜3・5月", or empty
// for none.
std::string ComparedMonthsText(const std::array<bool, 12>& compared);

}  // namespace nuvrel
