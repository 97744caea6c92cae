// Everyday measures ranked for a household: the measures file read as
// written and refused with the line at fault, and each household's savings
// worked out by hand from its own use, months and rates.

#include "core/saving_advice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace nuvrel {
namespace {

const std::string kHeading = "id,題名,資源,月,年間の省エネ量,単位,前提,出典,掲載ページ,URL\n";

std::string Line(const std::string& id, const std::string& title, const std::string& resource,
                 const std::string& months, const std::string& quantity, const std::string& unit) {
  return id + "," + title + "," + resource + "," + months + "," + quantity + "," + unit +
         ",前提,出典,ページ,https://example.org/" + id + "\n";
}

// Measures like the shipped ones, with their published figures.
const std::string kMeasures = "# 出典の名前\n" + kHeading +
                              Line("heat", "暖房の設定温度を21℃から20℃に", "電力", "11-3", "53.08", "kWh") +
                              Line("cool", "冷房", "電力", "6-9", "30.24", "kWh") +
                              Line("fridge", "冷蔵庫", "電力", "1-12", "61.72", "kWh") +
                              Line("bath", "入浴", "都市ガス", "1-12", "38.20", "m3") +
                              Line("shower", "シャワー", "都市ガス", "1-12", "12.78", "m3") +
                              Line("shower", "シャワー", "上水道", "1-12", "4.38", "m3") +
                              Line("estart", "eスタート", "ガソリン", "1-12", "83.57", "L");

TEST(SavingMeasures, ReadsMeasuresTheirPartsMonthsAndSources) {
  const std::string text = "\xEF\xBB\xBF# 資源エネルギー庁 ほか \r\n\r\n" + kHeading +
                           "a-1,冷房,電力,6-9,30.24,kWh,\"外気温度31℃の時,2.2kW\",庁,\"ページ \"\"A\"\"\",https://e.org/a\r\n"
                           "# between measures\n"
                           "b,シャワー,都市ガス,11-3・7,12.78,m3,前提,出典,ページ,http://e.org/b\n"
                           "b,シャワー,上水道,11-3・7,4.4,m3,前提,出典,ページ,http://e.org/b";
  const SavingMeasures measures = ParseSavingMeasures(text);
  EXPECT_EQ(measures.Title(), "資源エネルギー庁 ほか");
  ASSERT_EQ(measures.Measures().size(), 2u);
  const SavingMeasure& cooling = measures.Measures()[0];
  EXPECT_EQ(cooling.id, "a-1");
  ASSERT_EQ(cooling.parts.size(), 1u);
  const SavingPart& part = cooling.parts[0];
  EXPECT_EQ(part.kind, ResourceKind::Electricity);
  EXPECT_EQ(part.hundredths, 3024);
  EXPECT_EQ(part.Published(), 30.24L);
  EXPECT_EQ(part.months, (std::array<bool, 12>{false, false, false, false, false, true, true, true, true}));
  EXPECT_EQ(part.assumption, "外気温度31℃の時,2.2kW");
  EXPECT_EQ(part.page, "ページ \"A\"");
  EXPECT_EQ(part.line, 4);
  const SavingMeasure& shower = measures.Measures()[1];
  ASSERT_EQ(shower.parts.size(), 2u);
  EXPECT_EQ(shower.parts[1].kind, ResourceKind::Water);
  EXPECT_EQ(shower.parts[1].hundredths, 440);
  // Over the year's end, and a month alone.
  EXPECT_EQ(shower.parts[0].months, (std::array<bool, 12>{true, true, true, false, false, false, true, false, false,
                                                            false, true, true}));
  EXPECT_EQ(shower.parts[0].MonthCount(), 6);
  EXPECT_EQ(ParseSavingMeasures(kHeading + Line("x", "t", "電力", "1-12", "1", "kWh")).Title(), "");
}

struct Refused {
  std::string text;
  int line;
};

TEST(SavingMeasures, EveryFaultIsRefusedWithItsLine) {
  const std::string good = Line("a", "冷房", "電力", "6-9", "30.24", "kWh");
  const auto with = [&](const std::string& measure) { return "# title\n" + kHeading + good + measure; };
  const Refused refused[] = {
      {"", 0},
      {"# only a comment\n", 0},
      {kHeading, 0},  // no measure
      {"id,題名\n" + good, 1},
      {with(Line("b", "t", "電気", "1-12", "1", "kWh")), 4},       // no such resource
      {with(Line("b", "t", "電力", "1-12", "1", "m3")), 4},        // the wrong unit
      {with(Line("b", "t", "灯油", "1-12", "1", "m3")), 4},
      {with(Line("b", "t", "電力", "0-12", "1", "kWh")), 4},       // no month 0
      {with(Line("b", "t", "電力", "1-13", "1", "kWh")), 4},
      {with(Line("b", "t", "電力", "", "1", "kWh")), 4},
      {with(Line("b", "t", "電力", "1-3・3", "1", "kWh")), 4},     // a month twice
      {with(Line("b", "t", "電力", "1-3・", "1", "kWh")), 4},
      {with(Line("b", "t", "電力", "１-3", "1", "kWh")), 4},       // full-width digit
      {with(Line("b", "t", "電力", "1-12", "0", "kWh")), 4},       // nothing saved
      {with(Line("b", "t", "電力", "1-12", "1.234", "kWh")), 4},   // three decimals
      {with(Line("b", "t", "電力", "1-12", "1.", "kWh")), 4},
      {with(Line("b", "t", "電力", "1-12", "-1", "kWh")), 4},
      {with(Line("b", "t", "電力", "1-12", "1234567", "kWh")), 4},
      {with(Line("b c", "t", "電力", "1-12", "1", "kWh")), 4},     // an id with a blank
      {with(Line("", "t", "電力", "1-12", "1", "kWh")), 4},
      {with(Line("b", "", "電力", "1-12", "1", "kWh")), 4},        // no title
      {with(Line("a", "暖房", "電力", "6-9", "1", "kWh")), 4},     // one measure, two titles
      {with(Line("a", "冷房", "電力", "7-9", "1", "kWh")), 4},     // ... two sets of months
      {with(Line("a", "冷房", "電力", "6-9", "1", "kWh")), 4},     // ... a resource twice
      {with(Line("b", "t", "電力", "1-12", "1", "kWh") + Line("a", "冷房", "上水道", "6-9", "1", "m3")), 5},
      {with("b,t,電力,1-12,1,kWh,前提,出典,ページ\n"), 4},             // a field short
      {with("b,t,電力,1-12,1,kWh,前提,出典,ページ,https://e.org/,x\n"), 4},
      {with("b,t,電力,1-12,1,kWh,,出典,ページ,https://e.org/\n"), 4},  // no assumption
      {with("b,t,電力,1-12,1,kWh,前提,出典,ページ,ftp://e.org/\n"), 4},
      {with("b,t,電力,1-12,1,kWh,\"前提,出典,ページ,https://e.org/\n"), 4},  // a quote not closed
      {with("b,t,電力,1-12,1,kWh,\"前提\"x,出典,ページ,https://e.org/\n"), 4},
      {with("b,t,電力,1-12,1,kWh,前提,出典,ページ,https://e.org/" + std::string(400, 'x') + "\n"), 4},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.text);
    try {
      ParseSavingMeasures(r.text);
      ADD_FAILURE() << "read";
    } catch (const SavingMeasuresError& error) {
      EXPECT_EQ(error.line(), r.line) << error.what();
    }
  }
}

