// BVExactFactor: an exact non-negative rational times an integer power of π,
// always in lowest terms, which is what every unit's factor to SI is. It is
// rounded to the decimal type once, at the end, to 38 digits, ties to even:
//
//   constexpr BVExactFactor foot = BVExactFactor::decimal("0.3048");
//   constexpr BVExactFactor inch = foot / 12;                 // 127/5000
//   constexpr BVExactFactor gallon = 231 * inch * inch * inch;  // 473176473/125000000000
//   gallon.multiplier()           // 3785411784 × 10^-12, exact
//   (BVExactFactor(1) / 60).multiplier()
//                                 // 16666666666666666666666666666666666667 × 10^-39,
//                                 // with the exact ratio 1/6 × 10^-1 beside it
//   BVExactFactor::pi() / 180     // the degree in radians: π/180
//   (BVExactFactor::pi() / 180).multiplier()
//                                 // 17453292519943295769236907684886127134 × 10^-39
//
// Every operation is constexpr, so a unit table's multipliers are built by
// the compiler; the same code serves expressions at run time. The integers
// are Boost.Multiprecision's fixed 512-bit cpp_int, checked: a result that
// does not fit (no unit comes near: the light-year is 54 bits) throws
// std::overflow_error, which stops the build in a constant. Rounding works
// in 1024-bit terms, and at run time in unbounded ones where a value's
// products outgrow them (a unit to the fifth power with π in it). A zero or
// a malformed decimal throws std::invalid_argument.
//
// Internal: installed headers never include this one.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitCatalog.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

// The terms of a factor.
using BVExactInteger = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
    512, 512, boost::multiprecision::unsigned_magnitude, boost::multiprecision::checked, void>>;

class BVExactFactor {
 public:
  using Integer = BVExactInteger;

  // One.
  constexpr BVExactFactor() = default;
  // A whole number; negative ones throw.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr BVExactFactor(T value)  // NOLINT: reads as a number in a relation
      : numerator_(nonNegative(value)) {}

  // numerator / denominator × π^piPower, reduced; a zero denominator throws.
  static constexpr BVExactFactor ratio(const Integer& numerator, const Integer& denominator, int piPower = 0) {
    if (denominator == 0) throw std::invalid_argument("an exact factor with a zero denominator");
    BVExactFactor f;
    f.numerator_ = numerator;
    f.denominator_ = denominator;
    f.piPower_ = numerator == 0 ? 0 : piPower;
    f.reduce();
    return f;
  }
  // π to the power `power`.
  static constexpr BVExactFactor pi(int power = 1) { return ratio(1, 1, power); }
  // The exact value of a decimal text: "0.3048", "1.602176634E-19", "1E6",
  // digits with at most one point and an optional exponent; anything else
  // (a sign, a space, no digits) throws std::invalid_argument.
  static constexpr BVExactFactor decimal(std::string_view text);

  constexpr const Integer& numerator() const noexcept { return numerator_; }
  constexpr const Integer& denominator() const noexcept { return denominator_; }
  constexpr int piPower() const noexcept { return piPower_; }
  constexpr bool isZero() const noexcept { return numerator_ == 0; }
  // No π in it.
  constexpr bool isRational() const noexcept { return piPower_ == 0; }
  // Rational with a finite decimal form: the denominator has no prime
  // factors but 2 and 5 (5/18 does not terminate).
  constexpr bool terminates() const {
    if (!isRational()) return false;
    Integer d = denominator_;
    while (d % 2 == 0) d /= 2;
    while (d % 5 == 0) d /= 5;
    return d == 1;
  }

