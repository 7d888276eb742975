/// @file
/// BVPreparedDivisor: a divisor below 2^64 together with its reciprocal,
/// computed once (at compile time for every row of a unit table), so that
/// dividing by it takes two multiplications instead of a hardware division
/// (N. Möller and T. Granlund, "Improved division by invariant integers",
/// IEEE Transactions on Computers 60(2), 2011). The quotient and remainder
/// are exactly those of the division; only the time differs.
///
///     constexpr borvale::BVPreparedDivisor mile(1609344);
///     mile.shift        // 43: 1609344 × 2^43 is the normalised divisor, top bit set
///     mile.reciprocal   // floor((2^128 − 1) ÷ (1609344 × 2^43)) − 2^64
///
/// Conversions prepare what they divide by themselves (BVUnitDescription
/// carries each row's); a caller never needs to build one.
#pragma once

#include <bit>
#include <cstdint>

namespace borvale::inline v1 {

/// A 64-bit divisor and its reciprocal; value 0 stands for none.
struct BVPreparedDivisor {
  std::uint64_t value = 0;       ///< The divisor; 0 when none is prepared.
  std::uint64_t reciprocal = 0;  ///< floor((2^128 − 1) ÷ (value × 2^shift)) − 2^64.
  int shift = 0;                 ///< The leading zero bits of value.

  /// None.
  constexpr BVPreparedDivisor() noexcept = default;

  /// `divisor` prepared; 0 gives none.
  constexpr explicit BVPreparedDivisor(std::uint64_t divisor) noexcept
      : value(divisor), shift(divisor == 0 ? 0 : std::countl_zero(divisor)) {
    if (divisor == 0) return;
    // The quotient of ((2^64 − 1 − n) × 2^64 + 2^64 − 1) ÷ n for the
    // normalised n, one bit at a time: it is evaluated when a table is
    // compiled, never on a conversion's path.
    const std::uint64_t n = divisor << shift;
    std::uint64_t rest = ~n;  // 2^64 − 1 − n, below n
    for (int bit = 63; bit >= 0; --bit) {
      const bool carry = (rest >> 63) != 0;
      rest = (rest << 1) | 1;  // the dividend's low word is all ones
      if (carry || rest >= n) {
        rest -= n;  // modulo 2^64: right also when the shift carried out
        reciprocal |= std::uint64_t{1} << bit;
      }
    }
  }

  /// Whether a divisor is prepared.
  constexpr explicit operator bool() const noexcept { return value != 0; }
};

}  // namespace borvale
