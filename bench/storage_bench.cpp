// Speed of the ledger file: saving and loading a full year, as the window
// does once at shut-down and once at start-up. Most of a save's time is the
// flush to disk that keeps the old file whole until the new one is complete.
// A session's save also keeps the replaced file as a dated backup and
// rotates the backups; it is timed with none there yet and with a full set.
// At start-up the session also reads the past years kept beside the ledger;
// that is timed with none and with thirty of them. The Excel workbook, whose
// writer's library the first export loads, is timed with this year alone and
// with thirty kept years beside it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/full_year.h"
#include "storage/file_limits.h"
#include "storage/ledger_backups.h"
#include "storage/ledger_file.h"
#include "storage/ledger_session.h"
#include "storage/ledger_workbook.h"
#include "storage/ledger_years.h"
#include "storage/read_file.h"

namespace nuvrel {
namespace {

namespace fs = std::filesystem;

LedgerTable LoadedYear() {
  LedgerTable table = FullYear();
  table.SetCellText(0, 0, " ");  // what the corner holds after the first load
  return table;
}

// A folder of its own for the run, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "nuvrel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
  }
  fs::path File() const { return m_path / kLedgerFileName; }
  fs::path Path() const { return m_path; }

 private:
  fs::path m_path;
};

void BM_SaveFullLedger(benchmark::State& state) {
  const BenchFolder folder;
  const LedgerTable table = LoadedYear();
  LedgerLines lines;
  for (auto _ : state) {
    SaveLedgerFile(table, lines, folder.File());
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(folder.File())));
}
BENCHMARK(BM_SaveFullLedger)->Unit(benchmark::kMicrosecond);

void BM_LoadFullLedger(benchmark::State& state) {
  const BenchFolder folder;
  LedgerLines lines;
  SaveLedgerFile(LoadedYear(), lines, folder.File());
  LedgerTable table;
  for (auto _ : state) {
    LoadLedgerFile(table, lines, folder.File());
    benchmark::DoNotOptimize(table.CellText(11, 16).data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(folder.File())));
}
BENCHMARK(BM_LoadFullLedger)->Unit(benchmark::kMicrosecond);

// A session over a full year that was read from its file, as at shut-down;
// its settings were never read, so the save writes the ledger alone.
class SavingSession {
 public:
  explicit SavingSession(const BenchFolder& folder) : m_session({folder.Path() / "nuvl.ini", folder.File()}) {
    LedgerLines lines;
    SaveLedgerFile(LoadedYear(), lines, folder.File());
    m_session.LocateFiles();
    m_session.FillTable();
    m_session.ReadLedger();
    m_session.SetClock([] { return BackupTime{2026, 12, 16, 9, 30}; });
  }

  // Each save differs from the file it replaces, so each keeps a backup.
  void SaveChanged() {
    m_session.Table().SetCellText(1, 1, (m_saves++ % 2 == 0) ? "1000" : "1001");
    m_session.Save(m_rates, {});
    if (m_session.BackupFailure()) std::rethrow_exception(m_session.BackupFailure());
  }

 private:
  LedgerSession m_session;
  RateSettings m_rates;
  long m_saves = 0;
};

// Argument: the backups there before each save. 0: the folder is emptied
// (untimed) before each save; 20: a full set of older ones, which each
// save's rotation keeps at that size.
void BM_SessionSaveKeepingBackup(benchmark::State& state) {
  const BenchFolder folder;
  SavingSession session(folder);
  const fs::path backups = BackupFolderOf(folder.File());
  fs::create_directory(backups);
  const std::string old = ReadFileBytes(folder.File(), kLedgerFileLimit).bytes;
  for (int day = 1; day <= state.range(0); ++day) {
    std::ofstream(backups / BackupFileName({2026, 11, day, 8, 0}, 1), std::ios::binary) << old;
  }
  for (auto _ : state) {
    if (state.range(0) == 0) {
      state.PauseTiming();
      for (const fs::directory_entry& entry : fs::directory_iterator(backups)) fs::remove(entry.path());
      state.ResumeTiming();
    }
    session.SaveChanged();
  }
  state.counters["backups"] =
      static_cast<double>(std::distance(fs::directory_iterator(backups), fs::directory_iterator()));
}
BENCHMARK(BM_SessionSaveKeepingBackup)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// Argument: the past years beside the ledger, each a full year of its own
// bytes, and the record after them. One session reads them again and again,
// as each start does once.
void BM_FindYears(benchmark::State& state) {
  const BenchFolder folder;
  LedgerLines lines;
  SaveLedgerFile(LoadedYear(), lines, folder.File());
  const int archives = static_cast<int>(state.range(0));
  for (int i = 0; i < archives; ++i) {
    LedgerTable year = LoadedYear();
    year.SetCellText(1, 1, std::to_string(1000 + i));
    SaveLedgerFile(year, lines, folder.Path() / ArchiveFileName(1996 + i));
  }
  if (archives > 0) WriteRecordedYear(folder.Path(), 1996 + archives);
  LedgerSession session({folder.Path() / "nuvl.ini", folder.File()});
  session.LocateFiles();
  session.FillTable();
  session.ReadLedger();
  for (auto _ : state) {
    session.FindYears();
    benchmark::DoNotOptimize(session.PastYears().data());
  }
  if (session.PastYears().size() != static_cast<std::size_t>(archives)) throw std::runtime_error("years not found");
  state.counters["years"] = static_cast<double>(session.PastYears().size());
}
BENCHMARK(BM_FindYears)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

// Argument: the kept years written after this year, each a sheet. The first
// iteration also loads the writer's library, as a run's first export does.
void BM_WriteWorkbook(benchmark::State& state) {
  const BenchFolder folder;
  const LedgerTable year = LoadedYear();
  std::vector<YearSheet> sheets{{"2026年", &year}};
  for (int i = 0; i < state.range(0); ++i) sheets.push_back({std::to_string(2025 - i) + "年", &year});
  const fs::path file = folder.Path() / "ledger.xlsx";
  for (auto _ : state) WriteLedgerWorkbook(file, sheets, NumberFormat{});
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_WriteWorkbook)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nuvrel
