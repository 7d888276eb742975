// An exact signed amount, ± magnitude × 10^exponent, for quantities and
// the steps of a conversion that must not round before the end: 1/3 ft is
// exactly 4 in, 5 ft 10 in is exactly 35/6 ft, 1/2 °C is exactly 32.9 °F.
// The power of ten is kept apart so that 1e150 km holds small terms.
//
//   ExactAmount third = ExactAmount::of(BVDecimalNumber(1)) / BVExactFactor(3);
//   (third * BVExactFactor(12)).rounded()      // 4
//   (ExactAmount::of(-5) + ExactAmount::of(2)).rounded()   // -3
#pragma once

#include <compare>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "units/BVExactFactor.h"

namespace borvale::inline v1::internal {

struct ExactAmount {
  bool negative = false;        // never set on zero
  BVExactFactor magnitude = 0;  // may carry π, from a unit's factor
  int exponent = 0;

  // Exactly a decimal number.
  static ExactAmount of(const BVDecimalNumber& value);

  bool isZero() const noexcept { return magnitude.isZero(); }

  friend ExactAmount operator*(const ExactAmount& a, const BVExactFactor& f);
  // A zero divisor throws std::invalid_argument.
  friend ExactAmount operator/(const ExactAmount& a, const BVExactFactor& f);
  friend ExactAmount operator*(const ExactAmount& a, const ExactAmount& b);
  // Terms with different powers of π throw std::domain_error.
  friend ExactAmount operator+(const ExactAmount& a, const ExactAmount& b);
  friend ExactAmount operator-(const ExactAmount& a, const ExactAmount& b);
  ExactAmount operator-() const;

  // The amount rounded once to 38 digits, ties to even. Throws the decimal
  // range errors when it lies beyond the decimal range, std::overflow_error
  // when its terms outgrow what the exact factors hold.
  BVDecimalNumber rounded() const;
  // The same to `digits` significant digits, 1 to 38, rounded once (an
  // amount with π: within a unit of the last digit).
  BVDecimalNumber roundedTo(int digits) const;

  // The whole number at or below a non-negative amount without π (7/2: 3).
  BVExactInteger floor() const;
  static ExactAmount ofInteger(const BVExactInteger& n);

  // The order of a and b; std::domain_error for different powers of π.
  friend std::strong_ordering operator<=>(const ExactAmount& a, const ExactAmount& b);
  friend bool operator==(const ExactAmount& a, const ExactAmount& b) { return (a <=> b) == 0; }
};

// "1/3", "35/6", "-2.5", "π/180": the exact value in lowest terms, for
// messages and BVQuantity::exactAmount().
std::string textOf(const ExactAmount& amount);

}  // namespace borvale::internal
