#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "core/ledger_layout.h"
#include "core/number_text.h"

namespace nuvrel {

// A month's quantity of one resource, kept in hundredths so that a
// receipt's "32.45 L" is held exactly and written back as it was typed. A
// whole number converts implicitly: {300, 20, ...} still means whole units.
class Quantity {
 public:
  constexpr Quantity() = default;
  // Implicit on purpose: a whole number is that many whole units.
  constexpr Quantity(std::int32_t whole) : m_hundredths(std::int64_t{whole} * 100) {}

  static constexpr Quantity FromHundredths(std::int64_t hundredths) {
    Quantity quantity;
    quantity.m_hundredths = hundredths;
    return quantity;
  }

  constexpr std::int64_t Hundredths() const { return m_hundredths; }
  constexpr bool IsWhole() const { return m_hundredths % 100 == 0; }

  friend constexpr Quantity operator+(Quantity a, Quantity b) { return FromHundredths(a.m_hundredths + b.m_hundredths); }
  constexpr auto operator<=>(const Quantity&) const = default;

 private:
  std::int64_t m_hundredths = 0;
};

// How many decimal places a kind's quantity may have. Petrol, gas and water
// come off receipts and meters in hundredths; electricity meters count whole
// kWh and refuse bags are counted one by one.
inline constexpr std::array<int, kResourceCount> kQuantityPlaces = {0, 2, 2, 2, 2, 2, 2, 0};
constexpr int QuantityPlaces(ResourceKind kind) { return kQuantityPlaces[static_cast<std::size_t>(ColumnOf(kind) - 1)]; }

// The largest quantity a field with `places` decimal places takes:
// 999999999, or 999999999.99.
constexpr Quantity MaximumQuantity(int places) {
  return Quantity::FromHundredths(places > 0 ? std::int64_t{99999999999} : std::int64_t{99999999900});
}

// A quantity's cell text. A whole one is its digits as FormatInteger writes
// them ("300", "0"), so ledgers of whole quantities read and save as they
// always have; otherwise one or two decimals after the format's separator,
// without trailing zeros ("32.45", "32.5", "0.05").
std::string FormatQuantity(Quantity quantity, NumberFormat format);

}  // namespace nuvrel
