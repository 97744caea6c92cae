// The ledger reader on any bytes: it must neither crash nor leave a table
// that the program's own writer cannot put back in its own form.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ledger_table.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nuvrel::LedgerTable table;
  table.FillInitial();
  nuvrel::LedgerLines lines;
  try {
    nuvrel::LoadLedger(table, lines, bytes);
  } catch (const nuvrel::FileError&) {
    // fewer than 17 lines: the rows before the missing one are loaded
  }
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) __builtin_trap();
    for (const std::string& field : nuvrel::SplitLedgerFields(line)) {
      if (field.find('\0') != std::string::npos) __builtin_trap();
    }
  }
  nuvrel::IsLedgerAsWritten(bytes);
  if (!nuvrel::IsLedgerAsWritten(nuvrel::LedgerBytes(table, lines))) __builtin_trap();
  return 0;
}
