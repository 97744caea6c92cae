#pragma once

#include <string>
#include <utility>

#include "core/errors.h"

namespace nuvrel {

// A figure whose size took a result beyond the extended range, and where
// it was read, so that the household is told what to mend: a rate of the
// settings (number 1 to 19), a month's own rate or bill as its records
// keep them, or a ledger cell.
class FigureRangeError : public RangeError {
 public:
  enum class Source { SettingsRate, MonthRate, Bill, Cell };
  struct Where {
    Source source = Source::Cell;
    int number = 0;  // the rate, 1 to 19
    int month = 0;   // the month of a month's rate or bill, 1 to 12
    int column = 0;  // the cell's column; for a bill, the resource's
    int row = 0;
    bool operator==(const Where&) const = default;
  };
  FigureRangeError(Where where, std::string text)
      : RangeError("a figure takes a result beyond the extended range"), m_where(where), m_text(std::move(text)) {}
  const Where& where() const { return m_where; }
  const std::string& text() const { return m_text; }

 private:
  Where m_where;
  std::string m_text;
};

}  // namespace nuvrel
