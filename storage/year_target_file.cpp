#include "storage/year_target_file.h"

#include <cerrno>

#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"
#include "storage/read_file.h"

namespace nuvrel {
namespace {

constexpr std::string_view kHouseholds = "households";
constexpr std::string_view kYearPrefix = "year:";
// The kept years' names allow these (ParseArchiveFileName).
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Plain decimal digits, no sign, at most `digits` of them.
std::optional<int> NumberOf(std::string_view text, std::size_t digits) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<int> PercentOf(std::string_view value) {
  const std::optional<int> percent = NumberOf(value, 3);
  if (!percent || *percent > kMostReductionPercent) return std::nullopt;
  return percent;
}

std::optional<TargetBase> BaseOf(std::string_view value) {
  if (value == kHouseholds) return TargetBase{TargetBaseKind::Households, 0};
  if (!value.starts_with(kYearPrefix)) return std::nullopt;
  const std::string_view digits = value.substr(kYearPrefix.size());
  const std::optional<int> year = digits.size() == 4 ? NumberOf(digits, 4) : std::nullopt;
  if (!year || *year < kFirstYear || *year > kLastYear) return std::nullopt;
  return TargetBase{TargetBaseKind::KeptYear, *year};
}

}  // namespace

std::filesystem::path YearTargetPath(const std::filesystem::path& ledgerFile) {
  const std::filesystem::path folder = ledgerFile.parent_path();
  if (ledgerFile.filename() == kLedgerFileName) return folder / kYearTargetFileName;
  return folder / (ledgerFile.stem().string() + std::string(kYearTargetNameEnd));
}

std::string YearTargetBytes(const YearTarget& target) {
  std::string bytes = "percent=" + std::to_string(target.reductionPercent) + "\r\n";
  bytes += "base=";
  if (target.base.kind == TargetBaseKind::KeptYear) {
    bytes.append(kYearPrefix).append(std::to_string(target.base.year));
  } else {
    bytes.append(kHouseholds);
  }
  return bytes + "\r\n";
}

std::optional<YearTarget> ParseYearTarget(std::string_view bytes) {
  std::optional<int> percent;
  std::optional<TargetBase> base;
  bool malformed = false;
  while (!bytes.empty() && !malformed) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (Trimmed(line).empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      malformed = true;
      continue;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key == "percent") {
      percent = PercentOf(value);
      malformed = !percent;
    } else if (key == "base") {
      base = BaseOf(value);
      malformed = !base;
    }
  }
  if (malformed || !percent || !base) return std::nullopt;
  return YearTarget{*percent, *base};
}

std::optional<YearTarget> LoadYearTarget(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = ReadFileIfThere(file, kYearTargetFileLimit);
  if (!bytes) return std::nullopt;
  std::optional<YearTarget> target = ParseYearTarget(*bytes);
  if (!target) {
    throw FileError(FileErrorKind::Open, file.string() + " is not a target of this program; it is left as it is",
                    file, EINVAL);
  }
  return target;
}

void SaveYearTarget(const std::filesystem::path& file, const std::optional<YearTarget>& target) {
  if (target) {
    WriteFileAtomically(file, YearTargetBytes(*target));
  } else {
    RemoveFileDurably(file);
  }
}

}  // namespace nuvrel
