// Exact positive rationals that the compiler evaluates, so that a table row
// states its unit as the relation that defines it and the multiplier follows
// from that relation, rounded once:
//
//   constexpr Exact foot = decimal("0.3048");
//   constexpr Exact inch = foot / 12;
//   constexpr BVUnitMultiplier gallon = 231 * inch * inch * inch;  // 3785411784 × 10^-12, exact
//   constexpr BVUnitMultiplier third = Exact(1) / 60;
//       // 16666666666666666666666666666666666667 × 10^-39: 38 digits, ties to even
//
// Numerator and denominator are integers of up to 512 bits, reduced only by
// their common factors of two: a definition multiplies a handful of short
// factors, so they stay far below that. Everything here is consteval; an
// overflow, a zero or a malformed text stops the build.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVUnitCatalog.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1::internal {

class Exact {
 public:
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  consteval Exact(T value) : Exact(Wide(checkedPositive(value)), Wide(1)) {}  // NOLINT: reads as a number

  friend consteval Exact operator*(const Exact& a, const Exact& b) {
    return Exact(a.num_ * b.num_, a.den_ * b.den_);
  }
  friend consteval Exact operator/(const Exact& a, const Exact& b) {
    return Exact(a.num_ * b.den_, a.den_ * b.num_);
  }

  // The value rounded once to 38 significant digits, ties to even, its
  // coefficient without trailing zeros: 0.3048 stays 3048 × 10^-4.
  consteval operator BVUnitMultiplier() const {  // NOLINT: a row takes a relation as its multiplier
    constexpr int kDigits = BVDecimalNumber::kPrecision;
    const Wide limit = Wide::pow10(kDigits);
    // value = q × 10^e with 10^37 <= q < 10^38, from an estimate of the
    // decimal exponent (bits × log10 2) that the loop corrects.
    int e = ((num_.bitLength() - den_.bitLength()) * 1233 >> 12) - (kDigits - 1);
    Wide q, r, d;
    for (;;) {
      d = e < 0 ? den_ : den_ * Wide::pow10(e);
      Wide::divide(e < 0 ? num_ * Wide::pow10(-e) : num_, d, q, r);
      if (!(q < limit)) {
        ++e;
      } else if (q.timesSmall(10) < limit) {
        --e;
      } else {
        break;
      }
    }
    const bool terminates = r.isZero();
    const int half = compare(r + r, d);
    if (half > 0 || (half == 0 && q.isOdd())) q = q + 1;
    if (!(q < limit)) {  // 99…9 rounded up to 10^38
      q = Wide::pow10(kDigits - 1);
      ++e;
    }
    for (std::uint64_t digit = 0;;) {
      const Wide shorter = q.dividedBySmall(10, digit);
      if (digit != 0) break;
      q = shorter;
      ++e;
    }
    if (e < BVDecimalNumber::kMinExponent || e > BVDecimalNumber::kMaxExponent)
      throw "a multiplier outside the decimal range";
    const u128 c = q.low128();
    BVUnitMultiplier m{.mantissa = lo64(c), .exponent = static_cast<std::int16_t>(e), .mantissaHigh = hi64(c)};
    if (!terminates) putRatio(m);
    return m;
  }

  // "0.45359237", "1.602176634E-19": the text's exact value.
  friend consteval Exact decimal(const char* text);

 private:
  // An unsigned integer of up to 512 bits: little-endian 64-bit limbs, of
  // which the first `size` are in use. Every loop runs over the limbs in use
  // only, so that the compiler's budget for constant evaluation (clang counts
  // steps) covers a table of dozens of rows.
  struct Wide {
    static constexpr int kLimbs = 8;
    std::uint64_t limb[kLimbs] = {};
    int size = 0;

    consteval Wide() = default;
    consteval Wide(std::uint64_t v) : limb{v}, size(v != 0 ? 1 : 0) {}  // NOLINT

    static consteval Wide pow10(int n) {
      Wide w = 1;
      for (; n >= 19; n -= 19) w = w.timesSmall(kPow10_64[19]);
      return w.timesSmall(kPow10_64[n]);
    }

