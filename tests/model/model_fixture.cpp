/*
 * Opens a year over a folder for the model tests, and copies the files of its record to and from
 * memory as raw bytes. A test can take the bytes before and after a change and compare them, or
 * write them into another folder to start from the same state. An absent file and an empty string
 * stand for each other in both directions.
 */
#include "tests/model/model_fixture.h"

#include <algorithm>

#include "core/cell_numbers.h"
#include "storage/month_records_file.h"
#include "storage/year_target_file.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {

OpenedYear::OpenedYear(const std::filesystem::path& folder)
    : m_session(SessionFiles{folder / "nuvl.ini", folder / "co2.csv"}) {
  m_session.LocateFiles();
  m_session.ReadSettings(m_read);
  m_session.FillTable();
  m_session.ReadLedger();
  m_session.FindYears();
  m_model = std::make_unique<YearModel>(m_session);
  m_model->TakeRates(m_read);
  m_model->ReadHouseholdFiles();
  // The start registers January as its fields show it: as stored.
  MonthQuantities january{};
  // Columns count from 1 and the array from 0, so column 1 fills index 0; row 1 is January.
  for (int column = 1; column <= kResourceCount; ++column) {
    january[static_cast<std::size_t>(column - 1)] = CellQuantity(m_session.Table(), column, 1, m_model->Format());
  }
  // Registered before recording begins and before the signals are connected, so this step never
  // shows up in m_changes.
  m_model->Register(1, january);
  m_model->StartRecording();
  QObject::connect(m_model.get(), &YearModel::changed, [this](LedgerChange change) { m_changes.push_back(change); });
  // A failed save is only collected here, so a test has to look at SaveFailures() itself. Both
  // slots hold `this`, so the object must stay where it was built.
  QObject::connect(m_model.get(), &YearModel::saveFailed,
                   [this](std::exception_ptr failure) { m_saveFailures.push_back(failure); });
}

MonthQuantities Quantities(std::initializer_list<Quantity> values) {
  // Zeroed first, so a list shorter than the array leaves the rest at 0; a longer one would be
  // copied past the end.
  MonthQuantities quantities{};
  std::copy(values.begin(), values.end(), quantities.begin());
  return quantities;
}

namespace {

std::string BytesOrNothing(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error) ? ReadBytes(file) : std::string();
}

// Removing a file that is not there is no error, so an empty string works on a fresh folder too.
void WriteOrRemove(const std::filesystem::path& file, const std::string& bytes) {
  if (bytes.empty()) {
    std::filesystem::remove(file);
  } else {
    WriteBytes(file, bytes);
  }
}

}  // namespace

RecordBytes BytesIn(const std::filesystem::path& folder) {
  // Filled by position in the order of the fields: ledger, months, settings, target. All four are
  // strings, so a swap would still compile.
  return {BytesOrNothing(folder / "co2.csv"), BytesOrNothing(MonthRecordsPath(folder / "co2.csv")),
          BytesOrNothing(folder / "nuvl.ini"), BytesOrNothing(YearTargetPath(folder / "co2.csv"))};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordBytes.
void PrintTo(const RecordBytes& bytes, std::ostream* out) {
  *out << "\n--- co2.csv ---\n" << bytes.ledger << "\n--- months ---\n" << bytes.months << "\n--- nuvl.ini ---\n"
       << bytes.settings << "\n--- target ---\n" << bytes.target;
}

void WriteRecord(const std::filesystem::path& folder, const RecordBytes& bytes) {
  WriteOrRemove(folder / "co2.csv", bytes.ledger);
  WriteOrRemove(MonthRecordsPath(folder / "co2.csv"), bytes.months);
  WriteOrRemove(folder / "nuvl.ini", bytes.settings);
  WriteOrRemove(YearTargetPath(folder / "co2.csv"), bytes.target);
}

}  // namespace nuvrel::test
