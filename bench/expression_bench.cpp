// Unit expressions: reading one, and converting through a prepared pair,
// beside today's convertNumber for the same pairs and the same work in
// Intel's decimal library (one 128-bit BID multiplication by the pair's
// factor) and in `double`. The pairs have decimal factors; each is prepared
// twice, from lone names (the category's converter does the work) and from
// the same units written as expressions ("mi*h^-1" to "km*h^-1"), which go
// through the exact-multiplier kernel. After the runs it prints the time per
// conversion and per parse, and the ratios to convertNumber.
//
//   expression_bench --benchmark_min_time=0.5 --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVQuestion.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitExpression.h"
#include "support/intel_decimal.h"
#include "support/ratio_main.h"

namespace {

using namespace borvale;

struct Pair {
  const char* category;
  const char* from;      // a row's identifier
  const char* to;
  const char* fromText;  // the same unit as an expression
  const char* toText;
  const char* factor;    // one `from` in `to`, exactly
  const char* amount;
};

constexpr std::size_t kPairs = 8;
constexpr std::array<Pair, kPairs> kMix = {{
    {"velocity", "mile-per-hour", "kilometre-per-hour", "mi*h^-1", "km*h^-1", "1.609344", "60"},
    {"length", "mile", "kilometre", "(mi)", "(km)", "1.609344", "26.2"},
    {"acceleration", "foot-per-second-squared", "metre-per-second-squared", "ft*s^-2", "m*s^-2", "0.3048", "32.174"},
    {"area", "acre", "square-foot", "(acre)", "ft^2", "43560", "2.5"},
    {"pressure", "bar", "pascal", "(bar)", "N/m^2", "100000", "1.01325"},
    {"volume", "gallon-us", "litre", "(gallon-us)", "dm^3", "3.785411784", "12.5"},
    {"energy", "kilowatt-hour", "joule", "kW*h", "N*m", "3600000", "0.75"},
    {"mass", "pound-avoirdupois", "kilogram", "(lb)", "(kg)", "0.45359237", "180"},
}};

BVDecimalNumber decimal(const char* text) { return BVDecimalNumber::decimalNumberWithString(text); }

struct Category {
  std::array<std::unique_ptr<BVUnitConverter>, kPairs> converters;
  std::array<std::uint64_t, kPairs> from{}, to{};
  std::array<BVNumber, kPairs> amounts;
  Category() {
    for (std::size_t i = 0; i < kPairs; ++i) {
      const BVCategory& c = *BVFindCategory(kMix[i].category);
      converters[i] = c.makeConverter();
      from[i] = c.catalog().indexOf(kMix[i].from);
      to[i] = c.catalog().indexOf(kMix[i].to);
      amounts[i] = decimal(kMix[i].amount);
    }
  }
  BVDecimalNumber convert(std::size_t i) const {
    return converters[i]->convertNumber(amounts[i], from[i], to[i]).decimalNumberValue();
  }
};

struct Prepared {
  std::vector<BVUnitConversion> conversions;
  std::array<BVDecimalNumber, kPairs> amounts;
  explicit Prepared(bool expressions) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      const Pair& p = kMix[i];
      const BVUnitParse from = parseUnit(expressions ? p.fromText : p.from);
      const BVUnitParse to = parseUnit(expressions ? p.toText : p.to);
      const BVUnitConversionResult made = BVUnitConversion::between(from.unit, to.unit);
      if (!from || !to || !made) {
        std::fprintf(stderr, "%s -> %s: %s%s%s\n", p.fromText, p.toText, from.reason.c_str(), to.reason.c_str(),
                     made.reason.c_str());
        std::exit(1);
      }
      conversions.push_back(made.conversion);
      amounts[i] = decimal(p.amount);
    }
  }
  BVDecimalNumber convert(std::size_t i) const {
    BVDecimalNumber result;
    conversions[i].convert(amounts[i], result);
    return result;
  }
};

struct Intel {
  std::array<BID_UINT128, kPairs> amounts, factors;
  Intel() {
    for (std::size_t i = 0; i < kPairs; ++i) {
      amounts[i] = bench::intelFromText(kMix[i].amount);
      factors[i] = bench::intelFromText(kMix[i].factor);
    }
  }
  BID_UINT128 convert(std::size_t i) const {
    _IDEC_flags flags = 0;
    return bid128_mul(amounts[i], factors[i], BID_ROUNDING_TO_NEAREST, &flags);
  }
};

