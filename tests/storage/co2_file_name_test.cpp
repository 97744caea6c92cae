// The form kept years and dated backups share: "co2-", a stem of a known
// length, an optional copy number, ".csv".

#include "storage/co2_file_name.h"

#include <gtest/gtest.h>

#include <utility>

namespace nuvrel {
namespace {

TEST(Co2FileName, SplitsWhatItMakesAndNothingElse) {
  const struct {
    const char* name;
    std::size_t stemLength;
    std::optional<std::pair<std::string_view, int>> parts;  // stem, copy
  } cases[] = {
      {"co2-2025.csv", 4, std::pair{"2025", 1}},
      {"co2-2025-2.csv", 4, std::pair{"2025", 2}},
      {"co2-2025-123456789.csv", 4, std::pair{"2025", 123456789}},
      // The stem's length decides where the copy starts; its text is the caller's.
      {"co2-2026-12-16-0930-3.csv", 15, std::pair{"2026-12-16-0930", 3}},
      {"co2-2026-12-16-0930-3.csv", 4, std::nullopt},
      {"co2-ab-c-4.csv", 4, std::pair{"ab-c", 4}},
      {"co2-2025.csv", 5, std::nullopt},
      {"co2-2025.csv", 3, std::nullopt},
      {"co2-.csv", 4, std::nullopt},
      {"co2-2025-1.csv", 4, std::nullopt},  // the first copy has no suffix
      {"co2-2025-0.csv", 4, std::nullopt},
      {"co2-2025-02.csv", 4, std::nullopt},  // never with a leading zero
      {"co2-2025-.csv", 4, std::nullopt},
      {"co2-2025--2.csv", 4, std::nullopt},
      {"co2-2025-2x.csv", 4, std::nullopt},
      {"co2-2025-2", 4, std::nullopt},
      {"co2-2025-1234567890.csv", 4, std::nullopt},  // more digits than any copy has
      {"co2-2025.CSV", 4, std::nullopt},
      {"co2-2025.csv.tmp", 4, std::nullopt},
      {"CO2-2025.csv", 4, std::nullopt},
      {"xco2-2025.csv", 4, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Co2FileNameParts> parts = SplitCo2FileName(c.name, c.stemLength);
    ASSERT_EQ(parts.has_value(), c.parts.has_value());
    if (!parts) continue;
    EXPECT_EQ(parts->stem, c.parts->first);
    EXPECT_EQ(parts->copy, c.parts->second);
    EXPECT_EQ(Co2FileName(parts->stem, parts->copy), c.name) << "made and split alike";
  }
}

}  // namespace
}  // namespace nuvrel
