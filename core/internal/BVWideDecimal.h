// A decimal value whose exponent is not held to BVDecimalNumber's range.
// Every result of the arithmetic on it (BVDecimalArithmetic.h) is still
// rounded to 38 significant digits, ties to even, as BVDecimalNumber's
// operators round it; only narrow() checks the range. A computation of
// several steps (a temperature through Celsius) keeps its intermediates
// here, so that only a final result that does not fit is an error:
//
//   WideDecimal x = multiply(widen(decimal("1e150")), widen(decimal("1e24")));
//                                        // 1e174: beyond the type, kept
//   narrow(divide(x, widen(decimal("1e21"))), "conversion")   // 1e153
//
// The exponent is a 64-bit integer: operations on values of the type move
// it by a few hundred at most, so no computation here comes near its limits.
#pragma once

#include <cstdint>

#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

// A sign as the arithmetic carries it: a whole word, its bit where
// BVDecimalNumber keeps it. A flag of one bit is spilled in one byte and may
// be read back in eight, which then waits for the store to reach the cache.
enum class Sign : std::uint64_t { positive = 0, negative = std::uint64_t{1} << 16 };

constexpr Sign operator^(Sign a, Sign b) noexcept {
  return static_cast<Sign>(static_cast<std::uint64_t>(a) ^ static_cast<std::uint64_t>(b));
}
constexpr Sign signOf(bool negative) noexcept { return negative ? Sign::negative : Sign::positive; }

struct WideDecimal {
  // The coefficient, below 10^38, as two halves: products of two 64-bit
  // halves then stay 64 × 64-bit multiplications.
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  long long exponent = 0;
  Sign sign = Sign::positive;  // may be negative on zero; narrow() drops it

  u128 coefficient() const noexcept { return makeU128(hi, lo); }
  bool isZero() const noexcept { return (lo | hi) == 0; }
};

}  // namespace borvale::internal
