#include "tests/storage/years_fixture.h"

#include <gtest/gtest.h>

#include "core/rate_settings.h"
#include "storage/file_error.h"
#include "storage/ledger_file.h"
#include "tests/support/ledger_texts.h"

namespace nuvrel::test {

std::string MarkedLedger(std::string_view mark) {
  return LedgerFileBytes(kLedgerRows, [mark](int column, int row) {
    if (column == 1 && row == 1) return std::string(mark);
    return std::string(column == 0 ? "r" : "0");
  });
}

LedgerTable MarkedTable(std::string_view mark) {
  LedgerTable table;
  LedgerLines lines;
  LoadLedger(table, lines, MarkedLedger(mark));
  return table;
}

std::string MarkOf(const LedgerTable& table) { return table.CellText(1, 1); }

std::unique_ptr<LedgerSession> StartSession(const SessionFiles& files) {
  auto session = std::make_unique<LedgerSession>(files);
  session->SetClock([] { return kNow; });
  session->LocateFiles();
  RateSettings rates;
  session->ReadSettings(rates);
  session->FillTable();
  try {
    session->ReadLedger();
  } catch (const FileError&) {
    // A start goes on without the ledger; FindYears still runs.
  }
  session->FindYears();
  return session;
}

YearsView ViewOf(const LedgerSession& session) {
  YearsView view{MarkOf(session.Table()), {}, session.LedgerYear()};
  for (const LedgerSession::PastYear& past : session.PastYears()) {
    EXPECT_EQ(past.table == nullptr, past.failure != nullptr) << past.where.file;
    view.past.push_back(past.where.file.filename().string() + ":" + (past.table ? MarkOf(*past.table) : "damaged"));
  }
  return view;
}

std::map<std::string, std::string> Home::Snapshot() const {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
    std::string& what = files[entry.path().lexically_relative(folder.path()).string()];
    if (entry.is_symlink()) {
      what = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else {
      what = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
    }
  }
  return files;
}

}  // namespace nuvrel::test
