#include "units/BVExactFactor.h"

namespace borvale::inline v1::internal {

std::string BVExactFactor::text() const {
  std::string text = numerator_.str();
  const int k = piPower_ < 0 ? -piPower_ : piPower_;
  std::string pi = k == 0 ? "" : (k == 1 ? "\u03C0" : "\u03C0^" + std::to_string(k));
  if (piPower_ > 0) text = numerator_ == 1 ? pi : text + pi;
  if (denominator_ == 1 && piPower_ >= 0) return text;
  text += '/';
  text += denominator_ == 1 ? "" : denominator_.str();
  if (piPower_ < 0) text += pi;
  return text;
}

void BVExactFactor::roundedTimesUnbounded(const Wide& times, Wide& q, int& e, bool& exact) const {
  Unbounded wide;
  roundedTimesIn(Unbounded(times), wide, e, exact);
  q = Wide(wide);  // below 10^38
}

BVDecimalNumber BVExactFactor::applyTo(const BVDecimalNumber& value) const {
  if (value.isZero() || isZero()) return BVDecimalNumber();
  const Wide coefficient = (Wide(value.coefficientHigh()) << 64) | Wide(value.coefficientLow());
  Wide q;
  int e = 0;
  bool exact = false;
  roundedTimes(coefficient, q, e, exact);
  e += value.exponent();
  constexpr unsigned long long kLow = ~0ull;
  const auto clamped = static_cast<std::int16_t>(e < -30000 ? -30000 : (e > 30000 ? 30000 : e));
  return BVDecimalNumber::decimalNumberWithCoefficient(static_cast<std::uint64_t>(q >> 64),
                                                       static_cast<std::uint64_t>(q & kLow), clamped, value.isNegative());
}

}  // namespace borvale::internal
