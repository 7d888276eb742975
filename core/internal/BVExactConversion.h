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
#include "core/internal/BVWideDecimal.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

struct ExactMultiplier {
  u128 numerator = 1;             // below 10^38
  std::uint64_t denominator = 1;  // not zero
  long long exponent = 0;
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

// value × from ÷ to, rounded once to 38 digits, ties to even; throws the
// decimal range errors, naming "result of conversion", when the result does
// not fit. A zero `from` gives zero; `to` may not be zero.
BVNumber convertExactly(const BVDecimalNumber& value, const ExactMultiplier& from, const ExactMultiplier& to);

// The same for operands too long for the decimal type's own division (a
// 38-digit amount through a 38-digit multiplier), the range not checked.
WideDecimal divideLong(const WideDecimal& x, const ExactMultiplier& from, const ExactMultiplier& to) noexcept;

}  // namespace borvale::internal
