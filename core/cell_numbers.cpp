#include "core/cell_numbers.h"

namespace nuvrel {

long double CellDecimal(const LedgerTable& table, int column, int row, NumberFormat format) {
  const std::string& text = table.CellText(column, row);
  try {
    return ParseDecimal(text, format);
  } catch (const ConversionError&) {
    throw CellTextError(column, row, text);
  }
}

std::int32_t CellInteger(const LedgerTable& table, int column, int row) {
  const std::string& text = table.CellText(column, row);
  try {
    return ParseInteger(text);
  } catch (const ConversionError&) {
    throw CellTextError(column, row, text);
  }
}

}  // namespace nuvrel
