// Fixed-width unsigned integers of 128 and 256 bits for the decimal type:
// the coefficient is a u128 (below 10^38), a full product or a scaled
// dividend is a U256 (below 10^77). Nothing here allocates or throws.
//
//   U256 p = mul128(pow10_128(37), 5);          // 5 × 10^37, exactly
//   std::uint64_t r = divSmall(p, pow10Divisor(1));   // p = 5 × 10^36, r = 0
//   digitCount(p)                               // 37
#pragma once

#include <bit>
#include <cstdint>

#include "borvale/BVPreparedDivisor.h"

namespace borvale::inline v1::internal {

__extension__ typedef unsigned __int128 u128;

inline constexpr u128 makeU128(std::uint64_t hi, std::uint64_t lo) { return (static_cast<u128>(hi) << 64) | lo; }
inline constexpr std::uint64_t hi64(u128 v) { return static_cast<std::uint64_t>(v >> 64); }
inline constexpr std::uint64_t lo64(u128 v) { return static_cast<std::uint64_t>(v); }

// Little-endian limbs: value = w[0] + w[1]·2^64 + w[2]·2^128 + w[3]·2^192.
struct U256 {
  std::uint64_t w[4] = {0, 0, 0, 0};

  constexpr U256() = default;
  constexpr explicit U256(u128 v) : w{lo64(v), hi64(v), 0, 0} {}

  constexpr bool fits128() const { return (w[2] | w[3]) == 0; }
  constexpr u128 low128() const { return makeU128(w[1], w[0]); }
  constexpr bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
};

constexpr int compare(const U256& a, const U256& b) {
  for (int i = 3; i >= 0; --i) {
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  }
  return 0;
}

constexpr U256 add(const U256& a, const U256& b) {
  U256 r;
  std::uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 s = static_cast<u128>(a.w[i]) + b.w[i] + carry;
    r.w[i] = lo64(s);
    carry = hi64(s);
  }
  return r;
}

// a - b; the caller guarantees a >= b.
constexpr U256 sub(const U256& a, const U256& b) {
  U256 r;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 d = static_cast<u128>(a.w[i]) - b.w[i] - borrow;
    r.w[i] = lo64(d);
    borrow = hi64(d) != 0 ? 1 : 0;
  }
  return r;
}

// The full 256-bit product of two 128-bit values.
constexpr U256 mul128(u128 a, u128 b) {
  const std::uint64_t a0 = lo64(a), a1 = hi64(a), b0 = lo64(b), b1 = hi64(b);
  const u128 p00 = static_cast<u128>(a0) * b0;
  const u128 p01 = static_cast<u128>(a0) * b1;
  const u128 p10 = static_cast<u128>(a1) * b0;
  const u128 p11 = static_cast<u128>(a1) * b1;
  U256 r;
  r.w[0] = lo64(p00);
  const u128 mid = static_cast<u128>(hi64(p00)) + lo64(p01) + lo64(p10);
  r.w[1] = lo64(mid);
  const u128 high = static_cast<u128>(hi64(mid)) + hi64(p01) + hi64(p10) + lo64(p11);
  r.w[2] = lo64(high);
  r.w[3] = hi64(high) + hi64(p11);
  return r;
}

// a × b truncated to 256 bits; the caller guarantees the product fits.
constexpr U256 mul(const U256& a, u128 b) {
  const U256 low = mul128(a.low128(), b);
  const U256 high = mul128(makeU128(a.w[3], a.w[2]), b);  // × 2^128
  U256 shifted;
  shifted.w[2] = high.w[0];
  shifted.w[3] = high.w[1];
  return add(low, shifted);
}

// (hi·2^64 + lo) / d with hi < d, so that the quotient fits 64 bits: one
// hardware divide where there is one. For a divisor that is not known in
// advance; one that is (a power of ten, a table row's) is prepared and
// divided by with the functions below, which only multiply.
inline std::uint64_t div128by64(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& rem) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  std::uint64_t q, r;
  __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
  rem = r;
  return q;
#else
  const u128 n = makeU128(hi, lo);
  const std::uint64_t q = static_cast<std::uint64_t>(n / d);
  rem = static_cast<std::uint64_t>(n - static_cast<u128>(q) * d);
  return q;
#endif
}

// --- division by a prepared divisor ----------------------------------------
// A divisor known in advance (a power of ten, a table row's numerator) is
// prepared once with its reciprocal (BVPreparedDivisor.h); dividing by it
// then takes two products per limb instead of a divide instruction, with
// exactly the quotient and remainder of the division. Where the processor
// has a fast divide of 128 by 64 bits, x86-64's divq, it stays the faster:
// on the machines this was measured on, a conversion through the
// reciprocal took 20.8 ns against 18.0 ns through divq (conversion_bench).
// Elsewhere (aarch64 divides 128 bits by a library call) the reciprocal
// serves. Both are tested against each other everywhere.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline constexpr bool kDivideInstruction = true;
#else
inline constexpr bool kDivideInstruction = false;
#endif

