#pragma once

// Households' folders for the tests of past years: ledgers told apart by a
// mark, sessions started as the window starts them, and what a session
// shows of the years.

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger_table.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_session.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {

inline constexpr BackupTime kNow{2026, 1, 5, 9, 30};

// A ledger in the program's own form whose first value cell reads `mark`;
// every ledger of these tests has the same size.
std::string MarkedLedger(std::string_view mark);
LedgerTable MarkedTable(std::string_view mark);
std::string MarkOf(const LedgerTable& table);

// A session through the start-up steps, as the window runs them, dating
// its backups kNow.
std::unique_ptr<LedgerSession> StartSession(const SessionFiles& files);

// What a session shows of the years: the table's mark, each past year as
// "name:mark" ("name:damaged" when it could not be read), the ledger's year.
struct YearsView {
  std::string table;
  std::vector<std::string> past;
  std::optional<int> year;
  bool operator==(const YearsView&) const = default;
  friend void PrintTo(const YearsView& v, std::ostream* os) {
    *os << "table " << v.table << ", past {";
    for (const std::string& p : v.past) *os << ' ' << p;
    *os << " }, year " << (v.year ? std::to_string(*v.year) : "none");
  }
};

YearsView ViewOf(const LedgerSession& session);

// A household's folder with its ledger and settings file.
struct Home {
  TempFolder folder;
  SessionFiles files{folder / "nuvl.ini", folder / "co2.csv"};

  void Put(std::string_view name, std::string_view bytes) const { WriteBytes(folder / name, bytes); }
  YearsView FreshView() const { return ViewOf(*StartSession(files)); }
  // Every file and folder under the household's folder with its bytes.
  std::map<std::string, std::string> Snapshot() const;
};

}  // namespace nuvrel::test
