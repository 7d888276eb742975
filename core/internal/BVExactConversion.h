// A linear conversion computed exactly and rounded once: value × from ÷ to,
// where each multiplier is a fraction numerator / denominator × 10^exponent.
// Multipliers that do not terminate in decimal (the kilometre per hour is
// 5/18 m/s) thus take part as the fractions they are, so every conversion
// between units of rational definition is correctly rounded, and exact where
// the result has 38 digits or fewer:
//
//   convertExactly(60, {44704, 1, -5}, {5, 18, 0})    // 60 mph in km/h: 96.56064
//
// The range is checked on the result alone (1e150 yotta in zetta is 1e153).
#pragma once

#include <cstdint>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVNumber.h"
#include "borvale/BVUnitCatalog.h"
#include "core/internal/BVDecimalArithmetic.h"
#include "core/internal/BVWideDecimal.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

struct ExactMultiplier {
  u128 numerator = 1;             // below 10^38
  std::uint64_t denominator = 1;  // not zero
  long long exponent = 0;
  // The numerator prepared to be divided by, where a table row holds it.
  const BVPreparedDivisor* prepared = nullptr;
};

// A decimal multiplier (an exchange rate) as it stands.
inline ExactMultiplier exactMultiplierOf(const BVDecimalNumber& value) noexcept {
  return {makeU128(value.coefficientHigh(), value.coefficientLow()), 1, value.exponent()};
}

// The exact value of a table row's multiplier: its fraction where it has
// one, else its decimal value (a constant asked for on this call, or the
// coefficient as stored).
inline ExactMultiplier exactMultiplierOf(const BVUnitMultiplier& row) {
  if (row.ratioDenominator != 0) return {row.ratioNumerator, row.ratioDenominator, row.ratioExponent};
  if (row.compute != nullptr) return exactMultiplierOf(row.compute());
  return {makeU128(row.mantissaHigh, row.mantissa), 1, row.exponent};
}

// The same for a table row, with the row's prepared divisor when it is the
// multiplier's numerator (a row built field by field may not have it), and
// where dividing by it does not take the divide instruction anyway.
inline ExactMultiplier exactMultiplierOf(const BVUnitDescription& row) {
  ExactMultiplier m = exactMultiplierOf(row.multiplier);
  if constexpr (!kDivideInstruction)
    if (row.divisor && m.numerator == row.divisor.value) m.prepared = &row.divisor;
  return m;
}

// The same for operands too long for the decimal type's own division (a
// 38-digit amount through a 38-digit multiplier), the range not checked.
WideDecimal divideLong(const WideDecimal& x, const ExactMultiplier& from, const ExactMultiplier& to) noexcept;

// The same for operands too long for the decimal type's own division,
// through divideLong; out of line.
BVNumber convertLong(const BVDecimalNumber& value, const ExactMultiplier& from, const ExactMultiplier& to);

// value × from ÷ to rounded once to 38 digits, ties to even, at whatever
// exponent that takes: `finished` turns the quotient into the result,
// `tooLong` takes operands too long for the decimal type's own division.
// The kernel of convertExactly and convertExactlyInRange, inline: the
// common case (an amount and multipliers of up to 19 digits) is a handful
// of products and one division, and a call would cost a third of it.
template <class Finished, class TooLong>
[[gnu::always_inline]] inline auto convertExactlyThrough(const BVDecimalNumber& value, const ExactMultiplier& from,
                                                         const ExactMultiplier& to, Finished finished,
                                                         TooLong tooLong) {
  const u128 cx = makeU128(value.coefficientHigh(), value.coefficientLow());
  if (cx == 0 || from.numerator == 0) return finished(WideDecimal{});
  const long long exponent = value.exponent() + from.exponent - to.exponent;
  const Sign sign = BVDecimalAccess::signOf(value);
  // value × from ÷ to = (x × from.numerator × to.denominator) ÷
  // (from.denominator × to.numerator), scaled by the powers of ten. In the
  // common case both fit a coefficient, and the division rounds once.
  if ((hi64(cx) | hi64(from.numerator) | hi64(to.numerator)) == 0) {
    u128 n = static_cast<u128>(lo64(cx)) * lo64(from.numerator);
    bool fits = n < kCoefficientLimit;
    if (to.denominator != 1) {
      const U256 wide = mul128(n, to.denominator);
      fits = wide.fits128() && wide.low128() < kCoefficientLimit;
      n = wide.low128();
    }
    const u128 d = static_cast<u128>(lo64(to.numerator)) * from.denominator;
    if (fits && d < kCoefficientLimit) {
      WideDecimal q;
      if (d == 1) {
        q = result(n, exponent, sign);
      } else if (from.denominator == 1 && to.prepared != nullptr) {
        // A table row's numerator comes prepared: no hardware division.
        q = divideByPrepared(result(n, exponent, sign), result(d, 0, Sign::positive), *to.prepared);
      } else {
        q = divideWide(result(n, exponent, sign), result(d, 0, Sign::positive));
      }
      return finished(q);
    }
  }
  return tooLong();
}

// value × from ÷ to, rounded once to 38 digits, ties to even; throws the
// decimal range errors, naming "result of conversion", when the result does
// not fit. A zero `from` gives zero; `to` may not be zero.
[[gnu::always_inline]] inline BVNumber convertExactly(const BVDecimalNumber& value, const ExactMultiplier& from,
                                                     const ExactMultiplier& to) {
  return convertExactlyThrough(
      value, from, to,
      // Built where it is returned, once: a copy of a result just stored
      // field by field waits for the stores to reach the cache.
      [](const WideDecimal& q) { return BVNumber(finish(q, "conversion")); },
      [&] { return convertLong(value, from, to); });
}

// The same without throwing: the range, and the result in `out` when it
// fits, so that a result too small costs no more than one that fits.
[[gnu::always_inline]] inline Range convertExactlyInRange(const BVDecimalNumber& value, const ExactMultiplier& from,
                                                         const ExactMultiplier& to, BVDecimalNumber& out) noexcept {
  return convertExactlyThrough(
      value, from, to, [&](const WideDecimal& q) { return finishInRange(q, out); },
      [&] { return finishInRange(divideLong(widen(value), from, to), out); });
}

}  // namespace borvale::internal
