// The decimal type beside `double` and Intel's decimal library (128-bit BID,
// 34 digits) on the operands unit conversion sees: table multipliers such as
// 1609344 × 10^-3, user amounts such as 36 or 123456.789, and 38-digit
// quotients such as 1/3; and the library's formatter in the tool's notations
// and for money. After the runs it prints, per operation, our time divided
// by Intel's and by double's (text: their plain conversion to text).
//
//   decimal_bench --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVFormat.h"

#include "support/intel_decimal.h"
#include "support/ratio_main.h"

namespace {

using borvale::BVDecimalNumber;
using borvale::bench::intelFromText;
using borvale::bench::intelToText;

constexpr std::size_t kCount = 16;  // a power of two: operands cycle with a mask

// Left operands: amounts a user types and results of earlier conversions.
const std::array<const char*, kCount> kLeft = {
    "36", "123456.789", "0.33333333333333333333333333333333333333", "2.5", "1000", "0.1", "98.6", "1609.344",
    "42", "0.0254", "6.0221408", "1e-6", "212", "57.295779513082320876798154814105170332", "3.5", "7"};
// Right operands: unit multipliers (64-bit coefficients) and a 38-digit constant.
const std::array<const char*, kCount> kRight = {
    "1609.344", "0.0000147867647813", "0.3048", "0.45359237", "9223372036854775808", "0.001", "3600", "0.0254",
    "4.184", "1852", "0.028349523125", "1e24", "101325", "3.1415926535897932384626433832795028842", "60", "0.8"};

template <typename T>
struct Operands {
  std::array<T, kCount> left, right;
};

const Operands<BVDecimalNumber>& ours() {
  static const Operands<BVDecimalNumber> o = [] {
    Operands<BVDecimalNumber> r;
    for (std::size_t i = 0; i < kCount; ++i) {
      r.left[i] = BVDecimalNumber::decimalNumberWithString(kLeft[i]);
      r.right[i] = BVDecimalNumber::decimalNumberWithString(kRight[i]);
    }
    return r;
  }();
  return o;
}

const Operands<BID_UINT128>& intel() {
  static const Operands<BID_UINT128> o = [] {
    Operands<BID_UINT128> r;
    for (std::size_t i = 0; i < kCount; ++i) {
      r.left[i] = intelFromText(kLeft[i]);
      r.right[i] = intelFromText(kRight[i]);
    }
    return r;
  }();
  return o;
}

const Operands<double>& doubles() {
  static const Operands<double> o = [] {
    Operands<double> r;
    for (std::size_t i = 0; i < kCount; ++i) {
      r.left[i] = ours().left[i].doubleValue();
      r.right[i] = ours().right[i].doubleValue();
    }
    return r;
  }();
  return o;
}

// --- arithmetic -----------------------------------------------------------

enum class Op { add, sub, mul, div };

template <Op op>
void oursArithmetic(benchmark::State& state) {
  const auto& o = ours();
  std::size_t i = 0;
  for (auto _ : state) {
    const BVDecimalNumber& a = o.left[i];
    const BVDecimalNumber& b = o.right[i];
    // The result is used where it was returned, as in a chain of
    // conversions; copying it into another variable is not measured.
    if constexpr (op == Op::add) benchmark::DoNotOptimize(a + b);
    if constexpr (op == Op::sub) benchmark::DoNotOptimize(a - b);
    if constexpr (op == Op::mul) benchmark::DoNotOptimize(a * b);
    if constexpr (op == Op::div) benchmark::DoNotOptimize(a / b);
    i = (i + 1) & (kCount - 1);
  }
}

template <Op op>
void intelArithmetic(benchmark::State& state) {
  const auto& o = intel();
  std::size_t i = 0;
  _IDEC_flags flags = 0;
  for (auto _ : state) {
    BID_UINT128 r;
    if constexpr (op == Op::add) r = bid128_add(o.left[i], o.right[i], BID_ROUNDING_TO_NEAREST, &flags);
    if constexpr (op == Op::sub) r = bid128_sub(o.left[i], o.right[i], BID_ROUNDING_TO_NEAREST, &flags);
    if constexpr (op == Op::mul) r = bid128_mul(o.left[i], o.right[i], BID_ROUNDING_TO_NEAREST, &flags);
    if constexpr (op == Op::div) r = bid128_div(o.left[i], o.right[i], BID_ROUNDING_TO_NEAREST, &flags);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kCount - 1);
  }
  benchmark::DoNotOptimize(flags);
}

