// The decimal type's arithmetic, inline, for every file that computes with
// it: the operators (BVDecimalArithmetic.cpp), conversions that round once
// (BVExactConversion.cpp) and temperature, whose steps run in one function.
// Each operation computes the exact result, or enough of it plus a sticky
// remainder, in 128- or 256-bit integers, rounds once to 38 digits (ties to
// even) at whatever exponent that takes; finish() then places the exponent
// in range or throws:
//
//   WideDecimal third = divideWide(widen(BVDecimalNumber(1)), widen(BVDecimalNumber(3)));
//   finish(third, "division")   // 0.33333333333333333333333333333333333333
//
// Operands whose coefficients fit 64 bits, as unit multipliers do, take
// paths that stay in registers: one 64 × 64-bit product, two 128 ÷ 64-bit
// divisions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "borvale/BVDecimalNumber.h"
#include "core/internal/BVWideDecimal.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

struct BVDecimalAccess {
  static BVDecimalNumber make(u128 c, long long e, Sign sign) noexcept {
    static_assert(static_cast<std::uint64_t>(Sign::negative) == BVDecimalNumber::kSignBit);
    BVDecimalNumber r;
    r.lo_ = lo64(c);
    r.hi_ = hi64(c);
    r.exponentAndSign_ = static_cast<std::uint16_t>(e) | (c != 0 ? static_cast<std::uint64_t>(sign) : 0);
    return r;
  }
  static Sign signOf(const BVDecimalNumber& v) noexcept {
    return static_cast<Sign>(v.exponentAndSign_ & BVDecimalNumber::kSignBit);
  }
  static WideDecimal widen(const BVDecimalNumber& v) noexcept { return {v.lo_, v.hi_, v.exponent(), signOf(v)}; }
};

inline WideDecimal widen(const BVDecimalNumber& value) noexcept { return BVDecimalAccess::widen(value); }

inline constexpr int kMinExponent = BVDecimalNumber::kMinExponent;
inline constexpr int kMaxExponent = BVDecimalNumber::kMaxExponent;
inline constexpr int kDigits = BVDecimalNumber::kPrecision;
inline constexpr u128 kCoefficientLimit = pow10_128(kDigits);  // 10^38

// --- the range ---------------------------------------------------------------

enum class Range { ok, overflow, underflow };

// Puts a coefficient below 10^38 at an exponent the type holds: a too large
// exponent is traded for zeros appended to the coefficient, a too small one
// for trailing zeros removed from it. Anything else is out of range.
inline Range place(u128 c, long long e, Sign sign, BVDecimalNumber& out) noexcept {
  if (c == 0) {
    out = BVDecimalNumber();
    return Range::ok;
  }
  if (e > kMaxExponent) {
    const long long shift = e - kMaxExponent;
    if (shift > kDigits - digitCount128(c)) return Range::overflow;
    c *= pow10_128(static_cast<int>(shift));
    e = kMaxExponent;
  } else if (e < kMinExponent) {
    const long long shift = kMinExponent - e;
    if (shift >= kDigits) return Range::underflow;
    const u128 p = pow10_128(static_cast<int>(shift));
    if (c % p != 0) return Range::underflow;
    c /= p;
    e = kMinExponent;
  }
  out = BVDecimalAccess::make(c, e, sign);
  return Range::ok;
}

// The range errors, naming `subject` ("result of division", "the value of ...").
[[noreturn]] void throwRange(Range r, const std::string& subject);
// The same for "result of <operation>"; kept out of the callers' code.
[[noreturn, gnu::noinline, gnu::cold]] void throwResultRange(Range r, const char* operation);

// The coefficient of a result whose exponent lies outside the range, moved
// to the nearest exponent the type holds (place() above); throws the range
// error, naming "result of <operation>", when it cannot be.
[[gnu::noinline]] u128 coefficientPlacedInRange(u128 c, long long e, const char* operation);

