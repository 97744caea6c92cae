/*
 * Turns a typed or pasted number into plain ASCII and reads it as a quantity in exact hundredths.
 * NormaliseNumberText narrows full-width characters, trims blanks and takes out thousands
 * separators, in that order, because the later steps look for the narrow forms. It never refuses a
 * text: what it cannot make plain it passes on, and ReadQuantityText then names the fault. The
 * reading uses integers alone, so no decimal is lost to binary rounding.
 */
#include "core/number_entry.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace nuvrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Full-width forms an input method gives, and the minus sign, with their
// ASCII meaning.
constexpr std::array<std::pair<std::string_view, char>, 5> kWideSigns = {{
    {"\xEF\xBC\x8B", '+'},  // U+FF0B FULLWIDTH PLUS SIGN
    {"\xEF\xBC\x8D", '-'},  // U+FF0D FULLWIDTH HYPHEN-MINUS
    {"\xE2\x88\x92", '-'},  // U+2212 MINUS SIGN
    {"\xEF\xBC\x8C", ','},  // U+FF0C FULLWIDTH COMMA
    {"\xEF\xBC\x8E", '.'},  // U+FF0E FULLWIDTH FULL STOP
}};

constexpr std::array<std::string_view, 4> kBlanks = {" ", "\t", "\xE3\x80\x80" /* U+3000 */, "\xC2\xA0" /* U+00A0 */};

// Works on UTF-8 bytes: EF BC 95 has the last byte 0x95, and 0x95 - 0x90 gives '5'. Bytes that
// match nothing are copied one at a time, so other characters come through unchanged.
std::string Narrowed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // U+FF10 to U+FF19 are EF BC 90 to EF BC 99.
    if (text.substr(at, 2) == "\xEF\xBC" && at + 2 < text.size()) {
      const auto last = static_cast<unsigned char>(text[at + 2]);
      if (last >= 0x90 && last <= 0x99) {
        out += static_cast<char>('0' + (last - 0x90));
        at += 3;
        continue;
      }
    }
    bool replaced = false;
    for (const auto& [wide, ascii] : kWideSigns) {
      if (text.substr(at, wide.size()) == wide) {
        out += ascii;
        at += wide.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[at++];
  }
  return out;
}

// Goes round until a full pass removes nothing, since taking off a tab may uncover a space that
// was already tried. The result is a view into `text`, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  for (bool trimmed = true; trimmed && !text.empty();) {
    trimmed = false;
    for (std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.ends_with(blank)) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

// "1,234,567" with "," as the separator gives "1234567"; a text that is not
// exactly groups of three digits after a first group of one to three gives
// nullopt.
std::optional<std::string> Ungrouped(std::string_view digits, std::string_view separator) {
  // The separator must not be empty: find would then match at the same place for ever. The caller
  // returns early in that case.
  std::vector<std::string_view> groups;
  for (std::size_t at = 0;;) {
    const std::size_t next = digits.find(separator, at);
    groups.push_back(digits.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + separator.size();
  }
  std::string out;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string_view group = groups[i];
    // The first group needs a digit of its own, so ",234" fails, as do "1234,567" and "12,34".
    const bool sized = i == 0 ? (group.size() >= 1 && group.size() <= 3) : group.size() == 3;
    if (!sized || !std::all_of(group.begin(), group.end(), IsDigit)) return std::nullopt;
    out += group;
  }
  return out;
}

}  // namespace

std::string NormaliseNumberText(std::string_view text, NumberFormat format, std::string_view groupSeparator) {
  const std::string narrow = Narrowed(text);
  std::string_view number = Trimmed(narrow);
  if (groupSeparator.empty() || number.find(groupSeparator) == std::string_view::npos) return std::string(number);

  // The sign is set aside because Ungrouped takes digits alone; each return below puts it back in
  // front.
  std::string_view sign;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    sign = number.substr(0, 1);
    number.remove_prefix(1);
  }
  // The separators may only stand in the whole part. Where the group and the
  // decimal separator are one character, nothing is taken for a group.
  if (groupSeparator == std::string_view(&format.decimalSeparator, 1)) return std::string(sign) + std::string(number);
  const std::size_t point = number.find(format.decimalSeparator);
  const std::string_view whole = number.substr(0, point);
  const std::optional<std::string> ungrouped = Ungrouped(whole, groupSeparator);
  if (!ungrouped) return std::string(sign) + std::string(number);
  std::string out(sign);
  out += *ungrouped;
  // The part from the decimal separator on is added untouched. With "," and ".", "12,345,678.5"
  // gives "12345678.5", while "1.5,000" keeps its comma and is refused by the reader.
  if (point != std::string_view::npos) out += number.substr(point);
  return out;
}

QuantityReading ReadQuantityText(std::string_view text, NumberFormat format, std::string_view groupSeparator,
                                 int places) {
  const std::string plain = NormaliseNumberText(text, format, groupSeparator);
  std::string_view number = plain;
  // Blanks alone end up here too, as they are trimmed by now. The test also has to stand before
  // front(), which needs a character.
  if (number.empty()) return {Quantity(0)};
  // Only "+" is dropped. A "-" stays in the whole part and fails the digit test, so even "-0" is
  // no quantity.
  if (number.front() == '+') number.remove_prefix(1);
  const std::size_t point = number.find(format.decimalSeparator);
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  const auto digitsOnly = [](std::string_view digits) { return std::all_of(digits.begin(), digits.end(), IsDigit); };
  // Both parts empty means a bare sign or a bare separator; one empty part is allowed, as in ".5"
  // or "32.".
  if ((whole.empty() && fraction.empty()) || !digitsOnly(whole) || !digitsOnly(fraction)) {
    return {std::nullopt, QuantityFault::NotAQuantity};
  }
  std::int64_t units = 0;
  for (char c : whole) {
    units = units * 10 + (c - '0');
    // Checked after each digit, so `units` stays far below the 64-bit limit however long the text
    // is, and leading zeros do no harm. The bound is on the whole part alone.
    if (units > kMaximumQuantity) return {std::nullopt, QuantityFault::NotAQuantity};
  }
  // Comes after the digit test, so with no places "12.x" is NotAQuantity and "12." is WholeOnly.
  if (point != std::string_view::npos && places == 0) return {std::nullopt, QuantityFault::WholeOnly};
  // Counts the digits as written: "1.50" is refused where one place is taken, although its last
  // digit is zero.
  if (fraction.size() > static_cast<std::size_t>(places)) return {std::nullopt, QuantityFault::TooManyDecimals};
  // The first decimal counts tens of hundredths and the second single ones: "12.5" gives 1200 + 50
  // = 1250, and "12.05" gives 1200 + 0 + 5 = 1205.
  std::int64_t hundredths = units * 100;
  if (!fraction.empty()) hundredths += (fraction[0] - '0') * 10;
  if (fraction.size() > 1) hundredths += fraction[1] - '0';
  return {Quantity::FromHundredths(hundredths)};
}

}  // namespace nuvrel
