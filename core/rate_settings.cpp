/*
 * Gives each pairing of rate group and resource kind that has a rate one number from 1 to 19, and
 * reaches the rate's default, caption and text through that number. Texts are stored unparsed;
 * RateValue turns one into a number when it is asked for, so a bad text shows up there and not
 * when it is set.
 */
#include "core/rate_settings.h"

#include <stdexcept>

#include "core/number_text.h"

namespace nuvrel {

const std::array<RateInfo, kRateCount> kRateInfo = {{
    {"E", "0.12"},   {"W", "0.16"},    {"G", "0.64"},   {"L", "1.8"},    {"Gas", "0.64"},
    {"K", "0.72"},   {"T", "0.69"},    {"Gomi", "1.2"}, {"E_m", "17"},   {"W_m", "200"},
    {"G_m", "127"},  {"L_m", "330"},   {"Gas_m", "100"}, {"K_m", "70"},  {"T_m", "40"},
    {"E_k", "780"},  {"W_k", "1200"},  {"G_k", "690"},  {"L_k", "1800"},
}};

namespace {

// The 0 that RateNumber gives for a missing rate is refused as well; the subtraction would turn it
// into a huge index.
std::size_t IndexOf(int number) {
  if (number < 1 || number > kRateCount) throw std::out_of_range("rate number outside 1 to 19");
  return static_cast<std::size_t>(number - 1);
}

}  // namespace

int RateNumber(RateGroup group, ResourceKind kind) {
  const int k = static_cast<int>(kind);
  switch (group) {
    case RateGroup::CarbonFactor:
      return k;
    case RateGroup::UnitPrice:
      // The offsets follow the order of kRateInfo: kind 1 gives 9 ("E_m") and kind 7 gives 15
      // ("T_m").
      return k <= 7 ? 8 + k : 0;
    case RateGroup::BaseCharge:
      return k <= 4 ? 15 + k : 0;
  }
  return 0;
}

RateSettings::RateSettings() {
  for (std::size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = kRateInfo[i].defaultText;
}

std::string RateSettings::Text(int number) const { return m_texts[IndexOf(number)]; }

void RateSettings::SetText(int number, std::string text) { m_texts[IndexOf(number)] = std::move(text); }

std::string RateCaptionText(int number) {
  if (number < 1 || number > kRateCount) return {};
  static constexpr std::string_view kGroups[] = {"C係数", "単価", "基本料金／月"};
  // Numbers 1 to 8 are the carbon factors, 9 to 15 the unit prices and 16
  // to 19 the base charges, each group in kind order.
  const std::size_t group = number > 15 ? 2 : number > 8 ? 1 : 0;
  // Undoes RateNumber: number 12 is a unit price, so its kind is 12 - 8 = 4.
  const int kind = number - (group == 2 ? 15 : group == 1 ? 8 : 0);
  std::string caption(kGroups[group]);
  caption += ' ';
  caption += kResourceNames[static_cast<std::size_t>(kind - 1)].rateCaption;
  return caption;
}

long double RateValue(const RateTexts& rates, RateGroup group, ResourceKind kind, NumberFormat format) {
  const int number = RateNumber(group, kind);
  if (number == 0) return 0.0L;
  const std::string text = rates.Text(number);
  try {
    return ParseDecimal(text, format);
  } catch (const ConversionError&) {
    throw RateTextError(number, text);
  }
}

// Compares spelling and not value: "0.5" and "0.50" count as different.
bool SameRateTexts(const RateTexts& a, const RateTexts& b) {
  for (int number = 1; number <= kRateCount; ++number) {
    if (a.Text(number) != b.Text(number)) return false;
  }
  return true;
}

}  // namespace nuvrel