// The rounded result of an operation, placed in range or thrown. One value
// built at the end, from scalars: a copy of a value stored field by field,
// or merged from two paths in memory, waits for the stores to reach the cache.
[[gnu::always_inline]] inline BVDecimalNumber finish(u128 c, long long e, Sign sign, const char* operation) {
  if (e < kMinExponent || e > kMaxExponent) [[unlikely]] {
    c = coefficientPlacedInRange(c, e, operation);
    e = c == 0 ? 0 : e < kMinExponent ? kMinExponent : kMaxExponent;
  }
  return BVDecimalAccess::make(c, e, sign);
}

[[gnu::always_inline]] inline BVDecimalNumber finish(const WideDecimal& v, const char* operation) {
  return finish(v.coefficient(), v.exponent, v.sign, operation);
}

// The same without throwing: the range, and the value in `out` when it fits.
[[gnu::always_inline]] inline Range finishInRange(const WideDecimal& v, BVDecimalNumber& out) noexcept {
  if (v.exponent < kMinExponent || v.exponent > kMaxExponent) [[unlikely]]
    return place(v.coefficient(), v.exponent, v.sign, out);
  out = BVDecimalAccess::make(v.coefficient(), v.exponent, v.sign);
  return Range::ok;
}

// The value as a BVDecimalNumber; BVDecimalOverflowError or
// BVDecimalUnderflowError, naming "result of <operation>", when it does not fit.
inline BVDecimalNumber narrow(const WideDecimal& value, const char* operation) { return finish(value, operation); }

// A result of the arithmetic below; a zero's sign is dropped by finish().
inline WideDecimal result(u128 c, long long e, Sign sign) noexcept { return {lo64(c), hi64(c), e, sign}; }

// --- rounding ----------------------------------------------------------------

// Adds one to a coefficient that rounds up, keeping it below 10^38.
inline u128 roundUp(u128 c, long long& e) {
  ++c;
  if (c == kCoefficientLimit) {
    c = pow10_128(kDigits - 1);
    ++e;
  }
  return c;
}

// v (below 10^39) with its last digit rounded away, ties to even.
inline u128 dropOneDigit(u128 v, long long& e) {
  std::uint64_t r;
  u128 q = divSmall128(v, pow10Divisor(1), r);
  ++e;
  if (r > 5 || (r == 5 && (q & 1) != 0)) q = roundUp(q, e);
  return q;
}

// x rounded to 38 digits, ties to even. With sticky, the exact value lies
// strictly between x and x + 1 (a remainder too small to keep). x is below
// 10^77, so at most 38 digits are dropped.
inline u128 roundWide(const U256& x, bool sticky, long long& e) {
  const int n = digitCount(x);
  if (n <= kDigits) return x.low128();
  const int p = n - kDigits;
  U256 q = x;
  u128 r;
  if (p <= 19) {
    r = divSmall(q, pow10Divisor(p));
  } else {
    const std::uint64_t r1 = divSmall(q, pow10Divisor(19));
    const std::uint64_t r2 = divSmall(q, pow10Divisor(p - 19));
    r = static_cast<u128>(r2) * kPow10_64[19] + r1;
  }
  u128 c = q.low128();
  e += p;
  const u128 half = 5 * pow10_128(p - 1);
  if (r > half || (r == half && (sticky || (c & 1) != 0))) c = roundUp(c, e);
  return c;
}

// --- addition ----------------------------------------------------------------

// The operands of a sum, the one with the larger exponent first: `d` places
// apart (at most 80: past that the smaller one only ever counts as a sticky
// remainder), the first with `na` digits.
struct Addends {
  u128 ca, cb;
  long long ea, eb;
  Sign sa, sb;
  int d, na;
};

// Both operands aligned in 128 bits (d + na <= 38): the exact sum or
// difference, at most one digit to round away.
[[gnu::always_inline]] inline WideDecimal sumAligned(const Addends& x) noexcept {
  long long e = x.eb;
  const u128 A = x.ca * pow10_128(x.d);
  if (x.sa == x.sb) {
    u128 s = A + x.cb;
    if (s >= kCoefficientLimit) s = dropOneDigit(s, e);
    return result(s, e, x.sa);
  }
  if (A >= x.cb) return result(A - x.cb, e, x.sa);
  return result(x.cb - A, e, x.sb);
}