template <Op op>
void doubleArithmetic(benchmark::State& state) {
  const auto& o = doubles();
  std::size_t i = 0;
  for (auto _ : state) {
    double a = o.left[i], b = o.right[i];
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    double r;
    if constexpr (op == Op::add) r = a + b;
    if constexpr (op == Op::sub) r = a - b;
    if constexpr (op == Op::mul) r = a * b;
    if constexpr (op == Op::div) r = a / b;
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kCount - 1);
  }
}

// --- text -------------------------------------------------------------------

// Texts as a conversion reads them: the operands above, in plain notation.
const std::array<std::string, 2 * kCount>& texts() {
  static const std::array<std::string, 2 * kCount> t = [] {
    std::array<std::string, 2 * kCount> r;
    for (std::size_t i = 0; i < kCount; ++i) {
      r[i] = kLeft[i];
      r[kCount + i] = ours().right[i].stringValue();
    }
    return r;
  }();
  return t;
}

constexpr std::size_t kTextMask = 2 * kCount - 1;

void oursFromText(benchmark::State& state) {
  const auto& t = texts();
  std::size_t i = 0;
  for (auto _ : state) {
    BVDecimalNumber r;
    benchmark::DoNotOptimize(BVDecimalNumber::parse(t[i], r));
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kTextMask;
  }
}

void intelFromTextBench(benchmark::State& state) {
  std::array<std::array<char, 64>, 2 * kCount> buffers{};  // the library takes a mutable char*
  for (std::size_t i = 0; i < 2 * kCount; ++i) std::memcpy(buffers[i].data(), texts()[i].c_str(), texts()[i].size() + 1);
  std::size_t i = 0;
  _IDEC_flags flags = 0;
  for (auto _ : state) {
    BID_UINT128 r = bid128_from_string(buffers[i].data(), BID_ROUNDING_TO_NEAREST, &flags);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kTextMask;
  }
}

void doubleFromText(benchmark::State& state) {
  const auto& t = texts();
  std::size_t i = 0;
  for (auto _ : state) {
    double r = 0;
    const std::string& s = t[i];
    std::from_chars(s.data(), s.data() + s.size(), r);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kTextMask;
  }
}

void oursToText(benchmark::State& state) {
  const auto& o = ours();
  char buf[BVDecimalNumber::kMaxStringLength];
  std::size_t i = 0;
  for (auto _ : state) {
    const BVDecimalNumber& x = (i & kCount) != 0 ? o.right[i & (kCount - 1)] : o.left[i];
    char* end = x.toChars(buf, buf + sizeof buf);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) & kTextMask;
  }
}

// The library's formatter as the tool and money use it: the notation chosen
// from the padding zeros, significant digits, a currency's minor unit.
void oursFormat(benchmark::State& state, borvale::BVNumberFormat format) {
  const auto& o = ours();
  char buf[borvale::BVNumberFormat::kMaxLength];
  std::size_t i = 0;
  for (auto _ : state) {
    const BVDecimalNumber& x = (i & kCount) != 0 ? o.right[i & (kCount - 1)] : o.left[i];
    char* end = borvale::BVFormatToChars(buf, buf + sizeof buf, x, format);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) & kTextMask;
  }
}

void intelToTextBench(benchmark::State& state) {
  const auto& o = intel();
  char buf[64];
  std::size_t i = 0;
  _IDEC_flags flags = 0;
  for (auto _ : state) {
    const BID_UINT128 x = (i & kCount) != 0 ? o.right[i & (kCount - 1)] : o.left[i];
    bid128_to_string(buf, x, &flags);
    benchmark::DoNotOptimize(buf);
    benchmark::ClobberMemory();
    i = (i + 1) & kTextMask;
  }
}