TEST(SavingMeasures, AFileOfMoreMeasuresThanAnySourceIsRefused) {
  std::string text = kHeading;
  for (int i = 0; i < 501; ++i) text += Line("m" + std::to_string(i), "t", "電力", "1-12", "1", "kWh");
  try {
    ParseSavingMeasures(text);
    ADD_FAILURE() << "read";
  } catch (const SavingMeasuresError& error) {
    EXPECT_EQ(error.line(), 502);
  }
}

// A household's year: the quantities of its months as typed; a month of
// all zeros is not entered.
struct Household {
  const char* name;
  std::map<int, std::array<int, kResourceCount>> months;  // month -> quantities in kind order
  // The ranking by hand: measure id, kg of CO2 and yen a year.
  struct Expected {
    const char* id;
    long double kg;
    long double yen;
  };
  std::vector<Expected> ranked;
};

LedgerTable TableOf(const Household& household) {
  LedgerTable table;
  table.FillInitial();
  for (const auto& [month, quantities] : household.months) {
    for (ResourceKind kind : kResourceKinds) {
      table.SetCellText(ColumnOf(kind), MonthRow(month),
                        std::to_string(quantities[static_cast<std::size_t>(ColumnOf(kind) - 1)]));
    }
  }
  return table;
}

// By kind: electricity, water, city gas, LP gas, petrol, diesel, kerosene, bags.
std::map<int, std::array<int, kResourceCount>> Months(const std::array<int, 12>& electricity,
                                                      const std::array<int, 12>& cityGas, int water, int lpGas,
                                                      int petrol) {
  std::map<int, std::array<int, kResourceCount>> months;
  for (int month = 1; month <= 12; ++month) {
    const auto i = static_cast<std::size_t>(month - 1);
    months[month] = {electricity[i], water, cityGas[i], lpGas, petrol, 0, 0, 2};
  }
  return months;
}