// (u1·2^64 + u0) / n for a normalised n (top bit set) and u1 < n, with v its
// reciprocal: algorithm 4 of Möller and Granlund (2011). Two products; the
// second adjustment is rare.
inline std::uint64_t div2by1(std::uint64_t u1, std::uint64_t u0, std::uint64_t n, std::uint64_t v,
                             std::uint64_t& rem) noexcept {
  // (q1, q0) = v × u1 + (u1, u0) + (1, 0), modulo 2^128, in 64-bit halves
  // so that nothing of 128 bits is kept across the steps.
  const u128 p = static_cast<u128>(v) * u1;
  const std::uint64_t q0 = lo64(p) + u0;
  std::uint64_t q1 = hi64(p) + u1 + static_cast<std::uint64_t>(q0 < u0) + 1;
  std::uint64_t r = u0 - q1 * n;  // modulo 2^64
  // Taken about half the time, so without a branch to mispredict.
  const std::uint64_t over = std::uint64_t{0} - static_cast<std::uint64_t>(r > q0);
  q1 += over;
  r += n & over;
  if (r >= n) [[unlikely]] {
    ++q1;
    r -= n;
  }
  rem = r;
  return q1;
}

// The bits of x that a left shift by s (0 to 63) moves out of its limb; none
// for s = 0, where x >> (64 − s) would not be defined.
inline constexpr std::uint64_t carriedOut(std::uint64_t x, int s) noexcept { return (x >> 1) >> (63 - s); }

// (n2·2^128 + n1·2^64 + n0) / d for n2 < d through the reciprocal: the
// quotient, which fits 128 bits, and the remainder.
inline u128 reciprocalDivide192(std::uint64_t n2, std::uint64_t n1, std::uint64_t n0, const BVPreparedDivisor& d,
                                std::uint64_t& rem) noexcept {
  const int s = d.shift;
  const std::uint64_t n = d.value << s;
  std::uint64_t r;
  const std::uint64_t q1 = div2by1((n2 << s) | carriedOut(n1, s), (n1 << s) | carriedOut(n0, s), n, d.reciprocal, r);
  const std::uint64_t q0 = div2by1(r, n0 << s, n, d.reciprocal, r);
  rem = r >> s;
  return makeU128(q1, q0);
}

// n / d for a 64-bit n through the reciprocal.
inline std::uint64_t reciprocalDivide64(std::uint64_t n, const BVPreparedDivisor& d, std::uint64_t& rem) noexcept {
  const int s = d.shift;
  std::uint64_t r;
  const std::uint64_t q = div2by1(carriedOut(n, s), n << s, d.value << s, d.reciprocal, r);
  rem = r >> s;
  return q;
}

// (n2·2^128 + n1·2^64 + n0) / d for n2 < d: the quotient and remainder, by
// a divisor not prepared (the divide instruction) or prepared.
inline u128 divide192(std::uint64_t n2, std::uint64_t n1, std::uint64_t n0, std::uint64_t d, std::uint64_t& rem) {
  const std::uint64_t q1 = div128by64(n2, n1, d, rem);
  return makeU128(q1, div128by64(rem, n0, d, rem));
}
inline u128 divide192(std::uint64_t n2, std::uint64_t n1, std::uint64_t n0, const BVPreparedDivisor& d,
                      std::uint64_t& rem) noexcept {
  if constexpr (kDivideInstruction) return divide192(n2, n1, n0, d.value, rem);
  return reciprocalDivide192(n2, n1, n0, d, rem);
}

// n / d for a 64-bit n, by a divisor not prepared or prepared.
inline std::uint64_t divide64(std::uint64_t n, std::uint64_t d, std::uint64_t& rem) noexcept {
  rem = n % d;
  return n / d;
}
inline std::uint64_t divide64(std::uint64_t n, const BVPreparedDivisor& d, std::uint64_t& rem) noexcept {
  if constexpr (kDivideInstruction) return divide64(n, d.value, rem);
  return reciprocalDivide64(n, d, rem);
}

