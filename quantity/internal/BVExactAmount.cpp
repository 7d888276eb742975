#include "quantity/internal/BVExactAmount.h"

#include <stdexcept>
#include <string>

namespace borvale::inline v1::internal {
namespace {

BVExactFactor tenTo(int n) { return BVExactFactor(10).power(n); }

ExactAmount signedAs(bool negative, BVExactFactor magnitude, int exponent) {
  const bool zero = magnitude.isZero();
  ExactAmount r;
  r.negative = negative && !zero;
  r.magnitude = std::move(magnitude);
  r.exponent = zero ? 0 : exponent;
  return r;
}

// value × 10^shift, the range checked by the decimal type: far beyond it
// either way, it says which.
BVDecimalNumber shifted(const BVDecimalNumber& value, long shift) {
  if (shift > 400) shift = 400;
  if (shift < -400) shift = -400;
  return value.decimalNumberByMultiplyingByPowerOf10(static_cast<std::int16_t>(shift));
}

// a < b, for two of one power of π.
bool less(const BVExactFactor& a, const BVExactFactor& b) {
  return a.numerator() * b.denominator() < b.numerator() * a.denominator();
}

}  // namespace

ExactAmount ExactAmount::of(const BVDecimalNumber& value) {
  BVExactInteger coefficient = value.coefficientHigh();
  coefficient <<= 64;
  coefficient |= value.coefficientLow();
  return signedAs(value.isNegative(), BVExactFactor::ratio(coefficient, 1), value.exponent());
}

ExactAmount operator*(const ExactAmount& a, const BVExactFactor& f) {
  return signedAs(a.negative, a.magnitude * f, a.exponent);
}

ExactAmount operator/(const ExactAmount& a, const BVExactFactor& f) {
  return signedAs(a.negative, a.magnitude / f, a.exponent);
}

ExactAmount operator*(const ExactAmount& a, const ExactAmount& b) {
  return signedAs(a.negative != b.negative, a.magnitude * b.magnitude, a.exponent + b.exponent);
}

ExactAmount operator+(const ExactAmount& a, const ExactAmount& b) {
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  if (a.magnitude.piPower() != b.magnitude.piPower())
    throw std::domain_error("a sum of terms with different powers of π");
  const int exponent = a.exponent < b.exponent ? a.exponent : b.exponent;
  const BVExactFactor x = a.magnitude * tenTo(a.exponent - exponent), y = b.magnitude * tenTo(b.exponent - exponent);
  if (a.negative == b.negative) return signedAs(a.negative, x + y, exponent);
  // Opposite signs: the larger magnitude keeps its sign.
  return less(x, y) ? signedAs(b.negative, y - x, exponent) : signedAs(a.negative, x - y, exponent);
}

ExactAmount ExactAmount::operator-() const { return signedAs(!negative, magnitude, exponent); }

ExactAmount operator-(const ExactAmount& a, const ExactAmount& b) { return a + -b; }

BVDecimalNumber ExactAmount::rounded() const { return roundedTo(BVDecimalNumber::kPrecision); }

BVDecimalNumber ExactAmount::roundedTo(int digits) const {
  if (isZero()) return BVDecimalNumber();
  if (!magnitude.isRational()) {
    // Powers of ten out of the magnitude first, so that its rounding stays
    // in the decimal range whatever the exponent: bits × log10(2), about.
    const long bits = static_cast<long>(msb(magnitude.numerator())) - static_cast<long>(msb(magnitude.denominator()));
    const int order = static_cast<int>((bits * 1233) >> 12);
    const BVExactFactor scaled = order >= 0 ? magnitude / tenTo(order) : magnitude * tenTo(-order);
    BVDecimalNumber value = shifted(scaled.rounded(), static_cast<long>(exponent) + order);
    if (digits < BVDecimalNumber::kPrecision) value = value.roundedToSignificantDigits(digits);
    return negative ? -value : value;
  }
  // n/d × 10^exponent = q × 10^(exponent - k), q of `digits` digits, from an
  // estimate of k that the loop corrects; the remainder decides the tie.
  const BVExactInteger& n = magnitude.numerator();
  const BVExactInteger& d = magnitude.denominator();
  const BVExactInteger low = tenTo(digits - 1).numerator(), high = low * 10;
  const long bits = static_cast<long>(msb(n)) - static_cast<long>(msb(d));
  int k = digits - 1 - static_cast<int>((bits * 1233) >> 12);
  BVExactInteger q, r, divisor;
  for (;;) {
    const BVExactInteger scale = tenTo(k < 0 ? -k : k).numerator();
    divisor = k < 0 ? d * scale : d;
    const BVExactInteger dividend = k < 0 ? n : n * scale;
    q = dividend / divisor;
    r = dividend % divisor;
    if (q >= high) {
      --k;
    } else if (q < low) {
      ++k;
    } else {
      break;
    }
  }
  const BVExactInteger twice = r * 2;
  if (twice > divisor || (twice == divisor && (q & 1) != 0)) ++q;
  if (q == high) {
    q = low;
    --k;
  }
  const BVExactInteger mask = ~std::uint64_t{0};
  const BVDecimalNumber coefficient = BVDecimalNumber::decimalNumberWithCoefficient(
      static_cast<std::uint64_t>(q >> 64), static_cast<std::uint64_t>(q & mask), 0, false);
  const BVDecimalNumber value = shifted(coefficient, static_cast<long>(exponent) - k);
  return negative ? -value : value;
}

BVExactInteger ExactAmount::floor() const {
  if (!magnitude.isRational()) throw std::domain_error("the whole part of an amount with π");
  const BVExactInteger scale = tenTo(exponent < 0 ? -exponent : exponent).numerator();
  return exponent < 0 ? magnitude.numerator() / (magnitude.denominator() * scale)
                      : magnitude.numerator() * scale / magnitude.denominator();
}

ExactAmount ExactAmount::ofInteger(const BVExactInteger& n) { return signedAs(false, BVExactFactor::ratio(n, 1), 0); }

std::strong_ordering operator<=>(const ExactAmount& a, const ExactAmount& b) {
  const ExactAmount difference = a - b;
  if (difference.isZero()) return std::strong_ordering::equal;
  return difference.negative ? std::strong_ordering::less : std::strong_ordering::greater;
}

std::string textOf(const ExactAmount& amount) {
  const BVExactFactor value =
      amount.exponent >= 0 ? amount.magnitude * tenTo(amount.exponent) : amount.magnitude / tenTo(-amount.exponent);
  return (amount.negative ? "-" : "") + value.text();
}

}  // namespace borvale::internal