// The default rates: kg of carbon and yen per unit. CO2 is carbon × 3.7.
constexpr long double kElectricityCo2 = 0.12L * 3.7L;  // per kWh, 17 yen
constexpr long double kWaterCo2 = 0.16L * 3.7L;        // per m3, 200 yen
constexpr long double kCityGasCo2 = 0.64L * 3.7L;      // per m3, 127 yen
constexpr long double kPetrolCo2 = 0.64L * 3.7L;       // per L, 100 yen

TEST(SavingAdvice, EachHouseholdGetsTheMeasuresItsOwnUseAllows) {
  const Household households[] = {
      {"an all-electric flat: no gas, no car, high winter electricity",
       Months({600, 600, 500, 300, 300, 300, 350, 350, 300, 300, 450, 600}, {}, 10, 0, 0),
       {
           // Year 4950 kWh, heating months 2750, cooling months 1300: no cap.
           {"fridge", 61.72L * kElectricityCo2, 61.72L * 17},
           {"heat", 53.08L * kElectricityCo2, 53.08L * 17},
           {"cool", 30.24L * kElectricityCo2, 30.24L * 17},
           // Water alone: no city gas to heat the shower with.
           {"shower", 4.38L * kWaterCo2, 4.38L * 200},
       }},
      {"a gas-heated detached house with two cars",
       Months({400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400},
              {90, 90, 70, 50, 40, 30, 25, 25, 30, 40, 60, 80}, 25, 0, 150),
       {
           // Petrol 1800 L, city gas 630 m3, water 300 m3: no cap.
           {"estart", 83.57L * kPetrolCo2, 83.57L * 100},
           {"bath", 38.20L * kCityGasCo2, 38.20L * 127},
           {"shower", 12.78L * kCityGasCo2 + 4.38L * kWaterCo2, 12.78L * 127 + 4.38L * 200},
           {"fridge", 61.72L * kElectricityCo2, 61.72L * 17},
           {"heat", 53.08L * kElectricityCo2, 53.08L * 17},
           {"cool", 30.24L * kElectricityCo2, 30.24L * 17},
       }},
      {"a single person: small figures, LP gas, no car",
       Months({80, 80, 80, 80, 80, 80, 110, 110, 80, 80, 80, 80}, {}, 3, 5, 0),
       {
           {"fridge", 61.72L * kElectricityCo2, 61.72L * 17},  // a tenth of 1020 is more
           // A tenth of the heating months' 400 kWh, less than published.
           {"heat", 40.0L * kElectricityCo2, 40.0L * 17},
           {"cool", 30.24L * kElectricityCo2, 30.24L * 17},  // a tenth of 380 is more
           // A tenth of 36 m3 of water; the LP gas has no published figure.
           {"shower", 3.6L * kWaterCo2, 3.6L * 200},
       }},
      {"a household that uses nothing", {}, {}},
      {"a year of three months, scaled to a year",
       {{1, {60, 0, 0, 0, 0, 0, 0, 1}}, {2, {60, 0, 0, 0, 0, 0, 0, 1}}, {3, {30, 0, 0, 0, 0, 0, 0, 1}}},
       {
           // 150 kWh in three months: 600 a year, 250 in five heating
           // months, 200 in four cooling months none of which is entered.
           {"fridge", 60.0L * kElectricityCo2, 60.0L * 17},
           {"heat", 25.0L * kElectricityCo2, 25.0L * 17},
           {"cool", 20.0L * kElectricityCo2, 20.0L * 17},
       }},
  };
  const SavingMeasures measures = ParseSavingMeasures(kMeasures);
  const RateSettings settings;
  for (const Household& household : households) {
    SCOPED_TRACE(household.name);
    const LedgerTable table = TableOf(household);
    const std::vector<Advice> ranked = RankSavingMeasures(measures, table, nullptr, settings, NumberFormat{});
    ASSERT_EQ(ranked.size(), household.ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ranked[i].measure->id, household.ranked[i].id);
      EXPECT_NEAR(static_cast<double>(ranked[i].kg), static_cast<double>(household.ranked[i].kg), 1e-9);
      EXPECT_NEAR(static_cast<double>(ranked[i].yen), static_cast<double>(household.ranked[i].yen), 1e-9);
    }
    const std::optional<Advice> top = TopMeasure(measures, table, nullptr, settings, NumberFormat{});
    ASSERT_EQ(top.has_value(), !household.ranked.empty());
    if (top) {
      EXPECT_EQ(top->measure->id, household.ranked.front().id);
    }
  }
}

