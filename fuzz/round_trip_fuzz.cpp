// Read a ledger, write it, read it again: the same table. The one change a
// write makes on purpose is that an empty cell comes back as one blank;
// after that first round, a round changes nothing, bytes included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ledger_table.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"
#include "storage/text_codec.h"

namespace {

nuvrel::LedgerTable Load(std::string_view bytes) {
  nuvrel::LedgerTable table;
  table.FillInitial();
  nuvrel::LedgerLines lines;
  try {
    nuvrel::LoadLedger(table, lines, bytes);
  } catch (const nuvrel::FileError&) {
    // a short file: what was there is loaded
  }
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const nuvrel::LedgerTable first = Load(input);
  nuvrel::LedgerLines lines;
  const std::string written = nuvrel::LedgerBytes(first, lines);
  const nuvrel::LedgerTable second = Load(written);
  // A file read as UTF-8 is written in CP932, which holds fewer characters,
  // and CP932 bytes that happen to be strict UTF-8 are read as UTF-8: their
  // texts are then what the two encodings make of each other, so only the
  // reading and writing themselves are tried.
  if (nuvrel::IsUtf8Text(input) || nuvrel::IsUtf8Text(written)) return 0;
  for (int row = 0; row < nuvrel::kLedgerRows; ++row) {
    for (int column = 0; column < nuvrel::kLedgerColumns; ++column) {
      const std::string& before = first.CellText(column, row);
      const std::string& after = second.CellText(column, row);
      if (after != (before.empty() ? " " : before)) __builtin_trap();
      if (!first.CellSource(column, row).empty() && second.CellSource(column, row) != first.CellSource(column, row)) {
        __builtin_trap();  // bytes the first read kept were lost on the way
      }
    }
  }
  if (nuvrel::LedgerBytes(Load(written), lines) != nuvrel::LedgerBytes(second, lines)) __builtin_trap();
  if (nuvrel::LedgerBytes(second, lines) != nuvrel::LedgerBytes(Load(nuvrel::LedgerBytes(second, lines)), lines)) {
    __builtin_trap();
  }
  return 0;
}
