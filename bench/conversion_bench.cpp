// A whole linear conversion, as a program does it, beside the same work in
// `double` and in Intel's decimal library (128-bit BID, 34 digits): two table
// multipliers built afresh from their mantissa and exponent, one
// multiplication, one division (a zero target multiplier taken as one), over
// a fixed mix of eight unit pairs and amounts. Ours goes through the public
// API, convertNumber on an existing converter, which multiplies and divides
// exactly and rounds once; beside it the same multiply and divide on the
// decimal type by hand, each rounded, the arithmetic convertNumber is
// measured against. A second mix, ours alone, goes through rows of 38 digits
// (rates per hour, the torr), which convert through their exact fractions.
// After the runs it prints the time per conversion and our time divided by
// the bare arithmetic's, Intel's and double's.
//
//   conversion_bench --benchmark_min_time=0.5 --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "borvale/BVAreaUnitConverter.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVIlluminationUnitConverter.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVNumber.h"
#include "borvale/BVPressureUnitConverter.h"
#include "borvale/BVTimeUnitConverter.h"
#include "borvale/BVVelocityUnitConverter.h"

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
  bool area;  // else length
  std::uint64_t from, to;
  const char* amount;
};

constexpr std::size_t kPairs = 8;
constexpr std::array<Pair, kPairs> kMix = {{
    {false, BVLengthUnitMile, BVLengthUnitKilometre, "1"},
    {false, BVLengthUnitFoot, BVLengthUnitInch, "36"},
    {true, BVAreaUnitAcre, BVAreaUnitSquareFoot, "123456.789"},
    {false, BVLengthUnitKilometre, BVLengthUnitMile, "42.195"},
    {false, BVLengthUnitNauticalMile, BVLengthUnitFoot, "0.5"},
    {true, BVAreaUnitHectare, BVAreaUnitAcre, "2.5"},
    {false, BVLengthUnitInch, BVLengthUnitCentimetre, "1234567.891"},
    {true, BVAreaUnitSquareMile, BVAreaUnitSquareKilometre, "3.14159"},
}};

const BVUnitDescription& row(const Pair& p, std::uint64_t unit) {
  return p.area ? BVAreaUnitConverter::unitCatalog()[unit] : BVLengthUnitConverter::unitCatalog()[unit];
}

// ---- Borvale ------------------------------------------------------------------

struct Ours {
  std::unique_ptr<BVUnitConverter> length = lengthUnitConverter();
  std::unique_ptr<BVUnitConverter> area = areaUnitConverter();
  std::array<BVNumber, kPairs> amounts;
  Ours() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = BVDecimalNumber::decimalNumberWithString(kMix[i].amount);
  }
  BVDecimalNumber convert(std::size_t i) const {
    const Pair& p = kMix[i];
    return (p.area ? *area : *length).convertNumber(amounts[i], p.from, p.to).decimalNumberValue();
  }
};

// The same arithmetic on the decimal type by hand, without the converter:
// the floor that convertNumber's own overhead is measured against.
struct Bare {
  std::array<BVDecimalNumber, kPairs> amounts;
  Bare() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = BVDecimalNumber::decimalNumberWithString(kMix[i].amount);
  }
  static BVDecimalNumber multiplier(const BVUnitMultiplier& m) {
    return BVDecimalNumber::decimalNumberWithCoefficient(m.mantissaHigh, m.mantissa, m.exponent, false);
  }
  BVDecimalNumber convert(std::size_t i) const {
    const Pair& p = kMix[i];
    const BVDecimalNumber product = amounts[i] * multiplier(row(p, p.from).multiplier);
    BVDecimalNumber divisor = multiplier(row(p, p.to).multiplier);
    if (divisor.isZero()) divisor = BVDecimalNumber::one();
    return product / divisor;
  }
};

// ---- Intel --------------------------------------------------------------------

// mantissa × 10^exponent encoded directly, as cheap as building ours: the
// coefficient fits the low word (every multiplier of the mix has at most 19
// digits, which checkAgreement makes sure of), the biased exponent sits above it.
BID_UINT128 intelFromMantissa(std::uint64_t mantissa, int exponent) {
  BID_UINT128 x;
  x.w[0] = mantissa;
  x.w[1] = static_cast<std::uint64_t>(exponent + 6176) << 49;
  return x;
}

