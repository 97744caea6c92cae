#include "storage/ledger_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "storage/atomic_file.h"
#include "storage/file_error.h"
#include "storage/file_limits.h"
#include "storage/read_file.h"
#include "storage/text_codec.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

// Blanks and control bytes: skipped around fields, and they end an unquoted
// field. NUL is not among them; it ends the whole text.
bool IsSeparatorByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x01 && byte <= 0x20;
}

// The corner cell as the first field of a file's first line.
constexpr std::string_view kEmptyCell = "\"\"";
constexpr std::string_view kBlankCell = "\" \"";

// A cell that still holds what it was read from goes back as those bytes.
std::string QuotedCell(const LedgerTable& table, int column, int row) {
  // The corner holds no label and nothing reads it. A read makes its empty
  // field a blank, as it does any empty field; written back as a blank it
  // would make every file read once differ from a fresh one. Blank or empty,
  // it is written empty, as the start-up fill leaves it.
  if (column == 0 && row == 0 && (table.CellText(0, 0).empty() || table.CellText(0, 0) == " ")) {
    return std::string(kEmptyCell);
  }
  const std::string& source = table.CellSource(column, row);
  std::string quoted = "\"";
  for (char c : source.empty() ? ToCp932(table.CellText(column, row)) : source) {
    quoted += c;
    if (c == '"') quoted += '"';  // doubled, so that reading it back gives the cell's text
  }
  quoted += '"';
  return quoted;
}

std::string RowLine(const LedgerTable& table, int row) {
  std::string line;
  for (int column = 0; column < kLedgerColumns; ++column) {
    if (column > 0) line += ',';
    line += QuotedCell(table, column, row);
  }
  return line;
}

// Row `row` takes the line's fields in column order; an empty field becomes a
// single blank so that it occupies its cell, fields past the last column are
// dropped, and cells without a field become empty.
// A file another program saved as UTF-8 gives its texts as they are; they
// keep no bytes of their own, so a save writes them in CP932 like any text
// the program set.
void LoadRow(LedgerTable& table, int row, std::string_view line, bool utf8) {
  const std::vector<std::string> fields = SplitLedgerFields(line);
  for (int column = 0; column < kLedgerColumns; ++column) {
    const auto index = static_cast<std::size_t>(column);
    if (index >= fields.size()) {
      table.SetCellText(column, row, "");
    } else if (fields[index].empty()) {
      table.SetCellText(column, row, " ");
    } else {
      if (utf8) {
        table.SetCellText(column, row, fields[index]);
      } else {
        table.SetCellText(column, row, FromCp932(fields[index]), fields[index]);
      }
    }
  }
}

void Report(LedgerReadResult* result, LedgerReadResult value) {
  if (result != nullptr) *result = value;
}

std::string CopyName(const fs::path& file, int number) {
  return file.string() + (number == 0 ? "" : "." + std::to_string(number)) + ".bak";
}

// The first copy name that is free or already holds these very bytes (the
// save that made it was stopped before its end), and whether it is free.
std::pair<fs::path, bool> CopyNameFor(const fs::path& file, std::string_view bytes) {
  int number = 0;
  for (std::error_code error; fs::exists(CopyName(file, number), error); ++number) {
    if (ReadFileBytes(CopyName(file, number), kLedgerFileLimit).bytes == bytes) return {CopyName(file, number), false};
  }
  return {CopyName(file, number), true};
}


}  // namespace

LedgerForm FormOfLedger(std::string_view bytes) {
  // A UTF-8 file in the ledger's form is not what the save writes either:
  // the save writes CP932.
  if (IsUtf8Text(bytes)) return LedgerForm::Utf8;
  return IsLedgerAsWritten(bytes) ? LedgerForm::Own : LedgerForm::Other;
}

std::filesystem::path PlannedCopyName(const std::filesystem::path& file, std::string_view bytes) {
  return CopyNameFor(file, bytes).first;
}

bool IsLedgerAsWritten(std::string_view bytes) {
  std::size_t at = 0;
  const auto next = [&] { return at < bytes.size() ? bytes[at] : '\0'; };
  for (int row = 0; row < kLedgerRows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) {
      if (column > 0) {
        if (next() != ',') return false;
        ++at;
      }
      if (next() != '"') return false;
      for (++at;; ++at) {
        const char c = next();
        if (c == '\0' || c == '\r' || c == '\n') return false;  // a NUL or the end, or a line end, before the closing quote
        if (c != '"') continue;
        if (at + 1 < bytes.size() && bytes[at + 1] == '"') {
          ++at;  // a doubled quote is text
          continue;
        }
        ++at;
        break;
      }
    }
    if (bytes.substr(at, 2) != kLineEnd) return false;
    at += 2;
  }
  return at == bytes.size();
}

bool LedgerFileHolds(std::string_view fileBytes, std::string_view tableBytes) {
  if (fileBytes == tableBytes) return true;
  return fileBytes.starts_with(kBlankCell) && tableBytes.starts_with(kEmptyCell) &&
         fileBytes.substr(kBlankCell.size()) == tableBytes.substr(kEmptyCell.size());
}

std::string LedgerBytes(const LedgerTable& table, LedgerLines& lines) {
  lines.clear();
  std::string bytes;
  for (int row = 0; row < kLedgerRows; ++row) {
    lines.push_back(RowLine(table, row));
    bytes += lines.back();
    bytes += kLineEnd;
  }
  return bytes;
}