    consteval bool isZero() const { return size == 0; }
    consteval bool isOdd() const { return (limb[0] & 1) != 0; }
    consteval int bitLength() const {
      return size == 0 ? 0 : 64 * size - std::countl_zero(limb[size - 1]);
    }
    consteval u128 low128() const {
      if (size > 2) throw "a coefficient of more than 128 bits";
      return makeU128(limb[1], limb[0]);
    }
    consteval void trim() {
      while (size > 0 && limb[size - 1] == 0) --size;
    }

    friend consteval int compare(const Wide& a, const Wide& b) {
      if (a.size != b.size) return a.size < b.size ? -1 : 1;
      for (int i = a.size - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
      return 0;
    }
    friend consteval bool operator<(const Wide& a, const Wide& b) { return compare(a, b) < 0; }

    friend consteval Wide operator+(const Wide& a, const Wide& b) {
      Wide s;
      s.size = a.size > b.size ? a.size : b.size;
      std::uint64_t carry = 0;
      for (int i = 0; i < s.size; ++i) {
        const u128 t = static_cast<u128>(a.limb[i]) + b.limb[i] + carry;
        s.limb[i] = lo64(t);
        carry = hi64(t);
      }
      s.put(s.size, carry);
      return s;
    }
    // a - b for a >= b.
    friend consteval Wide operator-(const Wide& a, const Wide& b) {
      Wide s;
      s.size = a.size;
      std::uint64_t borrow = 0;
      for (int i = 0; i < a.size; ++i) {
        const u128 t = static_cast<u128>(a.limb[i]) - b.limb[i] - borrow;
        s.limb[i] = lo64(t);
        borrow = hi64(t) != 0 ? 1 : 0;
      }
      s.trim();
      return s;
    }
    friend consteval Wide operator*(const Wide& a, const Wide& b) {
      std::uint64_t t[2 * kLimbs] = {};
      for (int i = 0; i < a.size; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < b.size; ++j) {
          const u128 s = static_cast<u128>(a.limb[i]) * b.limb[j] + t[i + j] + carry;
          t[i + j] = lo64(s);
          carry = hi64(s);
        }
        t[i + b.size] = carry;
      }
      Wide p;
      for (int i = 0; i < a.size + b.size; ++i) {
        if (i >= kLimbs) {
          if (t[i] != 0) throw "an exact value of more than 512 bits";
          continue;
        }
        p.limb[i] = t[i];
      }
      p.size = a.size + b.size < kLimbs ? a.size + b.size : kLimbs;
      p.trim();
      return p;
    }
    consteval Wide timesSmall(std::uint64_t m) const { return *this * Wide(m); }
    // this ÷ d for a divisor of one limb; the remainder goes to `rest`.
    consteval Wide dividedBySmall(std::uint64_t d, std::uint64_t& rest) const {
      Wide q;
      q.size = size;
      std::uint64_t r = 0;
      for (int i = size - 1; i >= 0; --i) {
        const u128 t = makeU128(r, limb[i]);
        q.limb[i] = lo64(t / d);
        r = lo64(t % d);
      }
      q.trim();
      rest = r;
      return q;
    }
    // n = q × d + r: by limbs for a one-limb divisor, else by shifting and
    // subtracting over the quotient's bits.
    static consteval void divide(const Wide& n, const Wide& d, Wide& q, Wide& r) {
      if (d.size == 1) {
        std::uint64_t rest = 0;
        q = n.dividedBySmall(d.limb[0], rest);
        r = Wide(rest);
        return;
      }
      q = Wide();
      r = n;
      int shift = n.bitLength() - d.bitLength();
      if (shift < 0) return;
      Wide shifted = d.shiftedLeft(shift);
      for (; shift >= 0; --shift) {
        if (!(r < shifted)) {
          r = r - shifted;
          q.setBit(shift);
        }
        shifted = shifted.shiftedRight(1);
      }
    }
    consteval Wide shiftedLeft(int bits) const {
      Wide w;
      const int limbs = bits / 64, rest = bits % 64;
      for (int i = 0; i < size; ++i) {
        const u128 t = static_cast<u128>(limb[i]) << rest;
        w.put(i + limbs, lo64(t));
        w.put(i + limbs + 1, hi64(t));
      }
      w.trim();
      return w;
    }
    consteval Wide shiftedRight(int bits) const {
      Wide w;
      const int limbs = bits / 64, rest = bits % 64;
      for (int i = limbs; i < size; ++i) {
        const std::uint64_t above = i + 1 < size && rest != 0 ? limb[i + 1] << (64 - rest) : 0;
        w.limb[i - limbs] = (limb[i] >> rest) | above;
      }
      w.size = size > limbs ? size - limbs : 0;
      w.trim();
      return w;
    }
    consteval int trailingZeroBits() const {
      int i = 0;
      while (limb[i] == 0) ++i;
      return 64 * i + std::countr_zero(limb[i]);
    }
    // Ors `bits` into limb i, which must lie within the 512 bits unless zero.
    consteval void put(int i, std::uint64_t bits) {
      if (bits == 0) return;
      if (i >= kLimbs) throw "an exact value of more than 512 bits";
      limb[i] |= bits;
      if (i >= size) size = i + 1;
    }
    consteval void setBit(int i) { put(i / 64, std::uint64_t{1} << (i % 64)); }
  };

