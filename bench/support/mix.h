// What benchmarks of a fixed mix of conversions share: each implementation
// built once, on first use, and a loop that runs the whole mix per
// iteration and counts its conversions as items:
//
//   BENCHMARK_CAPTURE(runMix, ours, once<Ours>());   // Ours has convert(i) for i below kPairs
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace borvale::bench {

// The one `T`, built on first use.
template <class T>
const T& once() {
  static const T value;
  return value;
}

// Runs impl.convert(0) … impl.convert(count - 1) per iteration.
template <class Impl>
void runMix(benchmark::State& state, const Impl& impl, std::size_t count) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      auto result = impl.convert(i);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

}  // namespace borvale::bench