// v / d for a 128-bit v; returns the quotient, the remainder in rem.
inline u128 divSmall128(u128 v, const BVPreparedDivisor& d, std::uint64_t& rem) noexcept {
  if constexpr (kDivideInstruction) {
    std::uint64_t hi = hi64(v), qhi = 0;
    if (hi >= d.value) {
      qhi = hi / d.value;
      hi %= d.value;
    }
    return makeU128(qhi, div128by64(hi, lo64(v), d.value, rem));
  }
  return reciprocalDivide192(0, hi64(v), lo64(v), d, rem);
}

// x /= d in place through the reciprocal; returns the remainder.
inline std::uint64_t reciprocalDivSmall(U256& x, const BVPreparedDivisor& d) noexcept {
  int top = 3;
  while (top > 0 && x.w[top] == 0) --top;
  const int s = d.shift;
  const std::uint64_t n = d.value << s;
  std::uint64_t r = carriedOut(x.w[top], s);  // below 2^s, so below n
  for (int i = top; i >= 0; --i) {
    const std::uint64_t low = (x.w[i] << s) | (i > 0 ? carriedOut(x.w[i - 1], s) : 0);
    x.w[i] = div2by1(r, low, n, d.reciprocal, r);
  }
  return r >> s;
}

// x /= d in place; returns the remainder.
inline std::uint64_t divSmall(U256& x, const BVPreparedDivisor& d) noexcept {
  if constexpr (!kDivideInstruction) return reciprocalDivSmall(x, d);
  int top = 3;
  while (top > 0 && x.w[top] == 0) --top;
  std::uint64_t r = 0;
  if (x.w[top] < d.value) {  // the leading limb only feeds the remainder
    r = x.w[top];
    x.w[top] = 0;
    --top;
  }
  for (int i = top; i >= 0; --i) x.w[i] = div128by64(r, x.w[i], d.value, r);
  return r;
}

// a × b for a 64-bit b, truncated to 256 bits.
constexpr U256 mulSmall(const U256& a, std::uint64_t b) {
  U256 r;
  std::uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 p = static_cast<u128>(a.w[i]) * b + carry;
    r.w[i] = lo64(p);
    carry = hi64(p);
  }
  return r;
}

// n / d for a divisor of more than 64 bits (Knuth's algorithm D on 64-bit
// limbs). The caller guarantees the quotient fits 128 bits.
u128 divLarge(const U256& n, u128 d, u128& rem);

// --- powers of ten -------------------------------------------------------

inline constexpr std::uint64_t kPow10_64[20] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};

struct Pow10Tables {
  u128 p128[39];  // 10^0 .. 10^38
  U256 p256[78];  // 10^0 .. 10^77
};

constexpr Pow10Tables makePow10Tables() {
  Pow10Tables t{};
  u128 v = 1;
  for (int i = 0; i < 39; ++i, v *= 10) t.p128[i] = v;
  U256 w(1);
  for (int i = 0; i < 78; ++i) {
    t.p256[i] = w;
    w = mul(w, 10);
  }
  return t;
}

inline constexpr Pow10Tables kPow10 = makePow10Tables();

inline constexpr u128 pow10_128(int n) { return kPow10.p128[n]; }

// 10^0 .. 10^19 prepared as divisors: the powers of ten that rounding and
// digit writing divide by.
struct Pow10Divisors {
  BVPreparedDivisor d[20];
};

constexpr Pow10Divisors makePow10Divisors() {
  Pow10Divisors t{};
  for (int i = 0; i < 20; ++i) t.d[i] = BVPreparedDivisor(kPow10_64[i]);
  return t;
}

inline constexpr Pow10Divisors kPow10Divisors = makePow10Divisors();

inline constexpr const BVPreparedDivisor& pow10Divisor(int n) { return kPow10Divisors.d[n]; }

// Decimal digits of v (1 for 0).
inline int digitCount64(std::uint64_t v) {
  const int bits = 64 - std::countl_zero(v | 1);
  const int guess = (bits * 1233) >> 12;  // floor(bits · log10 2)
  return guess + ((v | 1) >= kPow10_64[guess] ? 1 : 0);  // | 1: zero has one digit
}

inline int digitCount128(u128 v) {
  if (hi64(v) == 0) return digitCount64(lo64(v));
  const int bits = 128 - std::countl_zero(hi64(v));
  const int guess = (bits * 1233) >> 12;
  return guess + (v >= kPow10.p128[guess] ? 1 : 0);
}

inline int digitCount(const U256& v) {
  int top = 3;
  while (top > 0 && v.w[top] == 0) --top;
  if (top <= 1) return digitCount128(v.low128());
  const int bits = 64 * top + 64 - std::countl_zero(v.w[top]);
  const int guess = (bits * 1233) >> 12;
  return guess + (compare(v, kPow10.p256[guess]) >= 0 ? 1 : 0);
}

}  // namespace borvale::internal
