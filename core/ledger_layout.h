#pragma once

#include <array>
#include <string_view>

namespace nuvrel {

// The eight resources, in the order of the ledger columns 1 to 8.
enum class ResourceKind {
  Electricity = 1,
  Water,
  CityGas,
  LpGas,
  Gasoline,
  Diesel,
  Kerosene,
  Garbage,
};

inline constexpr int kResourceCount = 8;

inline constexpr std::array<ResourceKind, kResourceCount> kResourceKinds = {
    ResourceKind::Electricity, ResourceKind::Water,  ResourceKind::CityGas,
    ResourceKind::LpGas,       ResourceKind::Gasoline, ResourceKind::Diesel,
    ResourceKind::Kerosene,    ResourceKind::Garbage,
};

constexpr int ColumnOf(ResourceKind kind) { return static_cast<int>(kind); }

// Short labels used by the charts, in kind order.
inline constexpr std::array<std::string_view, kResourceCount> kShortLabels = {
    "電力", "上水道", "都市ガス", "LPガス", "ガソリン", "軽油", "灯油", "ゴミ袋",
};
// What each resource's quantity is counted in, in kind order.
inline constexpr std::array<std::string_view, kResourceCount> kQuantityUnits = {
    "kwh", "m3", "m3", "m3", "L", "L", "L", "袋",
};

// Shape of the ledger table: cells are named column first.
inline constexpr int kLedgerColumns = 12;
inline constexpr int kLedgerRows = 17;

inline constexpr int kFirstMonthRow = 1;
inline constexpr int kLastMonthRow = 12;
constexpr int MonthRow(int month) { return month; }  // January is row 1
constexpr bool IsMonth(int month) { return month >= 1 && month <= 12; }
constexpr bool IsMonthRow(int row) { return row >= kFirstMonthRow && row <= kLastMonthRow; }
inline constexpr int QuantityTotalRow = 13;
inline constexpr int CarbonTotalRow = 14;
inline constexpr int CarbonDioxideTotalRow = 15;
inline constexpr int AmountTotalRow = 16;

inline constexpr int CarbonColumn = 9;
inline constexpr int CarbonDioxideColumn = 10;
inline constexpr int AmountColumn = 11;

// Kilograms of CO2 per kilogram of carbon; the literal is rounded to the
// nearest extended-precision number, not to a double first.
inline constexpr long double CarbonDioxideFactor = 3.7L;

}  // namespace nuvrel
