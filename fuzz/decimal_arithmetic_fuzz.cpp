// Fuzzes the decimal arithmetic with operands of every shape (1 to 38
// digits, any sign, exponents across the whole range) built from the input,
// and checks laws that hold exactly for a type that rounds every result once:
// - a + b == b + a, a × b == b × a, a − b == a + (−b) == −(b − a);
// - a + 0, a × 1 and a ÷ 1 are a; a × 10^k, a ÷ 10^−k and
//   decimalNumberByMultiplyingByPowerOf10(k) agree (value or error kind);
// - a ÷ b × b is a within two roundings, with the sign of a × b;
// - a < b, a == b and the hash agree with the sign of a − b;
// - doubleValue() is the double nearest to the printed value (strtod's);
// - a double from the input's last bytes becomes the decimal of its shortest
//   round-trip digits: it reads back as the double, and one digit fewer
//   never does (neither rounded nor one unit either side).
// Only the documented range and division errors may be thrown; anything else
// is a finding, and a broken law stops the run with __builtin_trap().
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "borvale/BVDecimalNumber.h"

using borvale::BVDecimalNumber;

namespace {

enum class Failure { none, overflow, underflow, divideByZero };

struct Result {
  Failure failure = Failure::none;
  BVDecimalNumber value;
  bool operator==(const Result& other) const {
    return failure == other.failure && (failure != Failure::none || value == other.value);
  }
};

template <typename F>
Result attempt(F&& operation) {
  try {
    return {Failure::none, operation()};
  } catch (const borvale::BVDecimalOverflowError&) {
    return {Failure::overflow, {}};
  } catch (const borvale::BVDecimalUnderflowError&) {
    return {Failure::underflow, {}};
  } catch (const borvale::BVDecimalDivideByZeroError&) {
    return {Failure::divideByZero, {}};
  }
}

// sign digits e exponent, parsed: operands of any width and exponent.
std::optional<BVDecimalNumber> operand(FuzzedDataProvider& input) {
  const bool negative = input.ConsumeBool();
  const int digits = input.ConsumeIntegralInRange(1, 38);
  std::string text = negative ? "-" : "";
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + input.ConsumeIntegralInRange(0, 9));
  text += 'e';
  text += std::to_string(input.ConsumeIntegralInRange(-210, 170));
  BVDecimalNumber value;
  if (!BVDecimalNumber::parse(text, value)) return std::nullopt;  // outside the range
  return value;
}

BVDecimalNumber magnitude(const BVDecimalNumber& x) { return x.isNegative() ? -x : x; }

// |a - b| <= |b| × 10^-36, scaling whichever side stays in range.
bool nearlyEqual(const BVDecimalNumber& a, const BVDecimalNumber& b) {
  const Result difference = attempt([&] { return magnitude(a - b); });
  if (difference.failure != Failure::none) return false;
  const Result bound = attempt([&] { return magnitude(b).decimalNumberByMultiplyingByPowerOf10(-36); });
  if (bound.failure == Failure::none) return difference.value <= bound.value;
  const Result scaled = attempt([&] { return difference.value.decimalNumberByMultiplyingByPowerOf10(36); });
  return scaled.failure == Failure::none && scaled.value <= magnitude(b);
}

void checkDouble(const BVDecimalNumber& x) {
  const double nearest = std::strtod(x.stringValue().c_str(), nullptr);
  if (x.doubleValue() != nearest) __builtin_trap();
}

// The digits of x in scientific notation, and the power of its first one.
int significantDigits(const BVDecimalNumber& x, int& power) {
  const std::string text = x.scientificStringValue();  // "-1.25E+3", "0"
  const std::size_t mark = text.find('E');
  power = mark == std::string::npos ? 0 : std::stoi(text.substr(mark + 1));
  int n = 0;
  for (const char c : text.substr(0, mark)) n += c >= '0' && c <= '9';
  return n;
}