  friend constexpr BVExactFactor operator*(const BVExactFactor& a, const BVExactFactor& b) {
    // Cross-reduced first, so the products stay as short as the result.
    BVExactFactor f;
    if (isWord(a.numerator_) && isWord(a.denominator_) && isWord(b.numerator_) && isWord(b.denominator_)) {
      // Terms of a word each, most units' (the kilowatt-hour, 3600000/1),
      // in the processor's arithmetic: the same reduced terms.
      const auto word = [](const Integer& x) { return static_cast<std::uint64_t>(x); };
      const std::uint64_t an = word(a.numerator_), ad = word(a.denominator_), bn = word(b.numerator_),
                          bd = word(b.denominator_);
      const std::uint64_t g1 = std::gcd(an, bd), g2 = std::gcd(bn, ad);
      f.numerator_ = product(an / g1, bn / g2);
      f.denominator_ = product(ad / g2, bd / g1);
    } else {
      const Integer g1 = gcd(a.numerator_, b.denominator_), g2 = gcd(b.numerator_, a.denominator_);
      f.numerator_ = (a.numerator_ / g1) * (b.numerator_ / g2);
      f.denominator_ = (a.denominator_ / g2) * (b.denominator_ / g1);
    }
    f.piPower_ = f.numerator_ == 0 ? 0 : a.piPower_ + b.piPower_;
    return f;
  }
  // A zero divisor throws.
  friend constexpr BVExactFactor operator/(const BVExactFactor& a, const BVExactFactor& b) { return a * b.reciprocal(); }
  // 1 / this; zero throws.
  constexpr BVExactFactor reciprocal() const {
    if (isZero()) throw std::invalid_argument("the reciprocal of zero");
    BVExactFactor f;
    f.numerator_ = denominator_;
    f.denominator_ = numerator_;
    f.piPower_ = -piPower_;
    return f;
  }
  // this^n, n of either sign.
  constexpr BVExactFactor power(int n) const {
    BVExactFactor base = n < 0 ? reciprocal() : *this, result;
    for (unsigned k = n < 0 ? static_cast<unsigned>(-(n + 1)) + 1 : static_cast<unsigned>(n); k != 0; k >>= 1) {
      if (k & 1) result = result * base;
      if (k > 1) base = base * base;
    }
    return result;
  }
  friend constexpr BVExactFactor operator+(const BVExactFactor& a, const BVExactFactor& b) {
    return a.combined(b, false);
  }
  // a − b; a negative result throws.
  friend constexpr BVExactFactor operator-(const BVExactFactor& a, const BVExactFactor& b) {
    return a.combined(b, true);
  }

  // Lowest terms make equal values equal terms.
  friend constexpr bool operator==(const BVExactFactor&, const BVExactFactor&) = default;

  // The value rounded once to 38 significant digits, ties to even, its
  // coefficient without trailing zeros (0.3048 stays 3048 × 10^-4), with the
  // exact fraction beside it where the value does not terminate and its
  // terms, without their factors of ten, fit 64 bits each. A value with π is
  // rounded from bounds on π of 60 digits, which must round alike (they do
  // unless the value lies within 10^-58 of a tie). Zero, or a value outside
  // the decimal range, throws std::domain_error.
  constexpr BVUnitMultiplier multiplier() const;
  // The same as a decimal number.
  BVDecimalNumber rounded() const { return multiplier().value(); }
  // value × this, rounded once to 38 digits, ties to even: what a conversion
  // through a factor that fits no 64-bit fraction does (a π in it, or long
  // terms), with no intermediate rounding.
  //
  //   (BVExactFactor::pi() / 180).applyTo(BVDecimalNumber(90))
  //       // 1.5707963267948966192313216916397514421 (π/2)
  //
  // A result outside the decimal range throws the decimal errors
  // (BVDecimalOverflowError, BVDecimalUnderflowError).
  BVDecimalNumber applyTo(const BVDecimalNumber& value) const;

  // The exact value for messages and tests: "127/5000", "648000/π",
  // "π^2/32400", "1" (a π power as π^n, terms as decimal integers).
  std::string text() const;

 private:
  // Double-width terms for rounding: a term times 10^(38 + 165) and a power
  // of π of 60 digits still fit.
  using Wide = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
      1024, 1024, boost::multiprecision::unsigned_magnitude, boost::multiprecision::checked, void>>;

