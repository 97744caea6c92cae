#include "core/cell_numbers.h"

#include "core/number_entry.h"

namespace nuvrel {

long double CellDecimal(const LedgerTable& table, int column, int row, NumberFormat format) {
  const std::string& text = table.CellText(column, row);
  try {
    return ParseDecimal(text, format);
  } catch (const ConversionError&) {
    throw CellTextError(column, row, text);
  }
}

Quantity CellQuantity(const LedgerTable& table, int column, int row, NumberFormat format) {
  const std::string& text = table.CellText(column, row);
  try {
    return ParseInteger(text);
  } catch (const ConversionError&) {
    // Not an integer: a decimal written as a registration writes one.
  }
  const bool quantityColumn = column >= 1 && column <= kResourceCount;
  const int places = quantityColumn ? QuantityPlaces(static_cast<ResourceKind>(column)) : 0;
  // A field reads an emptied box as 0, but a cell of blanks holds no number:
  // the file left it empty ("" is read as one blank), as a missing cell is.
  if (NormaliseNumberText(text, format, {}).empty()) throw CellTextError(column, row, text);
  const QuantityReading reading = ReadQuantityText(text, format, {}, places);
  if (!reading.quantity) throw CellTextError(column, row, text);
  return *reading.quantity;
}

}  // namespace nuvrel