void doubleToText(benchmark::State& state) {
  const auto& o = doubles();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    const double x = (i & kCount) != 0 ? o.right[i & (kCount - 1)] : o.left[i];
    char* end = std::to_chars(buf, buf + sizeof buf, x).ptr;
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) & kTextMask;
  }
}

BENCHMARK(oursArithmetic<Op::add>)->Name("add/borvale");
BENCHMARK(intelArithmetic<Op::add>)->Name("add/intel");
BENCHMARK(doubleArithmetic<Op::add>)->Name("add/double");
BENCHMARK(oursArithmetic<Op::sub>)->Name("subtract/borvale");
BENCHMARK(intelArithmetic<Op::sub>)->Name("subtract/intel");
BENCHMARK(doubleArithmetic<Op::sub>)->Name("subtract/double");
BENCHMARK(oursArithmetic<Op::mul>)->Name("multiply/borvale");
BENCHMARK(intelArithmetic<Op::mul>)->Name("multiply/intel");
BENCHMARK(doubleArithmetic<Op::mul>)->Name("multiply/double");
BENCHMARK(oursArithmetic<Op::div>)->Name("divide/borvale");
BENCHMARK(intelArithmetic<Op::div>)->Name("divide/intel");
BENCHMARK(doubleArithmetic<Op::div>)->Name("divide/double");
BENCHMARK(oursFromText)->Name("fromText/borvale");
BENCHMARK(intelFromTextBench)->Name("fromText/intel");
BENCHMARK(doubleFromText)->Name("fromText/double");
BENCHMARK(oursToText)->Name("toText/borvale");
BENCHMARK(intelToTextBench)->Name("toText/intel");
BENCHMARK(doubleToText)->Name("toText/double");
BENCHMARK_CAPTURE(oursFormat, automatic, borvale::BVNumberFormat{})->Name("format/borvale");
BENCHMARK_CAPTURE(oursFormat, digits, borvale::BVNumberFormat{.significantDigits = 7})->Name("format7Digits/borvale");
BENCHMARK_CAPTURE(oursFormat, money, borvale::BVNumberFormat::money(2))->Name("formatMoney/borvale");

void printRatios(const borvale::bench::TimesReporter& times) {
  std::printf("\n%-10s %12s %12s %12s %14s %14s\n", "operation", "borvale ns", "intel ns", "double ns",
              "borvale/intel", "borvale/double");
  for (const std::string op :
       {"add", "subtract", "multiply", "divide", "fromText", "toText", "format", "format7Digits", "formatMoney"}) {
    const double o = times.nanoseconds(op + "/borvale"), i = times.nanoseconds(op + "/intel"),
                 d = times.nanoseconds(op + "/double");
    if (o <= 0) continue;
    std::printf("%-10s %12.2f %12.2f %12.2f %14.2f %14.2f\n", op.c_str(), o, i, d, i > 0 ? o / i : 0.0,
                d > 0 ? o / d : 0.0);
  }
}

// The libraries must agree before their speed means anything.
bool checkAgreement() {
  _IDEC_flags flags = 0;
  const BID_UINT128 third = bid128_div(intelFromText("1"), intelFromText("3"), BID_ROUNDING_TO_NEAREST, &flags);
  const std::string intelThird = intelToText(third);
  const std::string oursThird = (BVDecimalNumber(1) / BVDecimalNumber(3)).stringValue();
  if (intelThird != "+3333333333333333333333333333333333E-34" ||
      oursThird != "0.33333333333333333333333333333333333333") {
    std::fprintf(stderr, "1/3 disagrees: intel %s, borvale %s\n", intelThird.c_str(), oursThird.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) { return borvale::bench::runComparison(argc, argv, checkAgreement, printRatios); }
