// The readers of the small files and names beside the ledger, on any bytes:
// the close's journal, the year record, the names of kept years and of
// backups, and the months' records. Reading never crashes; whatever is
// accepted is written back to bytes that read the same, and a journal never
// names a file outside the ledger's own.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/file_error.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_years.h"
#include "storage/month_records_file.h"
#include "storage/year_change.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void Journal(std::string_view bytes) {
  const auto steps = nuvrel::ParseJournal(bytes, "co2.csv");
  if (!steps) return;
  for (const nuvrel::YearChangeStep& step : *steps) {
    Check(nuvrel::IsYearChangeFile(step.name, "co2.csv"));
    Check(step.name.find('/') == std::string::npos && step.name != "." && step.name != "..");
    Check(!step.name.starts_with('.'));
  }
  Check(nuvrel::ParseJournal(nuvrel::JournalBytes(*steps), "co2.csv") == steps);
}

void Record(std::string_view bytes) {
  const std::optional<int> year = nuvrel::ParseRecordedYear(bytes);
  if (!year) return;
  Check(*year >= 1900 && *year <= 9999);
  Check(nuvrel::ParseRecordedYear(nuvrel::RecordedYearBytes(*year)) == year);
}

void ArchiveName(std::string_view name) {
  const std::optional<nuvrel::ArchivedYear> archive = nuvrel::ParseArchiveFileName(name);
  if (!archive) return;
  Check(nuvrel::ArchiveFileName(archive->year, archive->copy) == name);
}

void BackupName(std::string_view name) {
  int sequence = 0;
  const std::optional<nuvrel::BackupTime> time = nuvrel::ParseBackupFileName(name, &sequence);
  if (!time) return;
  Check(nuvrel::BackupFileName(*time, sequence) == name);
}

void MonthRecords(std::string_view bytes) {
  const std::filesystem::path file = "co2-months.csv";
  nuvrel::MonthRecords records;
  try {
    records = nuvrel::ParseMonthRecords(bytes, file);
  } catch (const nuvrel::FileError&) {
    return;
  }
  Check(nuvrel::ParseMonthRecords(nuvrel::MonthRecordsBytes(records), file) == records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the reader; the rest is its input.
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 5) {
    case 0:
      Journal(input);
      break;
    case 1:
      Record(input);
      break;
    case 2:
      ArchiveName(input);
      break;
    case 3:
      BackupName(input);
      break;
    default:
      MonthRecords(input);
      break;
  }
  return 0;
}
