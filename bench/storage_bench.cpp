// Speed of the ledger file: saving and loading a full year, as the window
// does once at shut-down and once at start-up. Most of a save's time is the
// flush to disk that keeps the old file whole until the new one is complete.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/full_year.h"
#include "storage/ledger_file.h"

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

}  // namespace
}  // namespace nuvrel
