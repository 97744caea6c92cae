#include "storage/month_records_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/ledger_file.h"
#include "storage/read_file.h"
#include "storage/system_calls.h"
#include "storage/text_codec.h"

namespace nuvrel {
namespace {

constexpr int kFields = 1 + kRateCount + 2 * kBilledKinds;

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

void AddLine(std::string& bytes, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) bytes += ',';
    bytes += Quoted(fields[i]);
  }
  bytes += "\r\n";
}

// The heading line as a household reads it in a spreadsheet: each rate as
// the settings tab captions it, each bill by its resource's short name.
std::vector<std::string> Heading() {
  std::vector<std::string> fields{"月"};
  for (int number = 1; number <= kRateCount; ++number) fields.push_back(RateCaptionText(number));
  for (std::string_view end : {"の請求額", "の2か月分の相手の月"}) {
    for (std::size_t k = 0; k < kBilledKinds; ++k) {
      fields.push_back(std::string(kResourceNames[k].shortLabel) + std::string(end));
    }
  }
  return fields;
}

// The heading line of the files written before: the settings keys and the
// bills' codes.
std::vector<std::string> CodeHeading() {
  static constexpr std::string_view kBillKeys[kBilledKinds] = {"E", "W", "G", "L", "Gas", "K", "T"};
  std::vector<std::string> fields{"月"};
  for (const RateInfo& rate : kRateInfo) fields.emplace_back(rate.key);
  for (std::string_view key : kBillKeys) fields.push_back(std::string(key) + "_bill");
  for (std::string_view key : kBillKeys) fields.push_back(std::string(key) + "_with");
  return fields;
}

[[noreturn]] void NotRecords(const std::filesystem::path& file, const std::string& why) {
  throw FileError(FileErrorKind::Open, file.string() + " is not a file of month records: " + why, file, EINVAL);
}

}  // namespace

std::filesystem::path MonthRecordsPath(const std::filesystem::path& ledgerFile) {
  const std::filesystem::path folder = ledgerFile.parent_path();
  if (ledgerFile.filename() == kLedgerFileName) return folder / kMonthRecordsFileName;
  return folder / (ledgerFile.stem().string() + std::string(kMonthRecordsNameEnd));
}

std::string MonthRecordsBytes(const MonthRecords& records) {
  // The mark tells a spreadsheet the text is UTF-8; without it the
  // Japanese headings open as mojibake.
  std::string bytes(kUtf8ByteOrderMark);
  AddLine(bytes, Heading());
  for (int month = 1; IsMonth(month); ++month) {
    const MonthRecord& record = records.Month(month);
    std::vector<std::string> fields{std::to_string(month)};
    for (int number = 1; number <= kRateCount; ++number) {
      fields.push_back(record.rates ? record.rates->Text(number) : std::string());
    }
    for (const BilledAmount& bill : record.billed) fields.push_back(bill.amount);
    for (const BilledAmount& bill : record.billed) {
      fields.push_back(bill.sharedWith == 0 ? std::string() : std::to_string(bill.sharedWith));
    }
    AddLine(bytes, fields);
  }
  return bytes;
}

MonthRecords ParseMonthRecords(std::string_view bytes, const std::filesystem::path& file) {
  // The mark is optional: a spreadsheet may save the file again without it.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  const LedgerLines lines = SplitLedgerLines(bytes);
  if (lines.size() != 13) NotRecords(file, "it has " + std::to_string(lines.size()) + " lines, not 13");
  const std::vector<std::string> heading = SplitLedgerFields(lines[0]);
  if (heading != Heading() && heading != CodeHeading()) NotRecords(file, "its heading line differs");
  MonthRecords records;
  for (int month = 1; IsMonth(month); ++month) {
    const std::vector<std::string> fields = SplitLedgerFields(lines[static_cast<std::size_t>(month)]);
    if (fields.size() != kFields || fields[0] != std::to_string(month)) {
      NotRecords(file, "line " + std::to_string(month + 1) + " is not month " + std::to_string(month));
    }
    MonthRecord& record = records.Month(month);
    bool rated = false;
    for (int number = 1; number <= kRateCount; ++number) rated = rated || !fields[number].empty();
    if (rated) {
      record.rates.emplace();
      for (int number = 1; number <= kRateCount; ++number) record.rates->SetText(number, fields[number]);
    }
    for (int k = 0; k < kBilledKinds; ++k) {
      BilledAmount& bill = record.billed[static_cast<std::size_t>(k)];
      bill.amount = fields[static_cast<std::size_t>(1 + kRateCount + k)];
      const std::string& with = fields[static_cast<std::size_t>(1 + kRateCount + kBilledKinds + k)];
      if (with.empty()) continue;
      const int other = std::atoi(with.c_str());
      if (!IsMonth(other) || std::to_string(other) != with || other == month) {
        NotRecords(file, "month " + std::to_string(month) + " shares a bill with \"" + with + "\"");
      }
      bill.sharedWith = other;
    }
  }
  return records;
}

MonthRecords LoadMonthRecords(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = ReadFileIfThere(file, kLedgerFileLimit);
  return bytes ? ParseMonthRecords(*bytes, file) : MonthRecords();
}

void SaveMonthRecords(const std::filesystem::path& file, const MonthRecords& records) {
  if (!records.Empty()) {
    WriteFileAtomically(file, MonthRecordsBytes(records));
    return;
  }
  if (sys::Unlink(file.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR) {
    throw FileError(FileErrorKind::Write, "cannot remove " + file.string() + ": " + std::strerror(errno), file, errno);
  }
}

}  // namespace nuvrel
