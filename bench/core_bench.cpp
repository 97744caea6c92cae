// Speed of the ledger core: one registration on a full year, and the two
// decimal conversions alone.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/full_year.h"
#include "core/number_text.h"
#include "core/registration.h"

namespace nuvrel {
namespace {

// Kept out of line so that an instruction counter can be limited to it
// (valgrind --tool=callgrind --toggle-collect='*RegisterMarch*').
[[gnu::noinline]] void RegisterMarch(LedgerTable& table, const RateSettings& rates) {
  static constexpr MonthQuantities kMarch = {412, 23, 31, 7, 55, 12, 19, 5};
  RegisterMonth(table, rates, MonthRow(3), kMarch, NumberFormat{});
  RecalculateTotals(table, rates, NumberFormat{});
}

void BM_Registration(benchmark::State& state) {
  const RateSettings rates;
  LedgerTable table = FullYear(rates);
  for (auto _ : state) {
    RegisterMarch(table, rates);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Registration);

std::vector<long double> LedgerValues() {
  std::mt19937_64 rng(5);
  std::vector<long double> values;
  for (int i = 0; i < 1024; ++i) {
    values.push_back(static_cast<long double>(rng() % 100'000'000) / 1000.0L * 3.7L);
  }
  return values;
}

void BM_FormatDecimal(benchmark::State& state) {
  const auto values = LedgerValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatDecimal(values[i++ & 1023], NumberFormat{}));
  }
}
BENCHMARK(BM_FormatDecimal);

void BM_ParseDecimal(benchmark::State& state) {
  std::vector<std::string> texts;
  for (long double v : LedgerValues()) texts.push_back(FormatDecimal(v, NumberFormat{}));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseDecimal(texts[i++ & 1023], NumberFormat{}));
  }
}
BENCHMARK(BM_ParseDecimal);

}  // namespace
}  // namespace nuvrel
