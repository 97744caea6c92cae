#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger_table.h"

namespace nuvrel {

// The in-memory image of the ledger file, one entry a line, in CP932 bytes
// without line ends. The ledger session keeps it inside storage and hands it
// to SaveLedgerFile and LoadLedgerFile; no caller outside storage sees it.
using LedgerLines = std::vector<std::string>;

// The ledger file's name; a relative path, so it lies in the working directory.
inline constexpr std::string_view kLedgerFileName = "co2.csv";

// Writes the table: 17 lines of 12 quoted cell texts, CR LF after each, in
// CP932; a cell that still holds what it was read from is written as the
// bytes it was read from. The corner cell (0, 0), when empty or the blank a
// read makes of an empty field, is written empty (""). Refills lines first. The old file stays whole when
// the write fails. When the file on disk is not in the form this writes
// (IsLedgerAsWritten), its bytes are first kept as "co2.csv.bak" (or
// "co2.csv.1.bak", ... when that exists), and one line on standard error
// names the copy. Never writes more than kLedgerFileLimit bytes, which the
// next start would refuse. Throws FileError (Open when the old file cannot
// be read to decide that, Create, Write).
void SaveLedgerFile(const LedgerTable& table, LedgerLines& lines,
                    const std::filesystem::path& file = kLedgerFileName);

// Before the file is replaced by any save, its bytes go to a copy beside
// it when the save would lose any of them (SaveLedgerFile's rule). The copy
// never replaces an earlier one. Throws as SaveLedgerFile does.
void KeepOriginalIfShortened(const std::filesystem::path& file);

// How far a read got; it decides whether the file may be overwritten at
// shut-down.
enum class LedgerReadResult {
  NotAttempted,  // LoadLedgerFile did not run or failed before looking at the file
  NoFile,        // no regular file of that name: the table was left alone
  Unreadable,    // the file exists but could not be opened or read
  Read,          // the file's bytes were read (rows may still be missing)
};

// How the file's bytes stand to what a save writes.
enum class LedgerForm {
  Own,    // exactly what SaveLedgerFile writes: nothing is lost by a save
  Utf8,   // saved again as UTF-8 by another program; a save writes CP932
  Other,  // another layout (more fields or lines, no quotes, ...)
};
LedgerForm FormOfLedger(std::string_view bytes);

// The name under which the next save would keep these bytes of `file`
// when they are not in the program's own form: "co2.csv.bak", or the next
// free numbered name, or the copy that holds these very bytes already.
std::filesystem::path PlannedCopyName(const std::filesystem::path& file, std::string_view bytes);

// Reads the file into lines and the table row by row. No file: nothing
// changes. Throws FileError (Open) when the file cannot be read or holds
// more than kLedgerFileLimit bytes, and FileError (TooFewLines) when it has
// fewer than 17 lines, after the rows before the missing one are loaded.
// `result`, when given, tells how far it got even when an exception leaves;
// `form`, once the bytes are read, how they stand to a save's.
void LoadLedgerFile(LedgerTable& table, LedgerLines& lines,
                    const std::filesystem::path& file = kLedgerFileName,
                    LedgerReadResult* result = nullptr, LedgerForm* form = nullptr);

// What SaveLedgerFile and LoadLedgerFile do with the file's bytes, without
// the file: the table as the file's bytes (lines refilled), and the bytes
// into the table (FileError (TooFewLines) after the rows there are, when
// lines are missing).
std::string LedgerBytes(const LedgerTable& table, LedgerLines& lines);
void LoadLedger(LedgerTable& table, LedgerLines& lines, std::string_view bytes);

// True when a ledger file of `fileBytes` holds the table LedgerBytes wrote
// as `tableBytes`: the same bytes, or the same but for the blank corner
// (" ") that files read back and saved by earlier versions carry. Rewriting
// a file for that alone would make a start that changes nothing write.
bool LedgerFileHolds(std::string_view fileBytes, std::string_view tableBytes);

// True when the bytes are exactly what SaveLedgerFile writes: 17 lines, each
// of 12 fields in double quotes (quotes inside doubled) joined by commas and
// ended by CR LF, and nothing else. Such a file loses nothing when the table
// it was loaded into is saved; any other file would.
bool IsLedgerAsWritten(std::string_view bytes);

// The file's bytes split into lines: CR CR LF, CR LF, lone CR and lone LF
// each end a line; a last line without an end counts; the text ends at the
// first NUL.
LedgerLines SplitLedgerLines(std::string_view bytes);

// One line split into fields by the ledger file's rules (quotes, doubled
// quotes, blanks and control bytes separating unquoted fields, a trailing
// comma adding an empty field).
std::vector<std::string> SplitLedgerFields(std::string_view line);

}  // namespace nuvrel