  static constexpr bool isWord(const Integer& x) noexcept { return x == 0 || msb(x) < 64; }
  // x × y, exactly.
  static constexpr Integer product(std::uint64_t x, std::uint64_t y) {
    const u128 p = static_cast<u128>(x) * y;
    Integer r = hi64(p);
    r <<= 64;
    r |= lo64(p);
    return r;
  }
  template <class T>
  static constexpr Integer nonNegative(T value) {
    if (value < 0) throw std::invalid_argument("an exact factor below zero");
    return Integer(static_cast<unsigned long long>(value));
  }
  // Boost's gcd runs in constant expressions; its pow does not (1.74), hence
  // this power of ten.
  template <class I>
  static constexpr I pow10(int n) {
    I p = 1;
    for (; n >= 19; n -= 19) p *= 10000000000000000000ull;
    for (; n > 0; --n) p *= 10u;
    return p;
  }
  // The integer a string of decimal digits spells.
  template <class I>
  static constexpr I digitsOf(std::string_view digits) {
    I value = 0;
    for (const char c : digits) value = value * 10u + static_cast<unsigned>(c - '0');
    return value;
  }
  constexpr void reduce() {
    const Integer g = gcd(numerator_, denominator_);
    if (g > 1) {
      numerator_ /= g;
      denominator_ /= g;
    }
  }
  constexpr BVExactFactor combined(const BVExactFactor& b, bool subtract) const {
    if (isZero()) return subtract ? (b.isZero() ? b : throw std::domain_error("a negative exact value")) : b;
    if (b.isZero()) return *this;
    if (piPower_ != b.piPower_) throw std::domain_error("a sum of terms with different powers of π");
    const Integer left = numerator_ * b.denominator_, right = b.numerator_ * denominator_;
    if (subtract && left < right) throw std::domain_error("a negative exact value");
    return ratio(subtract ? left - right : left + right, denominator_ * b.denominator_, piPower_);
  }
  // Unbounded terms for the few values made at run time whose products
  // outgrow Wide: high powers of π (turn^5 is 32π^5) or long terms.
  using Unbounded = boost::multiprecision::cpp_int;

  // The 38-digit rounding of n/d: coefficient q below 10^38 and exponent e,
  // and whether it was exact.
  template <class W>
  static constexpr void roundQuotient(const W& n, const W& d, W& q, int& e, bool& exact);
  // The same for this × `times`, π included; q without trailing zeros. In
  // Wide where the products fit it, in Unbounded at run time otherwise.
  constexpr void roundedTimes(const Wide& times, Wide& q, int& e, bool& exact) const;
  template <class W>
  constexpr void roundedTimesIn(const W& times, W& q, int& e, bool& exact) const;
  void roundedTimesUnbounded(const Wide& times, Wide& q, int& e, bool& exact) const;

  Integer numerator_ = 1;
  Integer denominator_ = 1;
  int piPower_ = 0;
};

constexpr BVExactFactor BVExactFactor::decimal(std::string_view text) {
  Integer digits = 0;
  int exponent = 0;
  bool point = false, any = false;
  std::size_t i = 0;
  for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      if (point) throw std::invalid_argument("a decimal with a second point");
      point = true;
      continue;
    }
    digits = digits * 10u + static_cast<unsigned>(text[i] - '0');
    any = true;
    if (point) --exponent;
  }
  if (!any) throw std::invalid_argument("a decimal without digits");
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (i == text.size()) throw std::invalid_argument("a decimal exponent without digits");
    int power = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      power = power * 10 + (text[i] - '0');
      if (power > 1000) throw std::invalid_argument("a decimal exponent out of range");
    }
    exponent += negative ? -power : power;
  }
  if (i != text.size()) throw std::invalid_argument("a character that is not part of a decimal");
  return exponent < 0 ? ratio(digits, pow10<Integer>(-exponent)) : ratio(digits * pow10<Integer>(exponent), 1);
}