void LoadLedger(LedgerTable& table, LedgerLines& lines, std::string_view bytes) {
  const bool utf8 = IsUtf8Text(bytes);
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  lines = SplitLedgerLines(bytes);
  for (int row = 0; row < kLedgerRows; ++row) {
    if (static_cast<std::size_t>(row) >= lines.size()) {
      throw FileError(FileErrorKind::TooFewLines,
                      "the ledger has " + std::to_string(lines.size()) + " lines, the table " + std::to_string(kLedgerRows));
    }
    LoadRow(table, row, lines[static_cast<std::size_t>(row)], utf8);
  }
}

void KeepOriginalIfShortened(const fs::path& file) {
  const FileBytes original = ReadFileBytes(file, kLedgerFileLimit);
  if (original.error == ENOENT || original.error == ENOTDIR || original.error == EISDIR) return;  // nothing to lose
  if (original.error != 0) {
    throw FileError(FileErrorKind::Open,
                    "cannot read " + file.string() + " before replacing it: " + std::strerror(original.error), file,
                    original.error);
  }
  if (FormOfLedger(original.bytes) == LedgerForm::Own) return;
  const auto [name, free] = CopyNameFor(file, original.bytes);
  if (!free) return;  // a copy with these very bytes is there already: no second one
  int first = 0;
  while (CopyName(file, first) != name.string()) ++first;
  struct stat status {};
  const mode_t mode = ::stat(file.c_str(), &status) == 0 ? (status.st_mode & 0777) : 0644;
  const fs::path copy = WriteNewFileAtomically([&](int number) { return fs::path(CopyName(file, first + number)); },
                                               original.bytes, mode);
  std::fprintf(stderr, "nuvrel: %s held more than the ledger keeps; its original is kept as %s\n",
               file.c_str(), copy.c_str());
}

void SaveLedgerFile(const LedgerTable& table, LedgerLines& lines, const fs::path& file) {
  const std::string bytes = LedgerBytes(table, lines);
  if (bytes.size() > kLedgerFileLimit) {
    // The next start would refuse to read it.
    throw FileError(FileErrorKind::Write,
                    "the ledger for " + file.string() + " would exceed " + std::to_string(kLedgerFileLimit) + " bytes",
                    file, EFBIG);
  }
  KeepOriginalIfShortened(file);
  WriteFileAtomically(file, bytes);
}

void LoadLedgerFile(LedgerTable& table, LedgerLines& lines, const fs::path& file, LedgerReadResult* result,
                    LedgerForm* form) {
  Report(result, LedgerReadResult::NotAttempted);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    Report(result, LedgerReadResult::NoFile);
    return;
  }
  if (error) {
    Report(result, LedgerReadResult::Unreadable);
    throw FileError(FileErrorKind::Open, "cannot look at " + file.string() + ": " + error.message(), file,
                    error.value());
  }
  if (status.type() != fs::file_type::regular) {
    Report(result, LedgerReadResult::NoFile);  // a folder of that name is no ledger
    return;
  }
  const FileBytes read = ReadFileBytes(file, kLedgerFileLimit);
  if (read.error != 0) {
    Report(result, LedgerReadResult::Unreadable);
    throw FileError(FileErrorKind::Open, "cannot read " + file.string() + ": " + std::strerror(read.error), file,
                    read.error);
  }
  Report(result, LedgerReadResult::Read);
  if (form != nullptr) *form = FormOfLedger(read.bytes);
  try {
    LoadLedger(table, lines, read.bytes);
  } catch (const FileError& error) {
    throw FileError(error.kind(), error.what(), file, error.error());
  }
}

LedgerLines SplitLedgerLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  LedgerLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    lines.emplace_back(bytes.substr(start, end - start));
    // Some editors end each line with CR CR LF; that is one line end too,
    // not a line end followed by an empty line.
    if (bytes.substr(end, 3) == "\r\r\n") {
      start = end + 3;
    } else {
      start = end + (bytes.substr(end, 2) == kLineEnd ? 2 : 1);
    }
  }
  return lines;
}

std::vector<std::string> SplitLedgerFields(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  std::vector<std::string> fields;
  std::size_t position = 0;
  const auto skipSeparators = [&] {
    while (position < line.size() && IsSeparatorByte(line[position])) ++position;
  };
  skipSeparators();
  while (position < line.size()) {
    std::string field;
    if (line[position] == '"') {
      // Quoted: up to the next quote that is not doubled, or to the line's end.
      for (++position; position < line.size(); ++position) {
        if (line[position] != '"') {
          field += line[position];
        } else if (position + 1 < line.size() && line[position + 1] == '"') {
          field += '"';
          ++position;
        } else {
          ++position;
          break;
        }
      }
    } else {
      const std::size_t start = position;
      while (position < line.size() && line[position] != ',' && !IsSeparatorByte(line[position])) ++position;
      field.assign(line.substr(start, position - start));
    }
    fields.push_back(std::move(field));
    skipSeparators();
    if (position < line.size() && line[position] == ',') {
      if (position + 1 == line.size()) fields.emplace_back();  // a comma at the end opens one more field
      ++position;
      skipSeparators();
    }
  }
  return fields;
}

}  // namespace nuvrel