TEST(SavingAdvice, ACappedPartSaysSoWithTheUseItWasCappedBy) {
  const SavingMeasures measures = ParseSavingMeasures(kMeasures);
  const LedgerTable table = TableOf({"", Months({80, 80, 80, 80, 80, 80, 110, 110, 80, 80, 80, 80}, {}, 3, 5, 0), {}});
  const std::vector<Advice> ranked = RankSavingMeasures(measures, table, nullptr, RateSettings(), NumberFormat{});
  ASSERT_EQ(ranked.size(), 4u);
  const AdvisedPart& heating = ranked[1].parts.at(0);
  EXPECT_TRUE(heating.capped);
  EXPECT_EQ(heating.ourUse, 400.0L);
  EXPECT_EQ(heating.quantity, 40.0L);
  EXPECT_FALSE(ranked[0].parts.at(0).capped);
  EXPECT_EQ(ranked[0].parts.at(0).quantity, 61.72L);
  // The shower's city gas part is not there: the household has none.
  ASSERT_EQ(ranked[3].parts.size(), 1u);
  EXPECT_EQ(ranked[3].parts[0].part->kind, ResourceKind::Water);
}

// The months' own rates where recorded, the settings' elsewhere; a month
// billed keeps the price of its day, not today's.
TEST(SavingAdvice, MonthsAreAtTheirOwnRatesBilledOrNot) {
  const SavingMeasures measures = ParseSavingMeasures(kMeasures);
  const LedgerTable table = TableOf({"", Months({400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400}, {},
                                                0, 0, 0),
                                     {}});
  MonthRecords records;
  for (int month = 1; month <= 6; ++month) {
    RateSettings own;
    own.SetText(RateNumber(RateGroup::CarbonFactor, ResourceKind::Electricity), "0.10");
    own.SetText(RateNumber(RateGroup::UnitPrice, ResourceKind::Electricity), "20");
    records.Month(month).rates = own;
  }
  records.Month(1).Billed(ResourceKind::Electricity).amount = "9000";
  const std::vector<Advice> ranked = RankSavingMeasures(measures, table, &records, RateSettings(), NumberFormat{});
  ASSERT_EQ(ranked.size(), 3u);
  // The year: half at 0.10 and half at 0.12; prices 6 × 20 (one billed), 6 × 17.
  EXPECT_EQ(ranked[0].measure->id, "fridge");
  EXPECT_NEAR(static_cast<double>(ranked[0].kg), static_cast<double>(61.72L * 0.11L * 3.7L), 1e-9);
  EXPECT_NEAR(static_cast<double>(ranked[0].yen), static_cast<double>(61.72L * (6 * 20 + 6 * 17) / 12.0L), 1e-9);
  // November to March: 11, 12 at the settings', 1 to 3 at their own.
  EXPECT_EQ(ranked[1].measure->id, "heat");
  EXPECT_NEAR(static_cast<double>(ranked[1].kg), static_cast<double>(53.08L * 0.108L * 3.7L), 1e-9);
  EXPECT_NEAR(static_cast<double>(ranked[1].yen), static_cast<double>(53.08L * 18.8L), 1e-9);
}

TEST(SavingAdvice, MeasuresOfEqualCo2KeepTheFilesOrder) {
  const std::string a = Line("a", "A", "電力", "1-12", "10", "kWh");
  const std::string b = Line("b", "B", "電力", "1-12", "10", "kWh");
  const LedgerTable table = TableOf({"", Months({400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400, 400}, {},
                                                0, 0, 0),
                                     {}});
  for (const auto& [text, first] : {std::pair{kHeading + a + b, "a"}, std::pair{kHeading + b + a, "b"}}) {
    const SavingMeasures measures = ParseSavingMeasures(text);
    const std::vector<Advice> ranked = RankSavingMeasures(measures, table, nullptr, RateSettings(), NumberFormat{});
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0].kg, ranked[1].kg);
    EXPECT_EQ(ranked[0].measure->id, first);
  }
}

TEST(SavingAdvice, TheSentenceGivesWholeKilogramsAndYenGrouped) {
  const SavingMeasures measures = ParseSavingMeasures(kMeasures);
  const LedgerTable electric =
      TableOf({"", Months({600, 600, 500, 300, 300, 300, 350, 350, 300, 300, 450, 600}, {}, 10, 0, 0), {}});
  std::vector<Advice> ranked = RankSavingMeasures(measures, electric, nullptr, RateSettings(), NumberFormat{});
  ASSERT_GE(ranked.size(), 2u);
  // 23.57 kg, 902.36 yen.
  EXPECT_EQ(AdviceSentence(ranked[1]), "暖房の設定温度を21℃から20℃に: 年間 約24 kg・902円");
  const LedgerTable cars = TableOf({"", Months({}, {}, 0, 0, 150), {}});
  ranked = RankSavingMeasures(measures, cars, nullptr, RateSettings(), NumberFormat{});
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(AdviceSentence(ranked[0]), "eスタート: 年間 約198 kg・8,357円");
}

}  // namespace
}  // namespace nuvrel
