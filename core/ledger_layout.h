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

// How each resource is named where the program shows it. The texts differ
// on purpose, each as its place has always shown it: the ledger's headings
// keep to half-width parentheses and call the bags "ゴミ"; the captions of
// the quantity fields and of the settings tab's rate rows put the units of
// electricity and the bags in full-width ones, and the quantity fields name
// the bags "ゴミ袋", as the charts do.
struct ResourceNames {
  std::string_view heading;       // the ledger column's heading, "電力(kwh)"
  std::string_view shortLabel;    // a chart's label, "電力"
  std::string_view entryCaption;  // above the quantity field, "電力（kwh）"
  std::string_view rateCaption;   // a rate row on the settings tab, "電力（kwh）"
  std::string_view unit;          // what the quantity is counted in, "kwh"
};

// In kind order: a kind's names are at ColumnOf(kind) - 1.
inline constexpr std::array<ResourceNames, kResourceCount> kResourceNames = {{
    {"電力(kwh)", "電力", "電力（kwh）", "電力（kwh）", "kwh"},
    {"上水道(m3)", "上水道", "上水道(m3)", "上水道(m3)", "m3"},
    {"都市ガス(m3)", "都市ガス", "都市ガス(m3)", "都市ガス(m3)", "m3"},
    {"LPガス(m3)", "LPガス", "LPガス(m3)", "LPガス(m3)", "m3"},
    {"ガソリン(L)", "ガソリン", "ガソリン(L)", "ガソリン(L)", "L"},
    {"軽油(L)", "軽油", "軽油(L)", "軽油(L)", "L"},
    {"灯油(L)", "灯油", "灯油(L)", "灯油(L)", "L"},
    {"ゴミ(45L袋)", "ゴミ袋", "ゴミ袋（45L袋）", "ゴミ（45L袋）", "袋"},
}};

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
