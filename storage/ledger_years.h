#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger_table.h"

namespace nuvrel {

// Past years kept beside the ledger. The ledger file holds one year; when the
// household closes it, its bytes stay beside the ledger as "co2-2025.csv"
// and the ledger starts the next year. A small record file says which year
// the ledger holds, so that a year of all zeros closed into another of all
// zeros still tells the two apart.

// A year kept beside the ledger file: "co2-2025.csv", or "co2-2025-2.csv",
// "-3"... when the user kept two archives of one year. `copy` is 1 for the
// plain name.
struct ArchivedYear {
  int year;
  int copy;
  std::filesystem::path file;
  bool operator==(const ArchivedYear&) const = default;
};

// "2027\r\n": the year the ledger file holds.
inline constexpr std::string_view kYearRecordFileName = "co2-year.txt";

// The archive's name; copy 1 has no suffix, 2 gives "-2", and so on.
std::string ArchiveFileName(int year, int copy = 1);

// The year and copy in an archive's name, with the name as `file`; nothing
// unless it is exactly "co2-DDDD.csv" or "co2-DDDD-N.csv" with a year from
// 1900 to 9999 and N 2 or more, written without a leading zero.
std::optional<ArchivedYear> ParseArchiveFileName(std::string_view name);

// The archives in `folder` (the working directory when empty), regular
// files only, sorted by year then copy; each `file` is `folder` / name.
// None when the folder is missing or cannot be listed.
std::vector<ArchivedYear> ListArchivedYears(const std::filesystem::path& folder);

// Reads an archive into the table by the ledger file's rules and size limit.
// Throws FileError as LoadLedgerFile does (Open when it cannot be read or is
// over the limit, TooFewLines after the rows there are), and Open when there
// is no regular file of that name.
void LoadArchivedYear(const std::filesystem::path& file, LedgerTable& table);

// The year recorded beside the ledger (`folder` as for ListArchivedYears);
// nothing when there is no record or it is not a plain year ("2027", a line
// end after it allowed).
std::optional<int> ReadRecordedYear(const std::filesystem::path& folder);
// The same from the record's bytes.
std::optional<int> ParseRecordedYear(std::string_view text);

// --- The file work of closing a year (LedgerSession::CloseYear) ---------------

enum class ArchiveCollision {
  Refuse,    // the year's plain name must be free
  KeepBoth,  // the first free of co2-YYYY.csv, co2-YYYY-2.csv, ...
};
// How many copies of one year KeepBoth tries.
inline constexpr int kArchiveCopies = 1000;

// True when something, of any kind, already has the name of the year's
// `copy` (the plain name for 1).
bool ArchiveNameTaken(const std::filesystem::path& folder, int year, int copy = 1);

// The year record's bytes for `year`.
std::string RecordedYearBytes(int year);
// Replaces the year record atomically with `year`. Throws FileError (Create,
// Write) as WriteFileAtomically does.
void WriteRecordedYear(const std::filesystem::path& folder, int year);

}  // namespace nuvrel