struct Intel {
  std::array<BID_UINT128, kPairs> amounts;
  BID_UINT128 one = intelFromMantissa(1, 0);
  Intel() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = intelFromText(kMix[i].amount);
  }
  BID_UINT128 convert(std::size_t i) const {
    const Pair& p = kMix[i];
    _IDEC_flags flags = 0;
    const BVUnitMultiplier& f = row(p, p.from).multiplier;
    const BVUnitMultiplier& t = row(p, p.to).multiplier;
    const BID_UINT128 product =
        bid128_mul(amounts[i], intelFromMantissa(f.mantissa, f.exponent), BID_ROUNDING_TO_NEAREST, &flags);
    BID_UINT128 divisor = intelFromMantissa(t.mantissa, t.exponent);
    if (bid128_isZero(divisor)) divisor = one;
    return bid128_div(product, divisor, BID_ROUNDING_TO_NEAREST, &flags);
  }
};

// ---- double -------------------------------------------------------------------

struct Double {
  std::array<double, kPairs> amounts;
  std::array<double, 81> powers;  // 10^-40 … 10^40
  Double() {
    for (std::size_t i = 0; i < kPairs; ++i) amounts[i] = std::strtod(kMix[i].amount, nullptr);
    for (int e = -40; e <= 40; ++e) powers[static_cast<std::size_t>(e + 40)] = std::pow(10.0, e);
  }
  double multiplier(const BVUnitMultiplier& m) const {
    return static_cast<double>(m.mantissa) * powers[static_cast<std::size_t>(m.exponent + 40)];
  }
  double convert(std::size_t i) const {
    const Pair& p = kMix[i];
    const double product = amounts[i] * multiplier(row(p, p.from).multiplier);
    double divisor = multiplier(row(p, p.to).multiplier);
    if (divisor == 0) divisor = 1;
    return product / divisor;
  }
};



// Ours alone through multipliers of 38 digits (quotients without a finite
// decimal form), which Intel's 34 digits cannot hold: the 128-bit coefficient
// paths of the same conversion.
struct Wide {
  struct Case {
    std::unique_ptr<BVUnitConverter> converter;
    std::uint64_t from, to;
    BVNumber amount;
  };
  std::vector<Case> cases;
  Wide() {
    const auto add = [&](std::unique_ptr<BVUnitConverter> converter, std::uint64_t from, std::uint64_t to,
                         const char* amount) {
      cases.push_back({std::move(converter), from, to, BVDecimalNumber::decimalNumberWithString(amount)});
    };
    add(velocityUnitConverter(), BVVelocityUnitMilePerHour, BVVelocityUnitKilometrePerHour, "60");
    add(velocityUnitConverter(), BVVelocityUnitKilometrePerHour, BVVelocityUnitKnot, "100");
    add(illuminationUnitConverter(), BVIlluminationUnitLux, BVIlluminationUnitFootCandle, "500");
    add(pressureUnitConverter(), BVPressureUnitPoundPerSquareInch, BVPressureUnitTorr, "14.7");
    add(pressureUnitConverter(), BVPressureUnitStandardAtmosphere, BVPressureUnitPoundPerSquareInch, "1");
    add(timeUnitConverter(), BVTimeUnitSiderealDay, BVTimeUnitSecond, "365.25");
    add(timeUnitConverter(), BVTimeUnitSecond, BVTimeUnitCaesiumPeriod, "0.001");
    add(lengthUnitConverter(), BVLengthUnitParsec, BVLengthUnitLightYear, "4.2");
  }
};

const Wide& wide() {
  static const Wide w;
  return w;
}

void conversion_borvale_wide(benchmark::State& state) {
  const Wide& w = wide();
  for (auto _ : state) {
    for (const Wide::Case& c : w.cases) {
      auto result = c.converter->convertNumber(c.amount, c.from, c.to);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * w.cases.size()));
}
BENCHMARK(conversion_borvale_wide);

