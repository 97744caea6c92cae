#include "storage/ledger_workbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <system_error>

#include "storage/file_error.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(FileErrorKind kind, const fs::path& file, const std::string& why) {
  throw FileError(kind, "cannot write " + file.string() + ": " + why, file);
}

void WriteSheet(lxw_workbook* workbook, const YearSheet& sheet, NumberFormat format, lxw_format* bold,
                const fs::path& file) {
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
  if (worksheet == nullptr) Fail(FileErrorKind::Write, file, "the sheet " + sheet.name + " cannot be added");
  const LedgerTable& table = *sheet.table;
  for (int row = 0; row < kLedgerRows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) {
      const std::string& text = table.CellText(column, row);
      const auto r = static_cast<lxw_row_t>(row);
      const auto c = static_cast<lxw_col_t>(column);
      const bool heading = row == 0 || column == 0;
      if (heading) {
        if (!text.empty() && text != " ") worksheet_write_string(worksheet, r, c, text.c_str(), bold);
        continue;
      }
      try {
        worksheet_write_number(worksheet, r, c, static_cast<double>(ParseDecimal(text, format)), nullptr);
      } catch (const ConversionError&) {
        // A text that is no number (only a file from elsewhere brings one)
        // stays the text it is.
        if (!text.empty()) worksheet_write_string(worksheet, r, c, text.c_str(), nullptr);
      }
    }
  }
  if (!sheet.note.empty()) {
    worksheet_write_string(worksheet, static_cast<lxw_row_t>(kLedgerRows + 1), 0, sheet.note.c_str(), nullptr);
  }
  worksheet_set_column(worksheet, 0, 0, 8, nullptr);
  worksheet_set_column(worksheet, 1, kLedgerColumns - 1, 13, nullptr);
  worksheet_freeze_panes(worksheet, 1, 1);
}

}  // namespace

void WriteLedgerWorkbook(const fs::path& file, const std::vector<YearSheet>& sheets, NumberFormat format) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const fs::path temporary = folder / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  lxw_workbook* workbook = workbook_new(temporary.c_str());
  if (workbook == nullptr) Fail(FileErrorKind::Create, file, "the workbook cannot be made");
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  try {
    for (const YearSheet& sheet : sheets) WriteSheet(workbook, sheet, format, bold, file);
  } catch (...) {
    workbook_close(workbook);
    ::unlink(temporary.c_str());
    throw;
  }
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) {
    ::unlink(temporary.c_str());
    Fail(FileErrorKind::Write, file, lxw_strerror(closed));
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) {
    ::unlink(temporary.c_str());
    throw FileError(FileErrorKind::Write, "cannot put " + file.string() + " in place: " + error.message(), file,
                    error.value());
  }
}

}  // namespace nuvrel
