#include "tests/support/ledger_texts.h"

#include "core/ledger_table.h"

namespace nuvrel::test {

std::string QuotedLine(std::initializer_list<std::string_view> cells) {
  std::string line;
  for (std::string_view cell : cells) {
    if (!line.empty()) line += ',';
    line += '"';
    line += cell;
    line += '"';
  }
  return line;
}

std::vector<std::string> FreshLedgerLines() {
  LedgerTable table;
  table.FillInitial();
  std::vector<std::string> lines;
  for (int row = 0; row < kLedgerRows; ++row) {
    std::string line;
    for (int column = 0; column < kLedgerColumns; ++column) {
      if (column > 0) line += ',';
      line += '"' + table.CellText(column, row) + '"';
    }
    lines.push_back(line);
  }
  return lines;
}

std::string LedgerFileBytes(int rows, const std::function<std::string(int column, int row)>& cellAt) {
  std::string bytes;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kLedgerColumns; ++column) bytes += (column ? ",\"" : "\"") + cellAt(column, row) + "\"";
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace nuvrel::test
