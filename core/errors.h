#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace nuvrel {

// A text that is not a number of the form asked for.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A ledger cell whose text is not a number of the form asked for; it says
// which cell, so that the user can be told where to look.
class CellTextError : public ConversionError {
 public:
  CellTextError(int column, int row, std::string text)
      : ConversionError("ledger cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is no number"),
        m_column(column),
        m_row(row),
        m_text(std::move(text)) {}
  int column() const { return m_column; }
  int row() const { return m_row; }
  const std::string& text() const { return m_text; }

 private:
  int m_column;
  int m_row;
  std::string m_text;
};

// A rate text (number 1 to 19) that is not a number.
class RateTextError : public ConversionError {
 public:
  RateTextError(int number, std::string text)
      : ConversionError("rate " + std::to_string(number) + " is no number"), m_number(number), m_text(std::move(text)) {}
  int number() const { return m_number; }
  const std::string& text() const { return m_text; }

 private:
  int m_number;
  std::string m_text;
};

// An arithmetic result that left the extended-precision range.
class RangeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nuvrel
