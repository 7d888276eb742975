// Currency conversion with rates stored and no download running, against a
// length conversion (the same decimal multiply and divide, with multipliers
// from a table): the difference is what the currency path adds (the wait's
// check, two lock-free rate reads and two double-to-decimal conversions).
// With threads: conversions must not queue behind one another. And the cost
// of taking a report as its number of rows grows (parsing and merging into
// the held rates, names outside the table capped): n log n, not n².
//
//   currency_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVLog.h"

namespace {

using namespace borvale;

// A small report in the shape of today's edition.
constexpr const char* kReport =
    "SDRs per Currency unit (2)\r\n"
    "\r\n"
    "Currency\tDecember 08, 2026\tDecember 07, 2026\r\n"
    "Euro\t0.8567860000\t0.8562070000\r\n"
    "Japanese yen\t0.0047210000\t0.0047410300\r\n"
    "U.S. dollar\t0.7346820000\t0.7352170000\r\n"
    "\r\n"
    "Currency units per SDR(3)\r\n";

// Loaded once, before any benchmark, and without a download: the first use
// of the class hands it the report.
[[maybe_unused]] const bool kLoaded = [] {
  if (BVCurrencyUnitConverter::loadReportText(kReport)) {
    std::fputs("currency_bench: the built-in report did not load\n", stderr);
    std::abort();
  }
  return true;
}();

void BM_CurrencyConversion(benchmark::State& state) {
  const auto converter = currencyUnitConverter();
  const BVNumber amount(BVDecimalNumber(10));
  for (auto _ : state) {
    benchmark::DoNotOptimize(converter->convertNumber(amount, BVCurrencyUnitEuro, BVCurrencyUnitUSDollar));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_LengthConversion(benchmark::State& state) {
  const auto converter = lengthUnitConverter();
  const BVNumber amount(BVDecimalNumber(10));
  for (auto _ : state) {
    benchmark::DoNotOptimize(converter->convertNumber(amount, BVLengthUnitMile, BVLengthUnitKilometre));
  }
  state.SetItemsProcessed(state.iterations());
}

// A report of the given number of rows, all names outside the table.
void BM_LoadReportOfManyNames(benchmark::State& state) {
  std::string report = "Currency\tDecember 08, 2026\r\nEuro\t0.8567860000\r\n";
  for (std::int64_t i = 0; i < state.range(0); ++i) report += "Florin No. " + std::to_string(i) + "\t0.5\r\n";
  report += "\r\nCurrency units per SDR(3)\r\n";
  BVSetLogSink([](std::string_view) {});  // one line a load: names beyond the cap are not kept
  for (auto _ : state) {
    if (BVCurrencyUnitConverter::loadReportText(report)) state.SkipWithError("the report did not load");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  BVSetLogSink(nullptr);
}

BENCHMARK(BM_LoadReportOfManyNames)->Arg(30'000)->Arg(90'000)->Arg(270'000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurrencyConversion)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->Threads(16)->UseRealTime();
BENCHMARK(BM_LengthConversion)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->Threads(16)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
