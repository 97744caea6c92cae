#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/rate_settings.h"
#include "core/registration.h"
#include "model/year_model.h"
#include "storage/ledger_session.h"

namespace nuvrel::test {

// A year opened as the program opens it, without a window: the session over
// `folder`'s co2.csv and nuvl.ini read step by step, the model over it
// with the settings' rates and the target beside the ledger, January
// registered, and recording begun. Every
// change the model announces is kept in `changes`.
class OpenedYear {
 public:
  explicit OpenedYear(const std::filesystem::path& folder);

  YearModel& Model() { return *m_model; }
  LedgerSession& Session() { return m_session; }
  const std::vector<LedgerChange>& Changes() const { return m_changes; }
  std::vector<std::exception_ptr> SaveFailures() const { return m_saveFailures; }
  // The cell's text as the table holds it.
  const std::string& Cell(int column, int row) const { return m_session.Table().CellText(column, row); }

 private:
  LedgerSession m_session;
  RateSettings m_read;
  std::unique_ptr<YearModel> m_model;
  std::vector<LedgerChange> m_changes;
  std::vector<std::exception_ptr> m_saveFailures;
};

// Eight quantities in resource order, whole units unless given in
// hundredths by the caller.
MonthQuantities Quantities(std::initializer_list<Quantity> values);

// The files of the record as they stand: the ledger, its month records and
// its target (empty: none) and the settings file.
struct RecordBytes {
  std::string ledger;
  std::string months;
  std::string settings;
  std::string target;
  bool operator==(const RecordBytes&) const = default;
};
RecordBytes BytesIn(const std::filesystem::path& folder);
// Which files differ, and how, in a failure message.
void PrintTo(const RecordBytes& bytes, std::ostream* out);
void WriteRecord(const std::filesystem::path& folder, const RecordBytes& bytes);

}  // namespace nuvrel::test