  // The exact value as the fraction a conversion uses, in lowest terms with
  // its factors of ten as the exponent, when both terms fit 64 bits; a value
  // whose terms are longer (one built on π) keeps only its rounded decimal.
  consteval void putRatio(BVUnitMultiplier& m) const {
    if (num_.size > 2 || den_.size > 2) return;
    u128 n = num_.low128(), d = den_.low128();
    for (u128 a = n, b = d; b != 0;) {  // Euclid: a becomes the gcd
      const u128 rest = a % b;
      a = b;
      b = rest;
      if (b == 0) {
        n /= a;
        d /= a;
      }
    }
    int exponent = 0;
    for (; n % 10 == 0; n /= 10) ++exponent;
    for (; d % 10 == 0; d /= 10) --exponent;
    if (hi64(n) != 0 || hi64(d) != 0) return;
    m.ratioNumerator = lo64(n);
    m.ratioDenominator = lo64(d);
    m.ratioExponent = static_cast<std::int16_t>(exponent);
  }

  // Common factors of two are dropped, which keeps the integers short.
  consteval Exact(const Wide& num, const Wide& den) {
    if (num.isZero() || den.isZero()) throw "an exact value of zero";
    const int twos = num.trailingZeroBits() < den.trailingZeroBits() ? num.trailingZeroBits() : den.trailingZeroBits();
    num_ = num.shiftedRight(twos);
    den_ = den.shiftedRight(twos);
  }

  template <class T>
  static consteval std::uint64_t checkedPositive(T value) {
    if (value <= 0) throw "a unit factor must be positive";
    return static_cast<std::uint64_t>(value);
  }

  Wide num_;
  Wide den_;
};

// A multiplier that its table computes anew on every call (a quotient of
// the decimal type), which conversions take as the exact `relation`:
//
//   {BVAngleUnitArcminute, …, computedOnEachCall(arcminute, Exact(1) / 60), "1/60°"}
consteval BVUnitMultiplier computedOnEachCall(BVDecimalNumber (*compute)(), const Exact& relation) {
  BVUnitMultiplier m = relation;
  m.compute = compute;
  return m;
}

consteval Exact decimal(const char* text) {
  Exact::Wide digits = 0;
  int exponent = 0;
  bool point = false, any = false;
  const char* p = text;
  for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p) {
    if (*p == '.') {
      if (point) throw "a second decimal point";
      point = true;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    any = true;
    if (point) --exponent;
  }
  if (!any) throw "a decimal without digits";
  if (*p == 'E' || *p == 'e') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int power = 0;
    if (*p < '0' || *p > '9') throw "an exponent without digits";
    for (; *p >= '0' && *p <= '9'; ++p) power = power * 10 + (*p - '0');
    exponent += negative ? -power : power;
  }
  if (*p != '\0') throw "a character that is not part of a decimal";
  return exponent < 0 ? Exact(digits, Exact::Wide::pow10(-exponent))
                      : Exact(digits * Exact::Wide::pow10(exponent), 1);
}

}  // namespace borvale::internal
