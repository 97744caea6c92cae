#include "core/entered_months.h"

#include <algorithm>

#include "core/number_text.h"

namespace nuvrel {

bool MonthEntered(const LedgerTable& table, int month) {
  for (ResourceKind kind : kResourceKinds) {
    const std::string& text = table.CellText(ColumnOf(kind), MonthRow(month));
    if (!text.empty() && !IsZeroText(text)) return true;
  }
  return false;
}

std::optional<int> MonthToFill(const LedgerTable& table) {
  for (int month = kLastMonthRow; IsMonth(month); --month) {
    if (MonthEntered(table, month)) {
      return IsMonth(month + 1) ? std::optional<int>(month + 1) : std::nullopt;
    }
  }
  return 1;
}

std::vector<int> MonthsRepriced(const LedgerTable& table, const MonthRecords& records, int first) {
  std::vector<int> months;
  for (int month = std::max(first, 1); IsMonth(month); ++month) {
    if (MonthEntered(table, month) && !records.Month(month).keepsStoredFigures) months.push_back(month);
  }
  return months;
}

}  // namespace nuvrel
