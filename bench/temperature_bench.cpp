// A temperature conversion, as a program does it, beside the same steps in
// `double` and in Intel's decimal library (128-bit BID, 34 digits): the
// source scale's offset subtracted, its degree divided out (÷ 1.8 for
// Fahrenheit and Rankine, ÷ 0.8 for Réaumur), then the target's degree
// multiplied in and its offset added, each step rounded, over a fixed mix of
// eight scale pairs and amounts. Ours goes through the public API,
// convertNumber on an existing converter. After the runs it prints the time
// per conversion and ours divided by Intel's and double's.
//
//   temperature_bench --benchmark_min_time=0.5 --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVNumber.h"
#include "borvale/BVTemperatureUnitConverter.h"

#include "support/intel_decimal.h"
#include "support/mix.h"
#include "support/ratio_main.h"

namespace {

using namespace borvale;
using bench::intelFromText;
using bench::intelToText;
using bench::once;
using bench::runMix;

struct Pair {
  std::uint64_t from, to;
  const char* amount;
};

constexpr std::size_t kPairs = 8;
constexpr std::array<Pair, kPairs> kMix = {{
    {BVTemperatureUnitFahrenheit, BVTemperatureUnitCelsius, "98.6"},
    {BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit, "37.5"},
    {BVTemperatureUnitFahrenheit, BVTemperatureUnitKelvin, "451"},
    {BVTemperatureUnitKelvin, BVTemperatureUnitCelsius, "300"},
    {BVTemperatureUnitCelsius, BVTemperatureUnitKelvin, "-40"},
    {BVTemperatureUnitRankine, BVTemperatureUnitFahrenheit, "1000.5"},
    {BVTemperatureUnitKelvin, BVTemperatureUnitRankine, "273.16"},
    {BVTemperatureUnitReaumur, BVTemperatureUnitFahrenheit, "80"},
}};

// Each scale as the steps see it: an offset (text, "" for none) and a degree
// factor against Celsius (text, "" for one).
struct Scale {
  const char* offset;
  const char* factor;
};
constexpr Scale kScales[] = {
    {"", ""},           // Celsius
    {"32", "1.8"},      // Fahrenheit
    {"273.15", ""},     // kelvin
    {"", "0.8"},        // Réaumur
    {"491.67", "1.8"},  // Rankine
};

// ---- Borvale ------------------------------------------------------------------

struct Ours {
  std::unique_ptr<BVTemperatureUnitConverter> converter = temperatureUnitConverter();
  std::array<BVNumber, kPairs> amounts;
  Ours() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = BVDecimalNumber::decimalNumberWithString(kMix[i].amount);
  }
  BVDecimalNumber convert(std::size_t i) const {
    return converter->convertNumber(amounts[i], kMix[i].from, kMix[i].to).decimalNumberValue();
  }
};

// ---- Intel --------------------------------------------------------------------

struct Intel {
  struct Steps {
    bool offset, factor;
    BID_UINT128 offsetValue, factorValue;
  };
  std::array<BID_UINT128, kPairs> amounts;
  std::array<Steps, std::size(kScales)> scales;
  Intel() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = intelFromText(kMix[i].amount);
    for (std::size_t s = 0; s < scales.size(); ++s) {
      const Scale& scale = kScales[s];
      scales[s].offset = *scale.offset != 0;
      scales[s].factor = *scale.factor != 0;
      scales[s].offsetValue = intelFromText(scales[s].offset ? scale.offset : "0");
      scales[s].factorValue = intelFromText(scales[s].factor ? scale.factor : "1");
    }
  }
  BID_UINT128 convert(std::size_t i) const {
    _IDEC_flags flags = 0;
    const Steps& from = scales[kMix[i].from];
    const Steps& to = scales[kMix[i].to];
    BID_UINT128 x = amounts[i];
    if (from.offset) x = bid128_sub(x, from.offsetValue, BID_ROUNDING_TO_NEAREST, &flags);
    if (from.factor) x = bid128_div(x, from.factorValue, BID_ROUNDING_TO_NEAREST, &flags);
    if (to.factor) x = bid128_mul(x, to.factorValue, BID_ROUNDING_TO_NEAREST, &flags);
    if (to.offset) x = bid128_add(x, to.offsetValue, BID_ROUNDING_TO_NEAREST, &flags);
    return x;
  }
};

// ---- double -------------------------------------------------------------------

struct Double {
  std::array<double, kPairs> amounts;
  std::array<double, std::size(kScales)> offsets, factors;
  Double() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = std::strtod(kMix[i].amount, nullptr);
    for (std::size_t s = 0; s < std::size(kScales); ++s) {
      offsets[s] = std::strtod(kScales[s].offset, nullptr);
      factors[s] = *kScales[s].factor != 0 ? std::strtod(kScales[s].factor, nullptr) : 1.0;
    }
  }
  double convert(std::size_t i) const {
    const std::uint64_t from = kMix[i].from, to = kMix[i].to;
    return (amounts[i] - offsets[from]) / factors[from] * factors[to] + offsets[to];
  }
};



void temperature_borvale(benchmark::State& state) { runMix(state, once<Ours>(), kPairs); }
void temperature_intel(benchmark::State& state) { runMix(state, once<Intel>(), kPairs); }
void temperature_double(benchmark::State& state) { runMix(state, once<Double>(), kPairs); }
BENCHMARK(temperature_borvale);
BENCHMARK(temperature_intel);
BENCHMARK(temperature_double);

void printRatios(const bench::TimesReporter& times) {
  const auto perConversion = [&](const char* name) { return times.nanoseconds(name) / static_cast<double>(kPairs); };
  const double o = perConversion("temperature_borvale"), i = perConversion("temperature_intel"),
               d = perConversion("temperature_double");
  std::printf("\nns per temperature conversion: borvale %.2f, intel %.2f, double %.2f\n", o, i, d);
  if (o > 0 && i > 0 && d > 0)
    std::printf("borvale/intel %.2f (target <= 0.5), borvale/double %.2f\n", o / i, o / d);
}

// The three must compute the same conversions before their speed means
// anything: ours and Intel's agree to Intel's 34 digits, double comes within
// rounding.
bool checkAgreement() {
  bool agree = true;
  for (std::size_t i = 0; i < kPairs; ++i) {
    const BVDecimalNumber o = once<Ours>().convert(i);
    std::string text = intelToText(once<Intel>().convert(i));  // "+37E+0"
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    const BVDecimalNumber fromIntel = BVDecimalNumber::decimalNumberWithString(text);
    const double d = once<Double>().convert(i);
    const BVDecimalNumber difference = o - fromIntel;
    const bool close = std::fabs(o.doubleValue() - d) <= 1e-12 * std::fabs(d);
    if (!(difference.isZero() || std::fabs((difference / o).doubleValue()) < 1e-32) || !close) {
      std::fprintf(stderr, "pair %zu disagrees: borvale %s, intel %s, double %.17g\n", i, o.stringValue().c_str(),
                   text.c_str(), d);
      agree = false;
    }
  }
  return agree;
}

}  // namespace

int main(int argc, char** argv) { return bench::runComparison(argc, argv, checkAgreement, printRatios); }
