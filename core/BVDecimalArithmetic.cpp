// The decimal type's operators and rounding: each one the exact result
// rounded once to 38 digits (BVDecimalArithmetic.h), then placed in range.
#include "borvale/BVDecimalNumber.h"

#include <string>

#include "core/internal/BVDecimalArithmetic.h"

namespace borvale::inline v1 {

using internal::addSigned;
using internal::digitCount128;
using internal::divideWide;
using internal::finish;
using internal::makeU128;
using internal::multiplyWide;
using internal::pow10_128;
using internal::throwDivisionByZero;
using internal::u128;
using Access = internal::BVDecimalAccess;

BVDecimalNumber BVDecimalNumber::decimalNumberByAdding(const BVDecimalNumber& other) const {
  return finish(addSigned(Access::widen(*this), Access::widen(other), false), "addition");
}

BVDecimalNumber BVDecimalNumber::decimalNumberBySubtracting(const BVDecimalNumber& other) const {
  return finish(addSigned(Access::widen(*this), Access::widen(other), true), "subtraction");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingBy(const BVDecimalNumber& other) const {
  return finish(multiplyWide(Access::widen(*this), Access::widen(other)), "multiplication");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByDividingBy(const BVDecimalNumber& divisor) const {
  if (divisor.isZero()) throwDivisionByZero(this);
  return finish(divideWide(Access::widen(*this), Access::widen(divisor)), "division");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingByPowerOf10(std::int16_t power) const {
  if (isZero()) return BVDecimalNumber();
  return finish(makeU128(hi_, lo_), static_cast<long long>(exponent()) + power, Access::signOf(*this),
                "scaling by a power of 10");
}

// --- rounding ------------------------------------------------------------

namespace {

// The value with its last `drop` coefficient digits rounded away, ties to
// even; 0 < drop <= 38, and a drop past the last digit leaves zero or one
// unit of the new last place.
BVDecimalNumber roundAway(u128 c, long long e, internal::Sign sign, int drop, const char* operation) {
  // c / 10^drop by powers of ten of at most 19 digits, each prepared.
  u128 q, r;
  std::uint64_t low = 0, high = 0;
  if (drop <= 19) {
    q = internal::divSmall128(c, internal::pow10Divisor(drop), low);
    r = low;
  } else {
    q = internal::divSmall128(internal::divSmall128(c, internal::pow10Divisor(19), low), internal::pow10Divisor(drop - 19),
                              high);
    r = static_cast<u128>(high) * internal::kPow10_64[19] + low;
  }
  const u128 half = pow10_128(drop) / 2;
  e += drop;
  if (r > half || (r == half && (q & 1) != 0)) ++q;  // q < 10^37 here: no carry past 38 digits
  if (q == 0) return BVDecimalNumber();
  return finish(q, e, sign, operation);
}

}  // namespace

BVDecimalNumber BVDecimalNumber::roundedToSignificantDigits(int digits) const {
  if (digits < 1) throw BVDecimalArgumentError("significant digits must be at least 1, not " + std::to_string(digits));
  const u128 c = makeU128(hi_, lo_);
  const int n = digitCount128(c);
  if (isZero() || n <= digits) return *this;
  return roundAway(c, exponent(), Access::signOf(*this), n - digits, "rounding to significant digits");
}

BVDecimalNumber BVDecimalNumber::roundedToDecimalPlaces(int places) const {
  const long long drop = -static_cast<long long>(places) - exponent();
  if (isZero() || drop <= 0) return *this;
  const u128 c = makeU128(hi_, lo_);
  if (drop > digitCount128(c)) return BVDecimalNumber();  // below half a unit of the last place
  return roundAway(c, exponent(), Access::signOf(*this), static_cast<int>(drop), "rounding to decimal places");
}

}  // namespace borvale
