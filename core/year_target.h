#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace nuvrel {

// What a target is set against: a kept year's own months, or households
// like ours (HouseholdLikeOurs for the ledger's profile).
enum class TargetBaseKind { KeptYear, Households };
struct TargetBase {
  TargetBaseKind kind = TargetBaseKind::Households;
  int year = 0;  // the kept year, for KeptYear
  bool operator==(const TargetBase&) const = default;
};

inline constexpr int kMostReductionPercent = 100;

// A target for the year's CO2: this many percent less than a base, month
// by month. The base is a year's CO2 per month: a kept year's own months,
// or a household like ours (its year shared out over the months where the
// statistics give no months).
struct YearTarget {
  int reductionPercent = 0;  // 5: 5 % less than the base; may be 0, never below 0 or above 100
  TargetBase base;
  bool operator==(const YearTarget&) const = default;
};

// A year's CO2 shared out evenly over its months: the base a household like
// ours gives while no monthly figures are published.
std::array<long double, 12> EvenMonths(long double yearKg);

// The target's CO2 per month, in kg: each base month less the reduction.
std::array<long double, 12> TargetMonths(const std::array<long double, 12>& baseMonths, YearTarget target);

// Where the year stands against its target over the months entered so far.
struct TargetStanding {
  int throughMonth = 0;          // the last month entered; 0 when none is
  int monthsEntered = 0;
  long double actualKg = 0.0L;   // our CO2 over the months entered
  long double targetKg = 0.0L;   // the target over the same months
  // Our months entered and, for every month not entered, the base's own
  // month: the year's outcome if the rest goes as the base went.
  long double outlookKg = 0.0L;
  long double yearTargetKg = 0.0L;

  long double DifferenceKg() const { return actualKg - targetKg; }
  long double OutlookDifferenceKg() const { return outlookKg - yearTargetKg; }
};

// `entered` marks the months with figures of this year; `actualMonths`
// holds their CO2 (the others are not read).
TargetStanding StandingAgainst(const std::array<long double, 12>& actualMonths, const std::array<bool, 12>& entered,
                               const std::array<long double, 12>& baseMonths, YearTarget target);

// Whole kilograms without sign, digits grouped by three: "1,234"; "—"
// where the figure is none (GroupedWhole).
std::string GroupedKg(long double kg);

// "3月まで: 目標より 42 kg 少ない", in whole kilograms with grouped digits;
// "目標どおり" within half a kilogram; "3月まで: —" when the difference is no
// figure at all. Nothing before any month is entered.
std::optional<std::string> StandingSentence(const TargetStanding& standing);

// "残りの月が2025年と同じなら、年間 2,345 kg（目標より 56 kg 多い）", the
// base named as the window names it ("2025年", "同じような世帯").
// Nothing before any month is entered or once all twelve are.
std::optional<std::string> OutlookSentence(const TargetStanding& standing, std::string_view baseName);

}  // namespace nuvrel
