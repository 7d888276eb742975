// Fuzzes the decimal arithmetic with operands of every shape (1 to 38
// digits, any sign, exponents across the whole range) built from the input,
// and checks laws that hold exactly for a type that rounds every result once:
// - a + b == b + a, a × b == b × a, a − b == a + (−b) == −(b − a);
// - a + 0, a × 1 and a ÷ 1 are a; a × 10^k, a ÷ 10^−k and
//   decimalNumberByMultiplyingByPowerOf10(k) agree (value or error kind);
// - a ÷ b × b is a within two roundings, with the sign of a × b;
// - a < b, a == b and the hash agree with the sign of a − b;
// - doubleValue() is the double nearest to the printed value (strtod's).
// Only the documented range and division errors may be thrown; anything else
// is a finding, and a broken law stops the run with __builtin_trap().
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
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
  return 0;
}