struct Double {
  std::array<double, kPairs> amounts, factors;
  Double() {
    for (std::size_t i = 0; i < kPairs; ++i) {
      amounts[i] = std::strtod(kMix[i].amount, nullptr);
      factors[i] = std::strtod(kMix[i].factor, nullptr);
    }
  }
  double convert(std::size_t i) const { return amounts[i] * factors[i]; }
};

const Category& category() {
  static const Category c;
  return c;
}
const Prepared& lone() {
  static const Prepared p(false);
  return p;
}
const Prepared& compound() {
  static const Prepared p(true);
  return p;
}
const Intel& intel() {
  static const Intel i;
  return i;
}
const Double& dbl() {
  static const Double d;
  return d;
}

template <class Impl>
void runMix(benchmark::State& state, const Impl& impl) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      auto result = impl.convert(i);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

void convert_convertNumber(benchmark::State& state) { runMix(state, category()); }
void convert_prepared_names(benchmark::State& state) { runMix(state, lone()); }
void convert_prepared_expressions(benchmark::State& state) { runMix(state, compound()); }
void convert_intel(benchmark::State& state) { runMix(state, intel()); }
void convert_double(benchmark::State& state) { runMix(state, dbl()); }
BENCHMARK(convert_convertNumber);
BENCHMARK(convert_prepared_names);
BENCHMARK(convert_prepared_expressions);
BENCHMARK(convert_intel);
BENCHMARK(convert_double);

void parse(benchmark::State& state, const char* text) {
  for (auto _ : state) {
    BVUnitParse parsed = parseUnit(text);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK_CAPTURE(parse, kWh_per_100_km, "kWh/100 km");
BENCHMARK_CAPTURE(parse, m_per_s2, "m/s^2");
BENCHMARK_CAPTURE(parse, W_per_m_K, "W/(m*K)");
BENCHMARK_CAPTURE(parse, cldr, "kilogram-square-meter-per-square-second");

void question(benchmark::State& state, const char* text) {
  for (auto _ : state) {
    BVAnswer a = answer(text);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK_CAPTURE(question, miles_in_km, "5 miles in km");
BENCHMARK_CAPTURE(question, feet_inches_cm, "5 ft 10 in cm");

// Every way agrees with the exact factor before any is timed.
bool checkAgreement() {
  bool ok = true;
  for (std::size_t i = 0; i < kPairs; ++i) {
    const BVDecimalNumber exact = decimal(kMix[i].amount) * decimal(kMix[i].factor);
    const BVDecimalNumber results[] = {category().convert(i), lone().convert(i), compound().convert(i)};
    for (const BVDecimalNumber& r : results) {
      if (r != exact) {
        std::fprintf(stderr, "%s: %s, not %s\n", kMix[i].fromText, r.stringValue().c_str(), exact.stringValue().c_str());
        ok = false;
      }
    }
    if (!compound().conversions[i].isFast()) {
      std::fprintf(stderr, "%s -> %s does not take the fast path\n", kMix[i].fromText, kMix[i].toText);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  return borvale::bench::runComparison(argc, argv, checkAgreement, [](const auto& times) {
    const double base = times.nanoseconds("convert_convertNumber") / kPairs;
    const auto per = [&](const char* name) { return times.nanoseconds(name) / kPairs; };
    std::printf("\nper conversion: convertNumber %.1f ns, prepared names %.1f ns (%.2fx), prepared expressions %.1f ns "
                "(%.2fx), Intel bid128 multiply %.1f ns, double %.2f ns\n",
                base, per("convert_prepared_names"), per("convert_prepared_names") / base,
                per("convert_prepared_expressions"), per("convert_prepared_expressions") / base, per("convert_intel"),
                per("convert_double"));
    std::printf("parseUnit(\"kWh/100 km\") %.0f ns; answer(\"5 miles in km\") %.0f ns\n",
                times.nanoseconds("parse/kWh_per_100_km"), times.nanoseconds("question/miles_in_km"));
  });
}
