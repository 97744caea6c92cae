#include "storage/co2_file_name.h"

#include "storage/month_records_file.h"
#include "storage/year_target_file.h"

namespace nuvrel {
namespace {

constexpr std::string_view kPrefix = "co2-";
constexpr std::string_view kExtension = ".csv";
// A copy needs no more digits than this; a longer number is nobody's name.
constexpr std::size_t kMaxCopyDigits = 9;

}  // namespace

std::string Co2FileName(std::string_view stem, int copy) {
  std::string name(kPrefix);
  name += stem;
  if (copy > 1) {
    name += '-';
    name += std::to_string(copy);
  }
  name += kExtension;
  return name;
}

std::optional<Co2FileNameParts> SplitCo2FileName(std::string_view name, std::size_t stemLength) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  if (name.size() < stemLength) return std::nullopt;
  const std::string_view stem = name.substr(0, stemLength);
  name.remove_prefix(stemLength);
  int copy = 1;
  if (name.starts_with('-')) {
    name.remove_prefix(1);
    // Only what Co2FileName writes: 2 or more, without a leading zero.
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    if (digits == 0 || digits > kMaxCopyDigits || name.starts_with('0')) return std::nullopt;
    copy = 0;
    for (std::size_t i = 0; i < digits; ++i) copy = copy * 10 + (name[i] - '0');
    if (copy < 2) return std::nullopt;
    name.remove_prefix(digits);
  }
  if (name != kExtension) return std::nullopt;
  return Co2FileNameParts{stem, copy};
}

std::optional<std::string> CompanionOwnerName(std::string_view name) {
  for (std::string_view end : {kMonthRecordsNameEnd, kYearTargetNameEnd}) {
    if (!name.ends_with(end)) continue;
    std::string owner(name.substr(0, name.size() - end.size()));
    owner += kExtension;
    return owner;
  }
  return std::nullopt;
}

}  // namespace nuvrel