void conversion_borvale(benchmark::State& state) { runMix(state, once<Ours>(), kPairs); }
void conversion_bare_decimal(benchmark::State& state) { runMix(state, once<Bare>(), kPairs); }
void conversion_intel(benchmark::State& state) { runMix(state, once<Intel>(), kPairs); }
void conversion_double(benchmark::State& state) { runMix(state, once<Double>(), kPairs); }
BENCHMARK(conversion_borvale);
BENCHMARK(conversion_bare_decimal);
BENCHMARK(conversion_intel);
BENCHMARK(conversion_double);

// Converter creation included: what a program pays that makes a new
// converter (the factories return a new one every call) for each conversion.
void conversion_borvale_with_factory(benchmark::State& state) {
  const Ours& o = once<Ours>();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kPairs; ++i) {
      const Pair& p = kMix[i];
      const auto converter = p.area ? std::unique_ptr<BVUnitConverter>(areaUnitConverter())
                                    : std::unique_ptr<BVUnitConverter>(lengthUnitConverter());
      auto result = converter->convertNumber(o.amounts[i], p.from, p.to);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}
BENCHMARK(conversion_borvale_with_factory);

void printRatios(const bench::TimesReporter& times) {
  const auto perConversion = [&](const char* name) { return times.nanoseconds(name) / static_cast<double>(kPairs); };
  const double o = perConversion("conversion_borvale"), i = perConversion("conversion_intel"),
               d = perConversion("conversion_double"), f = perConversion("conversion_borvale_with_factory"),
               b = perConversion("conversion_bare_decimal");
  std::printf("\nns per conversion: borvale %.2f, bare decimal multiply and divide %.2f, intel %.2f, double %.2f"
              " (borvale with a new converter each: %.2f)\n",
              o, b, i, d, f);
  if (o > 0 && b > 0) std::printf("borvale/bare %.2f (target <= 1.3)\n", o / b);
  if (o > 0 && i > 0 && d > 0)
    std::printf("borvale/intel %.2f (target <= 0.5), borvale/double %.2f (target <= 10)\n", o / i, o / d);
  const double w = times.nanoseconds("conversion_borvale_wide") / static_cast<double>(wide().cases.size());
  if (w > 0 && o > 0)
    std::printf("ns per conversion through 38-digit multipliers: borvale %.2f (%.2f times the mix)\n", w, w / o);
}

// The three must compute the same conversions before their speed means
// anything: ours and Intel's print the same digits (Intel's 34 digits are
// enough for every result of the mix), double comes within rounding.
bool checkAgreement() {
  bool agree = true;
  for (std::size_t i = 0; i < kPairs; ++i) {
    for (const std::uint64_t unit : {kMix[i].from, kMix[i].to}) {
      if (row(kMix[i], unit).multiplier.mantissaHigh != 0) {
        std::fprintf(stderr, "pair %zu: a multiplier of more than 19 digits, which the Intel side cannot encode\n", i);
        agree = false;
      }
    }
    const BVDecimalNumber o = once<Ours>().convert(i);
    const BVDecimalNumber fromIntel = BVDecimalNumber::decimalNumberWithString(
        [&] {
          std::string text = intelToText(once<Intel>().convert(i));  // "+1609344E-6"
          if (!text.empty() && text[0] == '+') text.erase(0, 1);
          return text;
        }());
    const double d = once<Double>().convert(i);
    const BVDecimalNumber difference = o - fromIntel;
    const bool close = std::fabs(o.doubleValue() - d) <= 1e-12 * std::fabs(d);
    if (!(difference.isZero() || std::fabs((difference / o).doubleValue()) < 1e-32) || !close) {
      std::fprintf(stderr, "pair %zu disagrees: borvale %s, intel %s, double %.17g\n", i, o.stringValue().c_str(),
                   intelToText(once<Intel>().convert(i)).c_str(), d);
      agree = false;
    }
  }
  return agree;
}

}  // namespace

int main(int argc, char** argv) { return bench::runComparison(argc, argv, checkAgreement, printRatios); }
