#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/figure_range_error.h"
#include "model/rate_captions.h"

namespace nuvrel {

// The line the failure message shows under "設定に問題があります": what
// failed and where (the file with its line and field, the rate field and
// its text, the file the system refused and why). Empty when the failure
// says nothing a user could act on.
QString FailureDetail(std::exception_ptr failure);

// A failure over a figure of a year kept beside the ledger: the detail
// names that year's file holding it, not this year's.
template <typename Error>
class KeptYearError : public Error {
 public:
  KeptYearError(const Error& error, std::string file) : Error(error), m_file(std::move(file)) {}
  const std::string& file() const { return m_file; }

 private:
  std::string m_file;
};
// A cell that is no number: the kept year's ledger file.
using KeptYearCellError = KeptYearError<CellTextError>;
// A figure whose size took a result beyond the range: the kept year's
// ledger file, or its records file for a rate or a bill.
using KeptYearRangeError = KeptYearError<FigureRangeError>;

// A file the user chose in a save dialog that could not be written: the
// detail names it and gives the reason, in the user's words or the
// system's.
class SaveError : public std::runtime_error {
 public:
  SaveError(QString path, QString reason)
      : std::runtime_error("a chosen file could not be saved"), m_path(std::move(path)), m_reason(std::move(reason)) {}
  const QString& path() const { return m_path; }
  const QString& reason() const { return m_reason; }

 private:
  QString m_path;
  QString m_reason;
};


}  // namespace nuvrel
