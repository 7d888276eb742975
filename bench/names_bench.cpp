// Conversion by name, as programs and the command line do it: the category
// named or inferred from the two unit names, names that are listed, prefixed,
// written in words or in the plural, and names that no unit has (which pay
// for the suggestions of their message). Beside them, in the same run, the
// typed conversion of the same pair (convertNumber on an existing converter)
// and Intel's decimal multiply and divide, the floor a conversion by name is
// measured against. After the runs it prints the time per call of each mix
// and its ratio to the typed conversion.
//
//   taskset -c 3 names_bench --benchmark_min_time=0.5 --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitNames.h"

#include "support/intel_decimal.h"
#include "support/ratio_main.h"

namespace {

using namespace borvale;

struct Named {
  std::string_view category, amount, from, to;
};

// Names as people write them; none of them is a currency, so that no call
// waits for exchange rates.
constexpr std::array<Named, 8> kKnown = {{
    {"length", "1", "mile", "km"},
    {"pressure", "14.7", "psi", "kPa"},
    {"byte", "3", "GiB", "MB"},
    {"temperature", "98.6", "\u00B0F", "\u00B0C"},
    {"velocity", "60", "feet per second", "km/h"},
    {"length", "42.195", "kilometres", "miles"},
    {"mass", "2.5", "pounds", "kg"},
    {"energy", "1", "kcal", "kilojoules"},
}};

// Typing errors and words no table has.
constexpr std::array<Named, 8> kUnknown = {{
    {"length", "1", "mlie", "km"},
    {"pressure", "1", "kilopascall", "Pa"},
    {"byte", "1", "gigabites", "MB"},
    {"temperature", "1", "farenheit", "K"},
    {"velocity", "1", "xyzzyq", "m/s"},
    {"length", "1", "nautical mils", "km"},
    {"mass", "1", "pund", "kg"},
    {"energy", "1", "thermochemical calorie of the sea", "J"},
}};

template <std::size_t N>
void withCategory(benchmark::State& state, const std::array<Named, N>& mix) {
  for (auto _ : state) {
    for (const Named& n : mix) {
      BVNamedConversion result = convertNamed(n.category, n.amount, n.from, n.to);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

template <std::size_t N>
void inferred(benchmark::State& state, const std::array<Named, N>& mix) {
  for (auto _ : state) {
    for (const Named& n : mix) {
      BVNamedConversion result = convertNamed(n.amount, n.from, n.to);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

void names_known_with_category(benchmark::State& state) { withCategory(state, kKnown); }
void names_known_inferred(benchmark::State& state) { inferred(state, kKnown); }
void names_unknown_with_category(benchmark::State& state) { withCategory(state, kUnknown); }
void names_unknown_inferred(benchmark::State& state) { inferred(state, kUnknown); }
BENCHMARK(names_known_with_category);
BENCHMARK(names_known_inferred);
BENCHMARK(names_unknown_with_category);
BENCHMARK(names_unknown_inferred);

// One name alone, without a conversion: a listed symbol across every category.
void names_resolve_symbol(benchmark::State& state) {
  for (auto _ : state) {
    BVUnitResolution result = resolveUnit("km");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(names_resolve_symbol);

// ---- The floor -------------------------------------------------------------------

// The typed conversion of the mix's first pair, and Intel's multiply and
// divide by the same two multipliers.
void names_reference_convertNumber(benchmark::State& state) {
  const auto length = lengthUnitConverter();
  const BVNumber amount = BVDecimalNumber::one();
  for (auto _ : state) {
    BVNumber result = length->convertNumber(amount, BVLengthUnitMile, BVLengthUnitKilometre);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(names_reference_convertNumber);

void names_reference_intel(benchmark::State& state) {
  const BID_UINT128 amount = bench::intelFromText("1");
  const BID_UINT128 mile = bench::intelFromText("1609.344");
  const BID_UINT128 kilometre = bench::intelFromText("1000");
  for (auto _ : state) {
    _IDEC_flags flags = 0;
    BID_UINT128 result =
        bid128_div(bid128_mul(amount, mile, BID_ROUNDING_TO_NEAREST, &flags), kilometre, BID_ROUNDING_TO_NEAREST, &flags);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(names_reference_intel);

void printRatios(const bench::TimesReporter& times) {
  const double typed = times.nanoseconds("names_reference_convertNumber");
  const double intel = times.nanoseconds("names_reference_intel");
  std::printf("\nper call: typed convertNumber %.1f ns, intel multiply and divide %.1f ns\n", typed, intel);
  const struct {
    const char* name;
    const char* target;
  } mixes[] = {
      {"names_known_with_category", ""},
      {"names_known_inferred", " (target <= 2 us)"},
      {"names_unknown_with_category", " (target <= 20 us)"},
      {"names_unknown_inferred", " (target <= 20 us)"},
  };
  for (const auto& mix : mixes) {
    const double ns = times.nanoseconds(mix.name) / static_cast<double>(kKnown.size());
    if (ns <= 0) continue;
    std::printf("%s: %.3f us a call%s, %.0f times typed, %.0f times intel\n", mix.name, ns / 1000, mix.target,
                typed > 0 ? ns / typed : 0.0, intel > 0 ? ns / intel : 0.0);
  }
  if (const double ns = times.nanoseconds("names_resolve_symbol"); ns > 0)
    std::printf("names_resolve_symbol: %.3f us a call\n", ns / 1000);
}

// The mixes mean something only when the known names convert and the unknown
// ones are refused as unknown names, in either form.
bool checkAgreement() {
  bool agree = true;
  for (const Named& n : kKnown) {
    const BVNamedConversion named = convertNamed(n.category, n.amount, n.from, n.to);
    const BVNamedConversion guessed = convertNamed(n.amount, n.from, n.to);
    if (!named || !guessed || named.value != guessed.value) {
      std::fprintf(stderr, "%.*s: %s / %s\n", static_cast<int>(n.from.size()), n.from.data(), named.reason.c_str(),
                   guessed.reason.c_str());
      agree = false;
    }
  }
  for (const Named& n : kUnknown) {
    const BVNamedConversion named = convertNamed(n.category, n.amount, n.from, n.to);
    const BVNamedConversion guessed = convertNamed(n.amount, n.from, n.to);
    if (named.status != BVConversionStatus::badUnit || guessed.status != BVConversionStatus::badUnit) {
      std::fprintf(stderr, "%.*s converted\n", static_cast<int>(n.from.size()), n.from.data());
      agree = false;
    }
  }
  return agree;
}

}  // namespace

int main(int argc, char** argv) { return bench::runComparison(argc, argv, checkAgreement, printRatios); }