// The larger operand widened to exactly 38 digits: the smaller one splits
// into B, aligned with it, and R, its t digits below, which only round.
// False when a difference falls below 38 digits, where digits of R are
// needed (sumWide).
[[gnu::always_inline]] inline bool sumAt38Digits(const Addends& x, WideDecimal& out) noexcept {
  const int k = kDigits - x.na;
  const int t = x.d - k;  // at least 1
  const u128 A = x.ca * pow10_128(k);
  u128 B = 0, R = x.cb;
  if (t <= 19) {
    std::uint64_t r;
    B = divSmall128(x.cb, pow10Divisor(t), r);
    R = r;
  } else if (t < kDigits) {
    std::uint64_t r1, r2;
    B = divSmall128(divSmall128(x.cb, pow10Divisor(19), r1), pow10Divisor(t - 19), r2);
    R = static_cast<u128>(r2) * kPow10_64[19] + r1;
  }
  // R / 10^t against one half; when t > 38, R < 10^38 is always below it.
  const u128 half = t <= kDigits ? 5 * pow10_128(t - 1) : ~u128{0};
  long long ew = x.ea - k;
  if (x.sa == x.sb) {
    u128 sum = A + B;  // below 2 × 10^38
    if (sum >= kCoefficientLimit) {
      std::uint64_t digit;
      sum = divSmall128(sum, pow10Divisor(1), digit);
      ++ew;
      if (digit > 5 || (digit == 5 && (R != 0 || (sum & 1) != 0))) sum = roundUp(sum, ew);
    } else if (R > half || (R == half && (sum & 1) != 0)) {
      sum = roundUp(sum, ew);
    }
    out = result(sum, ew, x.sa);
    return true;
  }
  // A - B - R / 10^t, with A >= 10^37 > B.
  u128 diff = A - B;
  if (R == 0) {
    out = result(diff, ew, x.sa);
    return true;
  }
  --diff;  // the value is diff + (1 - R / 10^t)
  if (diff < pow10_128(kDigits - 1)) return false;
  // 1 - R/10^t is above one half when R is below it
  if (R < half || (R == half && (diff & 1) != 0)) diff = roundUp(diff, ew);
  out = result(diff, ew, x.sa);
  return true;
}

// The larger operand widened to 40 digits at most in 256 bits; digits of
// the smaller one below that only decide rounding, as a sticky remainder.
inline WideDecimal sumWide(const Addends& x) noexcept {
  const int k = std::min(x.d, 40 - x.na);
  const U256 A = mul(kPow10.p256[k], x.ca);
  U256 B;
  bool sticky = false;
  if (k == x.d) {
    B = U256(x.cb);
  } else if (x.d - k >= kDigits) {
    sticky = true;
  } else {
    // cb / 10^(d-k) and whether anything is left, in at most two 64-bit steps
    const int drop = x.d - k;
    std::uint64_t r1 = 0, r2 = 0;
    u128 q = divSmall128(x.cb, pow10Divisor(std::min(drop, 19)), r1);
    if (drop > 19) q = divSmall128(q, pow10Divisor(drop - 19), r2);
    B = U256(q);
    sticky = (r1 | r2) != 0;
  }
  U256 sum;
  if (x.sa == x.sb) {
    sum = add(A, B);
  } else {
    sum = sub(A, B);
    if (sticky) sum = sub(sum, U256(1));
  }
  long long e = x.ea - k;
  const u128 c = roundWide(sum, sticky, e);
  return result(c, e, x.sa);
}

// a + b, or a − b when negateB.
[[gnu::always_inline]] inline WideDecimal addSigned(const WideDecimal& a, const WideDecimal& b, bool negateB) noexcept {
  if (b.isZero()) return a;
  const Sign sb = b.sign ^ (negateB ? Sign::negative : Sign::positive);
  if (a.isZero()) return result(b.coefficient(), b.exponent, sb);
  Addends x{a.coefficient(), b.coefficient(), a.exponent, b.exponent, a.sign, sb, 0, 0};
  if (x.ea < x.eb) {
    std::swap(x.ca, x.cb);
    std::swap(x.ea, x.eb);
    std::swap(x.sa, x.sb);
  }
  x.d = static_cast<int>(std::min(x.ea - x.eb, 80LL));
  x.na = digitCount128(x.ca);
  if (x.d + x.na <= kDigits) return sumAligned(x);
  WideDecimal out;
  if (sumAt38Digits(x, out)) return out;
  return sumWide(x);
}