template <class W>
constexpr void BVExactFactor::roundQuotient(const W& n, const W& d, W& q, int& e, bool& exact) {
  constexpr int kDigits = BVDecimalNumber::kPrecision;
  const W limit = pow10<W>(kDigits);
  // n/d = q × 10^e with 10^37 <= q < 10^38, from an estimate of the decimal
  // exponent (bits × log10 2) that the loop corrects.
  e = ((static_cast<int>(msb(n)) - static_cast<int>(msb(d))) * 1233 >> 12) - (kDigits - 1);
  W r, divisor;
  for (;;) {
    divisor = e < 0 ? d : d * pow10<W>(e);
    const W scaled = e < 0 ? n * pow10<W>(-e) : n;
    q = scaled / divisor;
    r = scaled % divisor;
    if (q >= limit) {
      ++e;
    } else if (q * 10u < limit) {
      --e;
    } else {
      break;
    }
  }
  exact = r == 0;
  const W twice = r * 2u;
  if (twice > divisor || (twice == divisor && (q & 1u) != 0)) q += 1u;
  if (q == limit) {  // 99…9 rounded up to 10^38
    q = pow10<W>(kDigits - 1);
    ++e;
  }
}

template <class W>
constexpr void BVExactFactor::roundedTimesIn(const W& times, W& q, int& e, bool& exact) const {
  const W n = W(numerator_) * times, d = W(denominator_);
  if (isRational()) {
    roundQuotient(n, d, q, e, exact);
  } else {
    // π between bounds 10^-59 apart; the value lies between the two
    // quotients, which must round to the same decimal.
    const W low = digitsOf<W>("314159265358979323846264338327950288419716939937510582097494"),
            scale = pow10<W>(59);
    const int k = piPower_ < 0 ? -piPower_ : piPower_;
    W lowPower = 1, highPower = 1, scalePower = 1;
    for (int i = 0; i < k; ++i) {
      lowPower *= low;
      highPower *= low + 1u;
      scalePower *= scale;
    }
    W q2;
    int e2 = 0;
    if (piPower_ > 0) {
      roundQuotient<W>(n * lowPower, d * scalePower, q, e, exact);
      roundQuotient<W>(n * highPower, d * scalePower, q2, e2, exact);
    } else {
      roundQuotient<W>(n * scalePower, d * highPower, q, e, exact);
      roundQuotient<W>(n * scalePower, d * lowPower, q2, e2, exact);
    }
    if (q != q2 || e != e2) throw std::domain_error("a value with π too near a tie to round");
    exact = false;
  }
  while (q % 10u == 0) {
    q /= 10u;
    ++e;
  }
}

constexpr void BVExactFactor::roundedTimes(const Wide& times, Wide& q, int& e, bool& exact) const {
  // The quotient's larger side, π's bounds of 200 bits a power included,
  // and the 38 digits that scale the smaller side up to it.
  const auto bits = [](const auto& x) { return x == 0 ? 0 : static_cast<int>(msb(x)) + 1; };
  const int k = piPower_ < 0 ? -piPower_ : piPower_;
  const int needed = std::max(bits(numerator_) + bits(times), bits(denominator_)) + 200 * k + 140;
  if (std::is_constant_evaluated() || needed <= 1024)
    roundedTimesIn(times, q, e, exact);
  else
    roundedTimesUnbounded(times, q, e, exact);
}

constexpr BVUnitMultiplier BVExactFactor::multiplier() const {
  if (isZero()) throw std::domain_error("a multiplier of zero");
  Wide q;
  int e = 0;
  bool exact = false;
  roundedTimes(1, q, e, exact);
  if (e < BVDecimalNumber::kMinExponent || e > BVDecimalNumber::kMaxExponent)
    throw std::domain_error("a multiplier outside the decimal range");
  constexpr unsigned long long kLow = ~0ull;
  BVUnitMultiplier m{.mantissa = static_cast<std::uint64_t>(q & kLow),
                     .exponent = static_cast<std::int16_t>(e),
                     .mantissaHigh = static_cast<std::uint64_t>(q >> 64)};
  if (exact || !isRational()) return m;
  // The fraction a conversion uses, its factors of ten as the exponent.
  Integer n = numerator_, d = denominator_;
  int tens = 0;
  for (; n % 10 == 0; n /= 10) ++tens;
  for (; d % 10 == 0; d /= 10) --tens;
  if (msb(n) >= 64 || msb(d) >= 64) return m;
  m.ratioNumerator = static_cast<std::uint64_t>(n);
  m.ratioDenominator = static_cast<std::uint64_t>(d);
  m.ratioExponent = static_cast<std::int16_t>(tens);
  return m;
}

}  // namespace borvale::internal