void checkFromDouble(double d) {
  if (!std::isfinite(d)) return;
  const Result x = attempt([&] { return BVDecimalNumber(d); });
  if (x.failure != Failure::none) {
    // Only a double whose digits reach beyond the range may be refused.
    if (x.failure == Failure::divideByZero || (std::fabs(d) > 1e-148 && std::fabs(d) < 1e165)) __builtin_trap();
    return;
  }
  if (x.value.doubleValue() != d) __builtin_trap();
  int power = 0;
  const int n = significantDigits(x.value, power);
  if (n > 17) __builtin_trap();
  if (n == 1) return;
  const BVDecimalNumber shorter = x.value.roundedToSignificantDigits(n - 1);
  int shorterPower = 0;
  significantDigits(shorter, shorterPower);
  const Result unit = attempt([&] {
    return BVDecimalNumber::decimalNumberWithMantissa(1, static_cast<std::int16_t>(shorterPower - (n - 2)), false);
  });
  if (unit.failure != Failure::none) return;  // the last place lies outside the range
  for (const BVDecimalNumber& candidate : {shorter - unit.value, shorter, shorter + unit.value}) {
    if (candidate.doubleValue() == d) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::optional<BVDecimalNumber> maybeA = operand(input);
  const std::optional<BVDecimalNumber> maybeB = operand(input);
  if (!maybeA || !maybeB) return 0;
  const BVDecimalNumber a = *maybeA, b = *maybeB;
  const BVDecimalNumber zero, one(1);

  // Identities that involve no rounding.
  if (!(a + zero == a) || !(a * one == a) || !(a / one == a)) __builtin_trap();
  if (a.hash() != (a * one).hash() || a.hash() != (a + zero).hash()) __builtin_trap();

  // Commutativity, and subtraction as addition of the negation.
  if (!(attempt([&] { return a + b; }) == attempt([&] { return b + a; }))) __builtin_trap();
  if (!(attempt([&] { return a * b; }) == attempt([&] { return b * a; }))) __builtin_trap();
  const Result difference = attempt([&] { return a - b; });
  if (!(difference == attempt([&] { return a + (-b); }))) __builtin_trap();
  if (!(difference == attempt([&] { return -(b - a); }))) __builtin_trap();

  // Ordering, equality and hashing agree with the difference.
  if (difference.failure == Failure::none) {
    const bool less = difference.value.isNegative();
    const bool equal = difference.value.isZero();
    if ((a < b) != less || (a == b) != equal || (a > b) != (!less && !equal)) __builtin_trap();
    if (equal && a.hash() != b.hash()) __builtin_trap();
  }

  // Three ways to scale by a power of ten give one answer.
  const int k = input.ConsumeIntegralInRange(-40, 40);
  const BVDecimalNumber power = BVDecimalNumber::decimalNumberWithString("1e" + std::to_string(k < 0 ? -k : k));
  const Result moved = attempt([&] { return a.decimalNumberByMultiplyingByPowerOf10(static_cast<std::int16_t>(k)); });
  const Result scaled = attempt([&] { return k < 0 ? a / power : a * power; });
  if (!(moved == scaled)) __builtin_trap();

  // Division undone by multiplication, within two roundings.
  const Result quotient = attempt([&] { return a / b; });
  if (b.isZero() != (quotient.failure == Failure::divideByZero)) __builtin_trap();
  if (quotient.failure == Failure::none) {
    const BVDecimalNumber& q = quotient.value;
    if (q.isZero() != a.isZero()) __builtin_trap();
    if (!q.isZero() && q.isNegative() != (a.isNegative() != b.isNegative())) __builtin_trap();
    const Result back = attempt([&] { return q * b; });
    if (back.failure == Failure::none && !nearlyEqual(back.value, a)) __builtin_trap();
    checkDouble(q);
  }

  checkDouble(a);
  if (difference.failure == Failure::none) checkDouble(difference.value);

  const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
  double d;
  std::memcpy(&d, &bits, sizeof d);
  checkFromDouble(d);
  return 0;
}