// --- multiplication ------------------------------------------------------------

[[gnu::always_inline]] inline WideDecimal multiplyWide(const WideDecimal& a, const WideDecimal& b) noexcept {
  const Sign sign = a.sign ^ b.sign;
  long long e = a.exponent + b.exponent;
  if ((a.hi | b.hi) == 0) {  // one 64 × 64 → 128-bit product, at most 39 digits
    u128 p = static_cast<u128>(a.lo) * b.lo;
    if (p >= kCoefficientLimit) p = dropOneDigit(p, e);
    return result(p, e, sign);
  }
  const u128 ca = a.coefficient(), cb = b.coefficient();
  if (hi64(ca) == 0 || hi64(cb) == 0) {  // 128 × 64 bits, as a 38-digit value times a table multiplier
    const u128 wide = hi64(ca) != 0 ? ca : cb;
    const std::uint64_t narrow = lo64(hi64(ca) != 0 ? cb : ca);
    const u128 low = static_cast<u128>(lo64(wide)) * narrow;
    const u128 high = static_cast<u128>(hi64(wide)) * narrow + hi64(low);
    U256 t;
    t.w[0] = lo64(low);
    t.w[1] = lo64(high);
    t.w[2] = hi64(high);
    if (t.w[2] == 0 && t.low128() < kCoefficientLimit) return result(t.low128(), e, sign);
    const int p = digitCount(t) - kDigits;
    if (p <= 19) {
      // One division by 10^p: the quotient is below 10^38 < 2^127, so the
      // top limb is below 10^p.
      std::uint64_t r;
      u128 c = divide192(t.w[2], t.w[1], t.w[0], pow10Divisor(p), r);
      e += p;
      const std::uint64_t half = 5 * kPow10_64[p - 1];
      if (r > half || (r == half && (c & 1) != 0)) c = roundUp(c, e);
      return result(c, e, sign);
    }
  }
  const U256 p = mul128(ca, cb);
  const u128 c = roundWide(p, false, e);
  return result(c, e, sign);
}

// --- division ------------------------------------------------------------------

// The power of ten the dividend is scaled by so that the quotient has
// exactly 38 digits: one more when its leading digits are smaller than the
// divisor's.
[[gnu::always_inline]] inline int quotientScale(u128 ca, u128 cb, int na, int nb) noexcept {
  int s = kDigits - 1 + nb - na;
  if ((hi64(ca) | hi64(cb)) == 0) {
    constexpr int kWide = 20;  // both scaled to 20 digits: 64 × 64-bit products
    if (static_cast<u128>(lo64(ca)) * kPow10_64[kWide - na] < static_cast<u128>(lo64(cb)) * kPow10_64[kWide - nb]) ++s;
  } else if (ca * pow10_128(kDigits - na) < cb * pow10_128(kDigits - nb)) {
    ++s;
  }
  return s;
}

// The quotient q with remainder r of a division by cb, rounded to nearest,
// ties to even.
[[gnu::always_inline]] inline WideDecimal roundedQuotient(u128 q, u128 r, u128 cb, long long e, Sign sign) noexcept {
  const u128 twice = r << 1;  // r < divisor < 2^127
  if (twice > cb || (twice == cb && (q & 1) != 0)) q = roundUp(q, e);
  return result(q, e, sign);
}

