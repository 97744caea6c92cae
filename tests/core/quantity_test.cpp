/*
 * Checks that a quantity, held as a count of hundredths, prints as the shortest cell text, reads
 * back as the same value and compares as a number however it was built. The formatting tests run
 * under both separators, since the same text has to be written and read with one format. The last
 * test takes the number of decimal places from the resource kind and feeds it to the reader and to
 * the upper limit.
 */
#include "core/quantity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/number_entry.h"

namespace nuvrel {
namespace {

TEST(FormatQuantity, WritesTheCellText) {
  struct Case {
    std::int64_t hundredths;
    char decimal;
    const char* text;
  };
  // Trailing zeros go, so 3250 gives 32.5 and 30000 gives 300, but the zero after the separator
  // stays: 5 gives 0.05. For -5 the whole part is 0 and the sign must still appear.
  const std::vector<Case> cases = {
      {3245, '.', "32.45"},         {3250, '.', "32.5"},   {5, '.', "0.05"},  {50, '.', "0.5"},
      {30000, '.', "300"},          {0, '.', "0"},         {100, '.', "1"},   {1010, '.', "10.1"},
      {99999999999, '.', "999999999.99"}, {3245, ',', "32,45"}, {50, ',', "0,5"}, {30000, ',', "300"},
      {-5, '.', "-0.05"},           {-300, '.', "-3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatQuantity(Quantity::FromHundredths(c.hundredths), NumberFormat{c.decimal}), c.text)
        << c.hundredths << " with '" << c.decimal << "'";
  }
}

// Ledgers of whole quantities must save byte for byte as they always have.
TEST(FormatQuantity, AWholeQuantityIsItsIntegerText) {
  for (const std::int32_t whole : {0, 1, 9, 10, 300, 4096, 123456789, 999999999, -7}) {
    for (const char decimal : {'.', ','}) {
      EXPECT_EQ(FormatQuantity(whole, NumberFormat{decimal}), FormatInteger(whole)) << whole;
    }
  }
}

TEST(FormatQuantity, ReadsBackAsTheSameQuantity) {
  // 12345678905 does not fit in 32 bits, so a count cut to an int anywhere on the way would show
  // here.
  for (const std::int64_t hundredths : {0LL, 5LL, 50LL, 3245LL, 3250LL, 100LL, 12345678905LL, 99999999999LL}) {
    for (const char decimal : {'.', ','}) {
      const Quantity quantity = Quantity::FromHundredths(hundredths);
      const QuantityReading back = ReadQuantityText(FormatQuantity(quantity, NumberFormat{decimal}),
                                                    NumberFormat{decimal}, {}, 2);
      EXPECT_EQ(back.quantity, quantity) << hundredths << " with '" << decimal << "'";
    }
  }
}

TEST(Quantity, WholeUnitsAndHundredthsCompareAsNumbers) {
  EXPECT_EQ(Quantity(32), Quantity::FromHundredths(3200));
  EXPECT_LT(Quantity(32), Quantity::FromHundredths(3201));
  // Adding an integer adds whole units, not hundredths: 32.45 + 1 is 33.45.
  EXPECT_GT(Quantity::FromHundredths(3245) + 1, Quantity(33));
  EXPECT_EQ((Quantity::FromHundredths(3245) + 1).Hundredths(), 3345);
  EXPECT_TRUE(Quantity(7).IsWhole());
  EXPECT_FALSE(Quantity::FromHundredths(705).IsWhole());
}

// Receipts and meters in hundredths for water, gas and the fuels; whole kWh
// and whole bags for electricity and refuse.
TEST(QuantityPlaces, DecidePerKindWhetherADecimalIsTaken) {
  struct Case {
    ResourceKind kind;
    QuantityFault fault;
  };
  const std::vector<Case> cases = {
      {ResourceKind::Electricity, QuantityFault::WholeOnly}, {ResourceKind::Water, QuantityFault::None},
      {ResourceKind::CityGas, QuantityFault::None},          {ResourceKind::LpGas, QuantityFault::None},
      {ResourceKind::Gasoline, QuantityFault::None},         {ResourceKind::Diesel, QuantityFault::None},
      {ResourceKind::Kerosene, QuantityFault::None},         {ResourceKind::Garbage, QuantityFault::WholeOnly},
  };
  for (const Case& c : cases) {
    const int places = QuantityPlaces(c.kind);
    EXPECT_EQ(ReadQuantityText("2.5", NumberFormat{}, ",", places).fault, c.fault) << ColumnOf(c.kind);
    EXPECT_EQ(ReadQuantityText("2", NumberFormat{}, ",", places).quantity, Quantity(2)) << ColumnOf(c.kind);
    // Both limits have nine digits before the separator; kinds that take decimals also get .99.
    EXPECT_EQ(MaximumQuantity(places),
              places > 0 ? Quantity::FromHundredths(99999999999) : Quantity(999999999))
        << ColumnOf(c.kind);
  }
}

}  // namespace
}  // namespace nuvrel
