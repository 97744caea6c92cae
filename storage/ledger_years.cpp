#include "storage/ledger_years.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <tuple>

#include "storage/atomic_file.h"
#include "storage/co2_file_name.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ledger_file.h"
#include "storage/read_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstYear = 1900;
// The stem of an archive's name: four digits of year.
constexpr std::size_t kYearDigits = 4;
// "2027\r\n" and room for a hand-made blank or two; anything longer is no year.
constexpr std::size_t kYearRecordLimit = 64;

// Where to list: an empty folder is the working directory.
fs::path ListedFolder(const fs::path& folder) { return folder.empty() ? fs::path(".") : folder; }

// The decimal number at the front of `text`, taken off it; nothing when it
// has fewer than `minDigits` or more than `maxDigits` digits.
std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits < minDigits || digits > maxDigits) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (text[i] - '0');
  text.remove_prefix(digits);
  return value;
}

}  // namespace

std::string ArchiveFileName(int year, int copy) { return Co2FileName(std::to_string(year), copy); }

std::optional<ArchivedYear> ParseArchiveFileName(std::string_view name) {
  const std::optional<Co2FileNameParts> parts = SplitCo2FileName(name, kYearDigits);
  if (!parts) return std::nullopt;
  std::string_view stem = parts->stem;
  const std::optional<int> year = TakeNumber(stem, kYearDigits, kYearDigits);
  if (!year || *year < kFirstYear) return std::nullopt;
  return ArchivedYear{*year, parts->copy, fs::path(name)};
}

std::vector<ArchivedYear> ListArchivedYears(const fs::path& folder) {
  std::vector<ArchivedYear> archives;
  std::error_code error;
  for (fs::directory_iterator it(ListedFolder(folder), error), end; !error && it != end; it.increment(error)) {
    std::optional<ArchivedYear> archive = ParseArchiveFileName(it->path().filename().string());
    std::error_code typeError;
    if (!archive || !it->is_regular_file(typeError)) continue;
    archive->file = folder / archive->file;
    archives.push_back(std::move(*archive));
  }
  std::sort(archives.begin(), archives.end(), [](const ArchivedYear& a, const ArchivedYear& b) {
    return std::tie(a.year, a.copy) < std::tie(b.year, b.copy);
  });
  return archives;
}

void LoadArchivedYear(const fs::path& file, LedgerTable& table) {
  LedgerLines lines;
  LedgerReadResult result = LedgerReadResult::NotAttempted;
  LoadLedgerFile(table, lines, file, &result);
  // The ledger file may be missing; a listed archive that is gone is a failure.
  if (result == LedgerReadResult::NoFile) {
    throw FileError(FileErrorKind::Open, "cannot read " + file.string() + ": " + std::strerror(ENOENT), file, ENOENT);
  }
}

std::optional<int> ReadRecordedYear(const fs::path& folder) {
  const FileBytes read = ReadFileBytes(folder / kYearRecordFileName, kYearRecordLimit);
  if (read.error != 0) return std::nullopt;
  return ParseRecordedYear(read.bytes);
}

std::optional<int> ParseRecordedYear(std::string_view text) {
  const std::optional<int> year = TakeNumber(text, kYearDigits, kYearDigits);
  if (!year || *year < kFirstYear) return std::nullopt;
  if (text != "" && text != "\r\n" && text != "\n") return std::nullopt;
  return year;
}

bool ArchiveNameTaken(const fs::path& folder, int year, int copy) {
  std::error_code error;
  return fs::exists(fs::symlink_status(folder / ArchiveFileName(year, copy), error));
}

std::string RecordedYearBytes(int year) { return std::to_string(year) + "\r\n"; }

void WriteRecordedYear(const fs::path& folder, int year) {
  WriteFileAtomically(folder / kYearRecordFileName, RecordedYearBytes(year));
}

}  // namespace nuvrel