// a / b for a non-zero a and a divisor b of 64 bits that is not a power of
// ten, dividing by `divisor`: b's coefficient itself (the hardware divides)
// or b's coefficient prepared (multiplications only). The quotient is below
// 2^127, so the scaled dividend is below 2^191: three limbs, the top one
// below the divisor.
template <class Divisor>
[[gnu::always_inline]] inline WideDecimal divideBy64(const WideDecimal& a, const WideDecimal& b, int na, int nb,
                                                     const Divisor& divisor) noexcept {
  const Sign sign = a.sign ^ b.sign;
  const int s = quotientScale(a.coefficient(), b.lo, na, nb);
  const long long e = a.exponent - b.exponent - s;
  std::uint64_t n0, n1, n2;
  if (a.hi == 0) {
    const U256& p = kPow10.p256[s];
    const u128 m0 = static_cast<u128>(p.w[0]) * a.lo;
    const u128 m1 = static_cast<u128>(p.w[1]) * a.lo + hi64(m0);
    const u128 m2 = static_cast<u128>(p.w[2]) * a.lo + hi64(m1);
    n0 = lo64(m0);
    n1 = lo64(m1);
    n2 = lo64(m2);
  } else {  // 20 digits or more: s <= 38
    const U256 n = mul128(a.coefficient(), pow10_128(s));
    n0 = n.w[0];
    n1 = n.w[1];
    n2 = n.w[2];
  }
  std::uint64_t rem;
  const u128 q = divide192(n2, n1, n0, divisor, rem);
  if (rem == 0 && a.hi == 0) {
    // An exact whole quotient (36 ft in inches) keeps its short coefficient,
    // so the next operation on it takes the 64-bit paths.
    std::uint64_t r;
    const std::uint64_t whole = divide64(a.lo, divisor, r);
    if (r == 0) return result(whole, a.exponent - b.exponent, sign);
  }
  return roundedQuotient(q, rem, b.lo, e, sign);
}

// a / b; the divisor is not zero.
[[gnu::always_inline]] inline WideDecimal divideWide(const WideDecimal& a, const WideDecimal& b) noexcept {
  const u128 ca = a.coefficient(), cb = b.coefficient();
  if (ca == 0) return WideDecimal();
  const int na = digitCount128(ca), nb = digitCount128(cb);
  if (b.hi == 0) {
    if (b.lo == kPow10_64[nb - 1])  // 1, 10, 1000 ...: only the exponent moves
      return result(ca, a.exponent - b.exponent - (nb - 1), a.sign ^ b.sign);
    return divideBy64(a, b, na, nb, b.lo);
  }
  const int s = quotientScale(ca, cb, na, nb);
  const U256 n = a.hi == 0 ? mulSmall(kPow10.p256[s], a.lo)
                 : s <= kDigits ? mul128(ca, pow10_128(s))
                                : mul(kPow10.p256[s], ca);
  u128 r;
  const u128 q = divLarge(n, cb, r);
  return roundedQuotient(q, r, cb, a.exponent - b.exponent - s, a.sign ^ b.sign);
}

// a / b for a divisor b of 64 bits whose coefficient `prepared` holds:
// divideWide's result, without a hardware division.
[[gnu::always_inline]] inline WideDecimal divideByPrepared(const WideDecimal& a, const WideDecimal& b,
                                                           const BVPreparedDivisor& prepared) noexcept {
  if (a.isZero()) return WideDecimal();
  const int na = digitCount128(a.coefficient()), nb = digitCount64(b.lo);
  if (b.lo == kPow10_64[nb - 1]) return result(a.coefficient(), a.exponent - b.exponent - (nb - 1), a.sign ^ b.sign);
  return divideBy64(a, b, na, nb, prepared);
}

// --- on wide values, for computations of several steps ---------------------------

inline WideDecimal add(const WideDecimal& a, const WideDecimal& b) noexcept { return addSigned(a, b, false); }
inline WideDecimal subtract(const WideDecimal& a, const WideDecimal& b) noexcept { return addSigned(a, b, true); }
inline WideDecimal multiply(const WideDecimal& a, const WideDecimal& b) noexcept { return multiplyWide(a, b); }

// BVDecimalDivideByZeroError, naming the dividend when there is one in the
// type's range.
[[noreturn, gnu::noinline, gnu::cold]] void throwDivisionByZero(const BVDecimalNumber* dividend);

// Throws BVDecimalDivideByZeroError for a zero divisor.
inline WideDecimal divide(const WideDecimal& dividend, const WideDecimal& divisor) {
  if (divisor.isZero()) throwDivisionByZero(nullptr);
  return divideWide(dividend, divisor);
}

}  // namespace borvale::internal
