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

// What a ledger's name becomes for the records beside it, in place of ".csv".
inline constexpr std::string_view kMonthRecordsNameEnd = "-months.csv";

// The file beside `ledgerFile`; for a kept year's file "co2-2026.csv", the
// one beside it, "co2-2026-months.csv".
std::filesystem::path MonthRecordsPath(const std::filesystem::path& ledgerFile);

// The file's bytes: UTF-8 with a byte-order mark, so that a spreadsheet
// opens it as it is; a heading line ("月", each rate as the settings tab
// captions it, "C係数 電力（kwh）" to "基本料金／月 LPガス(m3)", then
// "電力の請求額" to "灯油の請求額" and "電力の2か月分の相手の月" to
// "灯油の2か月分の相手の月"); then months 1 to 12. Every field quoted, CR
// LF after each line. A month that follows the settings has its nineteen
// rate fields empty.
std::string MonthRecordsBytes(const MonthRecords& records);
// Reads what MonthRecordsBytes writes, and the form written before, which
// had no mark and the settings keys and codes as headings ("E", ..., "E_k",
// "E_bill", ..., "E_with", ...); the mark may also be missing before the
// headings of today. Throws FileError (Open) naming `file` when the text is
// not such a file.
MonthRecords ParseMonthRecords(std::string_view bytes, const std::filesystem::path& file);

// Reads the file; no file gives empty records. Throws FileError (Open)
// when it is there and cannot be read or is not such a file.
MonthRecords LoadMonthRecords(const std::filesystem::path& file);
// Writes the records with the atomic save; empty records remove the file,
// as there is nothing to keep. Throws FileError as WriteFileAtomically does,
// or (Write) when the file cannot be removed.
void SaveMonthRecords(const std::filesystem::path& file, const MonthRecords& records);

}  // namespace nuvrel
