#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/ledger_layout.h"
#include "core/number_text.h"

namespace nuvrel {

inline constexpr int kRateCount = 19;

enum class RateGroup { CarbonFactor, UnitPrice, BaseCharge };

struct RateInfo {
  std::string_view key;          // key in the settings file's section "Setup"
  std::string_view defaultText;  // the text a missing key gives
};

// Rate numbers 1 to 19 index this table at number - 1.
extern const std::array<RateInfo, kRateCount> kRateInfo;

// The rate number of a group and kind, or 0 where the kind has no such rate
// (refuse bags have no unit price, kinds 5 to 8 no base charge).
int RateNumber(RateGroup group, ResourceKind kind);

// Where the rate texts live. The window serves them straight from its edit
// fields, so the typed text is the rate; calculations read through this.
class RateTexts {
 public:
  virtual ~RateTexts() = default;
  // Number 1 to 19; texts are kept exactly as given.
  virtual std::string Text(int number) const = 0;
  virtual void SetText(int number, std::string text) = 0;
};

// The nineteen texts held as plain data, each starting at its default.
class RateSettings final : public RateTexts {
 public:
  RateSettings();
  std::string Text(int number) const override;
  void SetText(int number, std::string text) override;

 private:
  std::array<std::string, kRateCount> m_texts;
};

// What the settings tab calls rate `number` (1 to 19), and a screen reader
// with it: its group, a blank, then the resource as the tab's rate rows
// name it, "単価 電力（kwh）". Empty for any other number.
std::string RateCaptionText(int number);

// Whether the nineteen texts are the same, one by one.
bool SameRateTexts(const RateTexts& a, const RateTexts& b);

// The rate's value, parsed from its text now; 0 without parsing anything
// where the kind has no rate of that group. Throws RateTextError, which
// names the rate and its text.
long double RateValue(const RateTexts& rates, RateGroup group, ResourceKind kind, NumberFormat format);

}  // namespace nuvrel
