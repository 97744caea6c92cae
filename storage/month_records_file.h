#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/month_records.h"

namespace nuvrel {

// The ledger's month records beside co2.csv: a plain CSV of the program's
// own, one line a month, that a spreadsheet opens as it is. co2.csv keeps
// its own format; a ledger without this file has every month at the
// settings' rates and nothing billed.
inline constexpr std::string_view kMonthRecordsFileName = "co2-months.csv";

// The file beside `ledgerFile`; for a kept year's file "co2-2026.csv", the
// one beside it, "co2-2026-months.csv".
std::filesystem::path MonthRecordsPath(const std::filesystem::path& ledgerFile);

// The file's bytes: a heading line ("月", the nineteen settings keys, then
// "E_bill" ... "T_bill" and "E_with" ... "T_with"), then months 1 to 12,
// every field quoted, CR LF after each line, UTF-8. A month that follows
// the settings has its nineteen rate fields empty.
std::string MonthRecordsBytes(const MonthRecords& records);
// Reads what MonthRecordsBytes writes; throws FileError (Open) naming
// `file` when the text is not such a file.
MonthRecords ParseMonthRecords(std::string_view bytes, const std::filesystem::path& file);

// Reads the file; no file gives empty records. Throws FileError (Open)
// when it is there and cannot be read or is not such a file.
MonthRecords LoadMonthRecords(const std::filesystem::path& file);
// Writes the records with the atomic save; empty records remove the file,
// as there is nothing to keep. Throws FileError as WriteFileAtomically does,
// or (Write) when the file cannot be removed.
void SaveMonthRecords(const std::filesystem::path& file, const MonthRecords& records);

}  // namespace nuvrel
