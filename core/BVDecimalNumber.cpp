// BVDecimalNumber itself: construction outside the fast inline paths, the
// range errors every operation throws, comparison and hashing. Arithmetic,
// parsing and text each have a file of their own (BVDecimalArithmetic.cpp,
// BVDecimalParsing.cpp, BVDecimalText.cpp).
#include "borvale/BVDecimalNumber.h"

#include <string>

#include "core/internal/BVDecimalArithmetic.h"

namespace borvale::inline v1 {

using internal::digitCount128;
using internal::divSmall128;
using internal::hi64;
using internal::kCoefficientLimit;
using internal::lo64;
using internal::makeU128;
using internal::place;
using internal::pow10Divisor;
using internal::pow10_128;
using internal::Range;
using internal::throwRange;
using internal::u128;

namespace internal {

[[noreturn]] void throwRange(Range r, const std::string& subject) {
  if (r == Range::overflow) throw BVDecimalOverflowError("decimal overflow: " + subject + " exceeds 38 digits × 10^127");
  throw BVDecimalUnderflowError("decimal underflow: " + subject +
                                " is below the range and cannot be held at 10^-165 without losing digits");
}

[[noreturn, gnu::noinline, gnu::cold]] void throwResultRange(Range r, const char* operation) {
  throwRange(r, std::string("result of ") + operation);
}

u128 coefficientPlacedInRange(u128 c, long long e, const char* operation) {
  BVDecimalNumber out;
  const Range r = place(c, e, internal::Sign::positive, out);
  if (r != Range::ok) throwResultRange(r, operation);
  return makeU128(out.coefficientHigh(), out.coefficientLow());
}

[[noreturn, gnu::noinline, gnu::cold]] void throwDivisionByZero(const BVDecimalNumber* dividend) {
  if (dividend == nullptr) throw BVDecimalDivideByZeroError("decimal division by zero");
  throw BVDecimalDivideByZeroError("decimal division by zero: " + dividend->stringValue() + " / 0");
}
}  // namespace internal

// --- construction ----------------------------------------------------------

BVDecimalNumber BVDecimalNumber::mantissaOutsideExponentRange(std::uint64_t mantissa, std::int16_t exponent,
                                                              bool isNegative) {
  BVDecimalNumber out;
  const Range r = place(mantissa, exponent, internal::signOf(isNegative), out);
  if (r != Range::ok)
    throwRange(r, (isNegative ? "-" : "") + std::to_string(mantissa) + " × 10^" + std::to_string(exponent));
  return out;
}

BVDecimalNumber BVDecimalNumber::wideCoefficientOutsideRange(std::uint64_t high, std::uint64_t low,
                                                             std::int16_t exponent, bool isNegative) {
  const u128 c = makeU128(high, low);
  if (c >= kCoefficientLimit) throw BVDecimalArgumentError("decimal coefficient of more than 38 digits");
  BVDecimalNumber out;
  const Range r = place(c, exponent, internal::signOf(isNegative), out);
  if (r != Range::ok) throwRange(r, "a coefficient of " + std::to_string(digitCount128(c)) + " digits × 10^" +
                                        std::to_string(exponent));
  return out;
}

// --- comparison and hashing ----------------------------------------------

int BVDecimalNumber::compare(const BVDecimalNumber& a, const BVDecimalNumber& b) noexcept {
  const bool za = a.isZero(), zb = b.isZero();
  if (za || zb) {
    if (za && zb) return 0;
    if (za) return b.isNegative() ? 1 : -1;
    return a.isNegative() ? -1 : 1;
  }
  if (a.isNegative() != b.isNegative()) return a.isNegative() ? -1 : 1;
  const u128 ca = makeU128(a.hi_, a.lo_), cb = makeU128(b.hi_, b.lo_);
  const int na = digitCount128(ca), nb = digitCount128(cb);
  const int adjA = na + a.exponent(), adjB = nb + b.exponent();
  int magnitude;
  if (adjA != adjB) {
    magnitude = adjA < adjB ? -1 : 1;
  } else {
    // Same leading position: align the one with the larger exponent (its
    // coefficient has fewer digits, so the product stays below 10^38).
    const u128 x = a.exponent() >= b.exponent() ? ca * pow10_128(a.exponent() - b.exponent()) : ca;
    const u128 y = b.exponent() > a.exponent() ? cb * pow10_128(b.exponent() - a.exponent()) : cb;
    magnitude = x == y ? 0 : (x < y ? -1 : 1);
  }
  return a.isNegative() ? -magnitude : magnitude;
}

std::size_t BVDecimalNumber::hash() const noexcept {
  if (isZero()) return 0x5bd1e995u;
  u128 c = makeU128(hi_, lo_);
  int e = exponent();
  for (int step : {16, 8, 4, 2, 1}) {  // strip trailing zeros: one form per value
    for (;;) {
      std::uint64_t r;
      const u128 q = divSmall128(c, pow10Divisor(step), r);
      if (r != 0) break;
      c = q;
      e += step;
    }
  }
  std::uint64_t h = lo64(c) * 0x9E3779B97F4A7C15ULL;
  h ^= (hi64(c) + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e)) << 1 | (isNegative() ? 1u : 0u)) * 0x165667B19E3779F9ULL;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

}  // namespace borvale
