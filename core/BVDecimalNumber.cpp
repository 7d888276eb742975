// BVDecimalNumber: every operation computes the exact result, or enough of
// it plus a sticky remainder, in 128- or 256-bit integers, rounds once to 38
// digits (ties to even) and then places the exponent in range. Operands
// whose coefficients fit 64 bits, as unit multipliers do, take paths that
// stay in registers: one 64 × 64-bit product, two hardware divisions.
#include "borvale/BVDecimalNumber.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "borvale/BVQuoted.h"
#include "core/internal/BVExactConversion.h"
#include "core/internal/BVWideDecimal.h"
#include "core/internal/uint128.h"

namespace borvale::inline v1 {

using internal::digitCount;
using internal::digitCount128;
using internal::divSmall;
using internal::divSmall128;
using internal::hi64;
using internal::kPow10;
using internal::kPow10_64;
using internal::lo64;
using internal::makeU128;
using internal::pow10_128;
using internal::u128;
using internal::U256;

using internal::WideDecimal;

struct internal::BVDecimalAccess {
  static BVDecimalNumber make(u128 c, long long e, bool negative) noexcept {
    BVDecimalNumber r;
    r.lo_ = lo64(c);
    r.hi_ = hi64(c);
    r.exponent_ = static_cast<std::int16_t>(e);
    r.negative_ = negative && c != 0;
    return r;
  }
  static WideDecimal widen(const BVDecimalNumber& v) noexcept { return {v.lo_, v.hi_, v.exponent_, v.negative_}; }
};

namespace {

using Access = internal::BVDecimalAccess;

constexpr int kMin = BVDecimalNumber::kMinExponent;
constexpr int kMax = BVDecimalNumber::kMaxExponent;
constexpr int kDigits = BVDecimalNumber::kPrecision;
constexpr u128 kCoefficientLimit = pow10_128(kDigits);  // 10^38

enum class Range { ok, overflow, underflow };

// Puts a coefficient below 10^38 at an exponent the type holds: a too large
// exponent is traded for zeros appended to the coefficient, a too small one
// for trailing zeros removed from it. Anything else is out of range.
Range place(u128 c, long long e, bool negative, BVDecimalNumber& out) noexcept {
  if (c == 0) {
    out = BVDecimalNumber();
    return Range::ok;
  }
  if (e > kMax) {
    const long long shift = e - kMax;
    if (shift > kDigits - digitCount128(c)) return Range::overflow;
    c *= pow10_128(static_cast<int>(shift));
    e = kMax;
  } else if (e < kMin) {
    const long long shift = kMin - e;
    if (shift >= kDigits) return Range::underflow;
    const u128 p = pow10_128(static_cast<int>(shift));
    if (c % p != 0) return Range::underflow;
    c /= p;
    e = kMin;
  }
  out = Access::make(c, e, negative);
  return Range::ok;
}

[[noreturn]] void throwRange(Range r, const std::string& subject) {
  if (r == Range::overflow) throw BVDecimalOverflowError("decimal overflow: " + subject + " exceeds 38 digits × 10^127");
  throw BVDecimalUnderflowError("decimal underflow: " + subject +
                                " is below the range and cannot be held at 10^-165 without losing digits");
}

[[noreturn, gnu::noinline, gnu::cold]] void throwResultRange(Range r, const char* operation) {
  throwRange(r, std::string("result of ") + operation);
}

// The rounded result of an operation, placed in range or thrown.
inline BVDecimalNumber finish(u128 c, long long e, bool negative, const char* operation) {
  if (e >= kMin && e <= kMax) [[likely]]
    return Access::make(c, e, negative);
  BVDecimalNumber out;
  const Range r = place(c, e, negative, out);
  if (r != Range::ok) throwResultRange(r, operation);
  return out;
}

inline BVDecimalNumber finish(const WideDecimal& v, const char* operation) {
  return finish(v.coefficient(), v.exponent, v.negative, operation);
}

// A result of the arithmetic below; a zero's sign is dropped by finish().
inline WideDecimal result(u128 c, long long e, bool negative) noexcept { return {lo64(c), hi64(c), e, negative}; }

// The message names the dividend when there is one in the type's range.
[[noreturn, gnu::noinline, gnu::cold]] void throwDivisionByZero(const BVDecimalNumber* dividend) {
  if (dividend == nullptr) throw BVDecimalDivideByZeroError("decimal division by zero");
  throw BVDecimalDivideByZeroError("decimal division by zero: " + dividend->stringValue() + " / 0");
}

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
  u128 q = divSmall128(v, 10, r);
  ++e;
  if (r > 5 || (r == 5 && (q & 1) != 0)) q = roundUp(q, e);
  return q;
}

// x rounded to 38 digits, ties to even. With sticky, the exact value lies
// strictly between x and x + 1 (a remainder too small to keep). x is below
// 10^77, so at most 38 digits are dropped.
u128 roundWide(const U256& x, bool sticky, long long& e) {
  const int n = digitCount(x);
  if (n <= kDigits) return x.low128();
  const int p = n - kDigits;
  U256 q = x;
  u128 r;
  if (p <= 19) {
    r = divSmall(q, kPow10_64[p]);
  } else {
    const std::uint64_t r1 = divSmall(q, kPow10_64[19]);
    const std::uint64_t r2 = divSmall(q, kPow10_64[p - 19]);
    r = static_cast<u128>(r2) * kPow10_64[19] + r1;
  }
  u128 c = q.low128();
  e += p;
  const u128 half = 5 * pow10_128(p - 1);
  if (r > half || (r == half && (sticky || (c & 1) != 0))) c = roundUp(c, e);
  return c;
}

// --- arithmetic on wide values -------------------------------------------
// Each function returns the exact result rounded once to 38 digits, at
// whatever exponent that takes; finish() or narrow() places it in range.

[[gnu::always_inline]] inline WideDecimal addSigned(const WideDecimal& a, const WideDecimal& b, bool negateB) noexcept {
  if (b.isZero()) return a;
  bool sa = a.negative, sb = b.negative != negateB;
  u128 ca = a.coefficient(), cb = b.coefficient();
  if (ca == 0) return result(cb, b.exponent, sb);
  long long ea = a.exponent, eb = b.exponent;
  if (ea < eb) {
    std::swap(ca, cb);
    std::swap(ea, eb);
    std::swap(sa, sb);
  }
  // Past 80 places the smaller operand only ever counts as a sticky
  // remainder, so a larger distance (wide intermediates) is taken as 80.
  const int d = static_cast<int>(std::min(ea - eb, 80LL));
  const int na = digitCount128(ca);
  long long e = eb;

  if (d + na <= kDigits) {  // aligned, both operands fit 128 bits
    const u128 A = ca * pow10_128(d);
    if (sa == sb) {
      u128 s = A + cb;
      if (s >= kCoefficientLimit) s = dropOneDigit(s, e);
      return result(s, e, sa);
    }
    if (A >= cb) return result(A - cb, e, sa);
    return result(cb - A, e, sb);
  }

  // The larger operand widened to exactly 38 digits: the smaller one splits
  // into B, aligned with it, and R, its t digits below, which only round.
  {
    const int k = kDigits - na;
    const int t = d - k;  // at least 1
    const u128 A = ca * pow10_128(k);
    u128 B = 0, R = cb;
    if (t <= 19) {
      std::uint64_t r;
      B = divSmall128(cb, kPow10_64[t], r);
      R = r;
    } else if (t < kDigits) {
      std::uint64_t r1, r2;
      B = divSmall128(divSmall128(cb, kPow10_64[19], r1), kPow10_64[t - 19], r2);
      R = static_cast<u128>(r2) * kPow10_64[19] + r1;
    }
    // R / 10^t against one half; when t > 38, R < 10^38 is always below it.
    const u128 half = t <= kDigits ? 5 * pow10_128(t - 1) : ~u128{0};
    long long ew = ea - k;
    if (sa == sb) {
      u128 sum = A + B;  // below 2 × 10^38
      if (sum >= kCoefficientLimit) {
        std::uint64_t digit;
        sum = divSmall128(sum, 10, digit);
        ++ew;
        if (digit > 5 || (digit == 5 && (R != 0 || (sum & 1) != 0))) sum = roundUp(sum, ew);
      } else if (R > half || (R == half && (sum & 1) != 0)) {
        sum = roundUp(sum, ew);
      }
      return result(sum, ew, sa);
    }
    // A - B - R / 10^t, with A >= 10^37 > B.
    u128 diff = A - B;
    if (R == 0) return result(diff, ew, sa);
    --diff;  // the value is diff + (1 - R / 10^t)
    if (diff >= pow10_128(kDigits - 1)) {
      // 1 - R/10^t is above one half when R is below it
      if (R < half || (R == half && (diff & 1) != 0)) diff = roundUp(diff, ew);
      return result(diff, ew, sa);
    }
    // The difference fell below 38 digits: digits of R are needed, below.
  }

  // The larger operand is widened to 40 digits at most; digits of the smaller
  // one below that only decide rounding, as a sticky remainder.
  const int k = std::min(d, 40 - na);
  const U256 A = internal::mul(kPow10.p256[k], ca);
  U256 B;
  bool sticky = false;
  if (k == d) {
    B = U256(cb);
  } else if (d - k >= kDigits) {
    sticky = true;
  } else {
    // cb / 10^(d-k) and whether anything is left, in at most two 64-bit steps
    const int drop = d - k;
    std::uint64_t r1 = 0, r2 = 0;
    u128 q = divSmall128(cb, kPow10_64[std::min(drop, 19)], r1);
    if (drop > 19) q = divSmall128(q, kPow10_64[drop - 19], r2);
    B = U256(q);
    sticky = (r1 | r2) != 0;
  }
  U256 x;
  if (sa == sb) {
    x = internal::add(A, B);
  } else {
    x = internal::sub(A, B);
    if (sticky) x = internal::sub(x, U256(1));
  }
  e = ea - k;
  const u128 c = roundWide(x, sticky, e);
  return result(c, e, sa);
}

[[gnu::always_inline]] inline WideDecimal multiplyWide(const WideDecimal& a, const WideDecimal& b) noexcept {
  const bool negative = a.negative != b.negative;
  long long e = a.exponent + b.exponent;
  if ((a.hi | b.hi) == 0) {  // one 64 × 64 → 128-bit product, at most 39 digits
    u128 p = static_cast<u128>(a.lo) * b.lo;
    if (p >= kCoefficientLimit) p = dropOneDigit(p, e);
    return result(p, e, negative);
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
    if (t.w[2] == 0 && t.low128() < kCoefficientLimit) return result(t.low128(), e, negative);
    const int p = digitCount(t) - kDigits;
    if (p <= 19) {
      // One division by 10^p in two hardware steps: the quotient is below
      // 10^38 < 2^127, so the top limb is below 10^p and each step fits.
      const std::uint64_t d = kPow10_64[p];
      std::uint64_t r;
      const std::uint64_t q1 = internal::div128by64(t.w[2], t.w[1], d, r);
      const std::uint64_t q0 = internal::div128by64(r, t.w[0], d, r);
      u128 c = makeU128(q1, q0);
      e += p;
      const std::uint64_t half = 5 * kPow10_64[p - 1];
      if (r > half || (r == half && (c & 1) != 0)) c = roundUp(c, e);
      return result(c, e, negative);
    }
  }
  const U256 p = internal::mul128(ca, cb);
  const u128 c = roundWide(p, false, e);
  return result(c, e, negative);
}

// The divisor is not zero.
[[gnu::always_inline]] inline WideDecimal divideWide(const WideDecimal& a, const WideDecimal& b) noexcept {
  const u128 ca = a.coefficient(), cb = b.coefficient();
  if (ca == 0) return WideDecimal();
  const bool negative = a.negative != b.negative;
  const std::uint64_t aHi = hi64(ca), aLo = lo64(ca), bHi = hi64(cb), bLo = lo64(cb);
  const int na = digitCount128(ca), nb = digitCount128(cb);
  if (bHi == 0 && bLo == kPow10_64[nb - 1]) {  // 1, 10, 1000 ...: only the exponent moves
    return result(ca, a.exponent - b.exponent - (nb - 1), negative);
  }
  // Scale the dividend so that the quotient has exactly 38 digits: one more
  // power of ten when its leading digits are smaller than the divisor's.
  int s = kDigits - 1 + nb - na;
  if ((aHi | bHi) == 0) {
    constexpr int kWide = 20;  // both scaled to 20 digits: 64 × 64-bit products
    if (static_cast<u128>(aLo) * kPow10_64[kWide - na] < static_cast<u128>(bLo) * kPow10_64[kWide - nb]) ++s;
  } else if (ca * pow10_128(kDigits - na) < cb * pow10_128(kDigits - nb)) {
    ++s;
  }
  long long e = a.exponent - b.exponent - s;
  u128 q, r;
  if (bHi == 0) {
    // A 64-bit divisor: the quotient is below 2^127, so the scaled dividend
    // is below 2^191 (three limbs, the top one below the divisor) and two
    // hardware divisions give quotient and remainder.
    std::uint64_t n0, n1, n2;
    if (aHi == 0) {
      const U256& p = kPow10.p256[s];
      const u128 m0 = static_cast<u128>(p.w[0]) * aLo;
      const u128 m1 = static_cast<u128>(p.w[1]) * aLo + hi64(m0);
      const u128 m2 = static_cast<u128>(p.w[2]) * aLo + hi64(m1);
      n0 = lo64(m0);
      n1 = lo64(m1);
      n2 = lo64(m2);
    } else {  // 20 digits or more: s <= 38
      const U256 n = internal::mul128(ca, pow10_128(s));
      n0 = n.w[0];
      n1 = n.w[1];
      n2 = n.w[2];
    }
    std::uint64_t rem;
    const std::uint64_t q1 = internal::div128by64(n2, n1, bLo, rem);
    const std::uint64_t q0 = internal::div128by64(rem, n0, bLo, rem);
    if (rem == 0 && aHi == 0 && aLo % bLo == 0) {
      // An exact whole quotient (36 ft in inches) keeps its short coefficient,
      // so the next operation on it takes the 64-bit paths.
      return result(aLo / bLo, a.exponent - b.exponent, negative);
    }
    q = makeU128(q1, q0);
    r = rem;
  } else {
    const U256 n = aHi == 0 ? internal::mulSmall(kPow10.p256[s], aLo)
                   : s <= kDigits ? internal::mul128(ca, pow10_128(s))
                                  : internal::mul(kPow10.p256[s], ca);
    q = internal::divLarge(n, cb, r);
  }
  const u128 twice = r << 1;  // r < divisor < 2^127
  if (twice > cb || (twice == cb && (q & 1) != 0)) q = roundUp(q, e);
  return result(q, e, negative);
}

// --- text ----------------------------------------------------------------

using ParseStatus = BVDecimalParseError;

// A parse's outcome before the value is placed: where the text stopped
// being a number, for the error's message.
struct ParseOutcome {
  ParseStatus status;
  std::size_t position;
};

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Eight digit characters at once, as one little-endian 64-bit word.
inline bool eightDigits(std::uint64_t w) {
  return ((w & 0xF0F0F0F0F0F0F0F0ULL) | (((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
         0x3333333333333333ULL;
}

inline std::uint64_t eightDigitValue(std::uint64_t w) {
  w -= 0x3030303030303030ULL;
  w = w * 10 + (w >> 8);  // pairs of digits
  return (((w & 0x000000FF000000FFULL) * 0x000F424000000064ULL) +
          (((w >> 16) & 0x000000FF000000FFULL) * 0x0000271000000001ULL)) >>
         32;
}

// The significant digits of a text, rounded to 38: up to 19 digits are
// gathered in 64 bits before they are moved into the coefficient.
struct DigitCollector {
  u128 coefficient = 0;
  std::uint64_t pending = 0;
  int pendingDigits = 0;
  int kept = 0;
  int roundDigit = -1;    // the first digit not kept
  bool sticky = false;    // a non-zero digit after it
  long long dropped = 0;  // digits not kept

  // Reads the run of digits at p; returns where it ends. The state is
  // worked on in locals so the loop does not go through memory.
  [[gnu::always_inline]] const char* scan(const char* p, const char* end) {
    u128 c = coefficient;
    std::uint64_t acc = pending;
    int accDigits = pendingDigits;
    int k = kept;
    if (k == 0)
      while (p < end && *p == '0') ++p;  // leading zeros are not significant
    while (k < kDigits) {
      if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t w;
        if (kDigits - k >= 8 && end - p >= 8 && (std::memcpy(&w, p, 8), eightDigits(w))) {
          if (accDigits > 11) {
            c = c * kPow10_64[accDigits] + acc;
            acc = 0;
            accDigits = 0;
          }
          acc = acc * 100000000 + eightDigitValue(w);
          accDigits += 8;
          k += 8;
          p += 8;
          continue;
        }
      }
      if (p == end || !isDigit(*p)) break;
      if (accDigits == 19) {
        c = c * kPow10_64[19] + acc;
        acc = 0;
        accDigits = 0;
      }
      acc = acc * 10 + static_cast<unsigned>(*p++ - '0');
      ++accDigits;
      ++k;
    }
    coefficient = c;
    pending = acc;
    pendingDigits = accDigits;
    kept = k;
    if (k < kDigits) return p;
    const char* const rest = p;
    while (p < end && isDigit(*p)) ++p;
    if (p == rest) return p;
    dropped += p - rest;
    const char* q = rest;
    if (roundDigit < 0) roundDigit = *q++ - '0';
    for (; !sticky && q < p; ++q) sticky = *q != '0';
    return p;
  }

  u128 value() {
    if (pendingDigits > 0) flush();
    return coefficient;
  }

  void flush() {
    coefficient = coefficient * kPow10_64[pendingDigits] + pending;
    pending = 0;
    pendingDigits = 0;
  }
};

// Writes out only when the text is a number in range.
ParseOutcome parseText(std::string_view t, BVDecimalNumber& out) noexcept {
  const char* p = t.data();
  const auto stop = [&](ParseStatus status) { return ParseOutcome{status, static_cast<std::size_t>(p - t.data())}; };
  if (t.empty()) return stop(ParseStatus::empty);
  const char* const end = p + t.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  DigitCollector digits;
  const char* const integerStart = p;
  p = digits.scan(p, end);
  const bool integerDigits = p != integerStart;
  long long fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* const fractionStart = ++p;
    p = digits.scan(p, end);
    fractionDigits = p - fractionStart;
  }
  if (!integerDigits && fractionDigits == 0)
    return stop(p == end ? ParseStatus::noDigits : ParseStatus::unexpectedCharacter);

  long long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !isDigit(*p)) return stop(ParseStatus::noExponentDigits);
    constexpr long long kCap = 1'000'000'000'000LL;  // far beyond any range; never overflows
    for (; p < end && isDigit(*p); ++p) {
      if (exponent < kCap) exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return stop(ParseStatus::unexpectedCharacter);

  u128 c = digits.value();
  if (c == 0) {
    out = BVDecimalNumber();
    return stop(ParseStatus::none);
  }
  long long e = exponent - fractionDigits + digits.dropped;
  if (digits.roundDigit > 5 || (digits.roundDigit == 5 && (digits.sticky || (c & 1) != 0))) c = roundUp(c, e);
  e = std::clamp(e, -1'000'000LL, 1'000'000LL);
  if (e >= kMin && e <= kMax) [[likely]] {
    out = Access::make(c, e, negative);
    return stop(ParseStatus::none);
  }
  switch (place(c, e, negative, out)) {
    case Range::ok: return stop(ParseStatus::none);
    case Range::overflow: return stop(ParseStatus::overflow);
    case Range::underflow: break;
  }
  return stop(ParseStatus::underflow);
}

// The text between quotes for a message, its first 57 bytes and "..." when
// it is longer than 60.
std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 60;
  std::string out;
  if (text.size() <= kShown) {
    appendQuoted(out, text);
  } else {
    appendQuoted(out, std::string(text.substr(0, kShown - 3)) + "...");
  }
  return out;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void writePair(std::uint32_t v, char* p) { std::memcpy(p, kDigitPairs + 2 * v, 2); }

inline void write4(std::uint32_t v, char* p) {  // v < 10^4
  writePair(v / 100, p);
  writePair(v % 100, p + 2);
}

inline void write8(std::uint32_t v, char* p) {  // v < 10^8
  if constexpr (std::endian::native == std::endian::little) {
    // All eight digits at once, one per byte of a 64-bit word: split into
    // 4-digit, 2-digit and 1-digit lanes with multiplications that divide
    // exactly in the range of each lane.
    std::uint64_t w = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    const std::uint64_t hundreds = ((w * 10486) >> 20) & 0x0000007F0000007FULL;
    w = hundreds | ((w - hundreds * 100) << 16);
    const std::uint64_t tens = ((w * 103) >> 10) & 0x000F000F000F000FULL;
    w = tens | ((w - tens * 10) << 8);
    w += 0x3030303030303030ULL;
    std::memcpy(p, &w, 8);
  } else {
    write4(v / 10000, p);
    write4(v % 10000, p + 4);
  }
}

// All 20 digits of v, leading zeros included.
inline void write20(std::uint64_t v, char* p) {
  const std::uint64_t top = v / 10000000000000000ULL;  // at most 1844
  const std::uint64_t rest = v % 10000000000000000ULL;
  write4(static_cast<std::uint32_t>(top), p);
  write8(static_cast<std::uint32_t>(rest / 100000000), p + 4);
  write8(static_cast<std::uint32_t>(rest % 100000000), p + 12);
}

// The coefficient's decimal digits, most significant first, somewhere in
// buf[0, 40); returns where they start and sets n to their count.
const char* coefficientDigits(u128 c, char (&buf)[40], int& n) {
  if (hi64(c) == 0) {
    n = internal::digitCount64(lo64(c));
    write20(lo64(c), buf);
    return buf + 20 - n;
  }
  std::uint64_t low;
  const std::uint64_t high = lo64(divSmall128(c, kPow10_64[19], low));  // c < 10^38: high < 10^19
  write20(low, buf + 19);  // its leading zero is overwritten by high's last digit
  write20(high, buf);
  const int highDigits = internal::digitCount64(high);
  n = highDigits + 19;
  return buf + 20 - highDigits;
}

}  // namespace

// --- construction --------------------------------------------------------

BVDecimalNumber::BVDecimalNumber(double value) {
  if (!std::isfinite(value)) {
    throw BVDecimalArgumentError(std::isnan(value) ? "not a finite number: nan"
                                 : value > 0       ? "not a finite number: inf"
                                                   : "not a finite number: -inf");
  }
  // Scientific: the plain form prints an integral double of 2^53 and more
  // with all its binary digits (18446744073709551616, not ...552000).
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  switch (parseText(text, *this).status) {
    case ParseStatus::none: return;
    case ParseStatus::overflow: throwRange(Range::overflow, "the double " + std::string(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the double " + std::string(text));
    default: break;
  }
  throw BVDecimalArgumentError("not a finite number: " + std::string(text));
}

BVDecimalNumber BVDecimalNumber::mantissaOutsideExponentRange(std::uint64_t mantissa, std::int16_t exponent,
                                                              bool isNegative) {
  BVDecimalNumber out;
  const Range r = place(mantissa, exponent, isNegative, out);
  if (r != Range::ok)
    throwRange(r, (isNegative ? "-" : "") + std::to_string(mantissa) + " × 10^" + std::to_string(exponent));
  return out;
}

BVDecimalNumber BVDecimalNumber::wideCoefficientOutsideRange(std::uint64_t high, std::uint64_t low,
                                                             std::int16_t exponent, bool isNegative) {
  const u128 c = makeU128(high, low);
  if (c >= kCoefficientLimit) throw BVDecimalArgumentError("decimal coefficient of more than 38 digits");
  BVDecimalNumber out;
  const Range r = place(c, exponent, isNegative, out);
  if (r != Range::ok) throwRange(r, "a coefficient of " + std::to_string(digitCount128(c)) + " digits × 10^" +
                                        std::to_string(exponent));
  return out;
}

BVDecimalNumber BVDecimalNumber::decimalNumberWithString(std::string_view text) {
  BVDecimalNumber out;
  const ParseOutcome outcome = parseText(text, out);
  switch (outcome.status) {
    case ParseStatus::none: return out;
    case ParseStatus::overflow: throwRange(Range::overflow, "the value of " + quoted(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the value of " + quoted(text));
    default: break;
  }
  throw BVDecimalArgumentError(BVDecimalParseResult{out, outcome.status, outcome.position}.message(text));
}

bool BVDecimalNumber::parse(std::string_view text, BVDecimalNumber& out) noexcept {
  return parseText(text, out).status == ParseStatus::none;  // out is written only on success
}

BVDecimalParseResult BVDecimalNumber::parse(std::string_view text) noexcept {
  BVDecimalParseResult result;
  const ParseOutcome outcome = parseText(text, result.value);
  result.error = outcome.status;
  result.position = outcome.position;
  return result;
}

namespace {

// The character at `position` for a message: a whole UTF-8 sequence, not
// the first byte of one.
std::string_view characterAt(std::string_view text, std::size_t position) {
  std::size_t end = position + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(position, end - position);
}

}  // namespace

std::string BVDecimalParseResult::message(std::string_view text) const {
  std::string m = "not a decimal number: " + quoted(text);
  switch (error) {
    case BVDecimalParseError::none: return {};
    case BVDecimalParseError::empty: return m + ": the text is empty";
    case BVDecimalParseError::noDigits: return m + ": no digits";
    case BVDecimalParseError::noExponentDigits:
      m += ": no digits in the exponent";
      if (position < text.size()) {
        m += ", ";
        appendQuoted(m, characterAt(text, position));
        m += " at character " + std::to_string(position + 1);
      }
      return m;
    case BVDecimalParseError::unexpectedCharacter:
      m += ": unexpected ";
      appendQuoted(m, characterAt(text, position));
      return m + " at character " + std::to_string(position + 1);
    case BVDecimalParseError::overflow:
      return m + ": above the range (38 digits × 10^127)";
    case BVDecimalParseError::underflow:
      return m + ": below the range (10^-165) and cannot be held without losing digits";
  }
  return m;
}

// --- arithmetic ----------------------------------------------------------

BVDecimalNumber BVDecimalNumber::decimalNumberByAdding(const BVDecimalNumber& other) const {
  return finish(addSigned(Access::widen(*this), Access::widen(other), false), "addition");
}

BVDecimalNumber BVDecimalNumber::decimalNumberBySubtracting(const BVDecimalNumber& other) const {
  return finish(addSigned(Access::widen(*this), Access::widen(other), true), "subtraction");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingBy(const BVDecimalNumber& other) const {
  return finish(multiplyWide(Access::widen(*this), Access::widen(other)), "multiplication");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByDividingBy(const BVDecimalNumber& divisor) const {
  if (divisor.isZero()) throwDivisionByZero(this);
  return finish(divideWide(Access::widen(*this), Access::widen(divisor)), "division");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingByPowerOf10(std::int16_t power) const {
  if (isZero()) return BVDecimalNumber();
  return finish(makeU128(hi_, lo_), static_cast<long long>(exponent_) + power, negative_, "scaling by a power of 10");
}

namespace internal {

WideDecimal widen(const BVDecimalNumber& value) noexcept { return Access::widen(value); }
WideDecimal add(const WideDecimal& a, const WideDecimal& b) noexcept { return addSigned(a, b, false); }
WideDecimal subtract(const WideDecimal& a, const WideDecimal& b) noexcept { return addSigned(a, b, true); }
WideDecimal multiply(const WideDecimal& a, const WideDecimal& b) noexcept { return multiplyWide(a, b); }

WideDecimal divide(const WideDecimal& dividend, const WideDecimal& divisor) {
  if (divisor.isZero()) throwDivisionByZero(nullptr);
  return divideWide(dividend, divisor);
}

BVDecimalNumber narrow(const WideDecimal& value, const char* operation) { return finish(value, operation); }

BVNumber convertExactly(const BVDecimalNumber& value, const ExactMultiplier& from, const ExactMultiplier& to) {
  const u128 cx = makeU128(value.coefficientHigh(), value.coefficientLow());
  if (cx == 0 || from.numerator == 0) return BVNumber(BVDecimalNumber());
  const long long exponent = value.exponent() + from.exponent - to.exponent;
  // value × from ÷ to = (x × from.numerator × to.denominator) ÷
  // (from.denominator × to.numerator), scaled by the powers of ten. In the
  // common case both fit a coefficient, and the division rounds once.
  if ((hi64(cx) | hi64(from.numerator) | hi64(to.numerator)) == 0) {
    u128 n = static_cast<u128>(lo64(cx)) * lo64(from.numerator);
    bool fits = true;
    if (to.denominator != 1) {
      const U256 wide = internal::mul128(n, to.denominator);
      fits = wide.fits128();
      n = wide.low128();
    }
    const u128 d = static_cast<u128>(lo64(to.numerator)) * from.denominator;
    if (fits && n < kCoefficientLimit && d < kCoefficientLimit) {
      const WideDecimal dividend = result(n, exponent, value.isNegative());
      // Built where it is returned: a copy of a result just stored field by
      // field waits for the stores to reach the cache.
      return BVNumber(finish(d == 1 ? dividend : divideWide(dividend, result(d, 0, false)), "conversion"));
    }
  }
  return BVNumber(finish(divideLong(Access::widen(value), from, to), "conversion"));
}

}  // namespace internal

// --- rounding ------------------------------------------------------------

namespace {

// The value with its last `drop` coefficient digits rounded away, ties to
// even; 0 < drop <= 38, and a drop past the last digit leaves zero or one
// unit of the new last place.
BVDecimalNumber roundAway(u128 c, long long e, bool negative, int drop, const char* operation) {
  const u128 unit = pow10_128(drop);
  u128 q = c / unit;
  const u128 r = c % unit;
  const u128 half = unit / 2;
  e += drop;
  if (r > half || (r == half && (q & 1) != 0)) ++q;  // q < 10^37 here: no carry past 38 digits
  if (q == 0) return BVDecimalNumber();
  return finish(q, e, negative, operation);
}

}  // namespace

BVDecimalNumber BVDecimalNumber::roundedToSignificantDigits(int digits) const {
  if (digits < 1) throw BVDecimalArgumentError("significant digits must be at least 1, not " + std::to_string(digits));
  const u128 c = makeU128(hi_, lo_);
  const int n = digitCount128(c);
  if (isZero() || n <= digits) return *this;
  return roundAway(c, exponent_, negative_, n - digits, "rounding to significant digits");
}

BVDecimalNumber BVDecimalNumber::roundedToDecimalPlaces(int places) const {
  const long long drop = -static_cast<long long>(places) - exponent_;
  if (isZero() || drop <= 0) return *this;
  const u128 c = makeU128(hi_, lo_);
  if (drop > digitCount128(c)) return BVDecimalNumber();  // below half a unit of the last place
  return roundAway(c, exponent_, negative_, static_cast<int>(drop), "rounding to decimal places");
}

// --- comparison and hashing ----------------------------------------------

int BVDecimalNumber::compare(const BVDecimalNumber& a, const BVDecimalNumber& b) noexcept {
  const bool za = a.isZero(), zb = b.isZero();
  if (za || zb) {
    if (za && zb) return 0;
    if (za) return b.negative_ ? 1 : -1;
    return a.negative_ ? -1 : 1;
  }
  if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
  const u128 ca = makeU128(a.hi_, a.lo_), cb = makeU128(b.hi_, b.lo_);
  const int na = digitCount128(ca), nb = digitCount128(cb);
  const int adjA = na + a.exponent_, adjB = nb + b.exponent_;
  int magnitude;
  if (adjA != adjB) {
    magnitude = adjA < adjB ? -1 : 1;
  } else {
    // Same leading position: align the one with the larger exponent (its
    // coefficient has fewer digits, so the product stays below 10^38).
    const u128 x = a.exponent_ >= b.exponent_ ? ca * pow10_128(a.exponent_ - b.exponent_) : ca;
    const u128 y = b.exponent_ > a.exponent_ ? cb * pow10_128(b.exponent_ - a.exponent_) : cb;
    magnitude = x == y ? 0 : (x < y ? -1 : 1);
  }
  return a.negative_ ? -magnitude : magnitude;
}

std::size_t BVDecimalNumber::hash() const noexcept {
  if (isZero()) return 0x5bd1e995u;
  u128 c = makeU128(hi_, lo_);
  int e = exponent_;
  for (int step : {16, 8, 4, 2, 1}) {  // strip trailing zeros: one form per value
    for (;;) {
      std::uint64_t r;
      const u128 q = divSmall128(c, kPow10_64[step], r);
      if (r != 0) break;
      c = q;
      e += step;
    }
  }
  std::uint64_t h = lo64(c) * 0x9E3779B97F4A7C15ULL;
  h ^= (hi64(c) + 0x632BE59BD9B4E019ULL) * 0xC2B2AE3D27D4EB4FULL;
  h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e)) << 1 | (negative_ ? 1u : 0u)) * 0x165667B19E3779F9ULL;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  return static_cast<std::size_t>(h);
}

// --- conversion out ------------------------------------------------------

namespace {

// Writes "0" for zero, which both notations print alike; nullptr when it
// does not fit, else the end of the text.
char* zeroText(char* first, char* last) noexcept {
  if (last - first < 1) return nullptr;
  *first = '0';
  return first + 1;
}

// The significant digits of a non-zero coefficient without its trailing
// zeros, which move into the exponent `e`; their count goes to n.
const char* significantDigits(u128 c, char (&buf)[40], int& n, int& e) noexcept {
  const char* digits = coefficientDigits(c, buf, n);
  while (digits[n - 1] == '0') {
    --n;
    ++e;
  }
  return digits;
}

}  // namespace

char* BVDecimalNumber::toChars(char* first, char* last) const noexcept {
  if (isZero()) return zeroText(first, last);
  char buf[40];
  int n, e = exponent_;
  const char* digits = significantDigits(makeU128(hi_, lo_), buf, n, e);
  const int sign = negative_ ? 1 : 0;
  std::ptrdiff_t length;
  if (e >= 0)
    length = sign + n + e;
  else if (n > -e)
    length = sign + n + 1;
  else
    length = sign + 2 + (-e);  // "0." then -e fraction digits
  if (last - first < length) return nullptr;

  char* p = first;
  if (negative_) *p++ = '-';
  if (e >= 0) {
    std::memcpy(p, digits, static_cast<std::size_t>(n));
    p += n;
    std::memset(p, '0', static_cast<std::size_t>(e));
    p += e;
  } else if (n > -e) {
    const int whole = n + e;
    std::memcpy(p, digits, static_cast<std::size_t>(whole));
    p += whole;
    *p++ = '.';
    std::memcpy(p, digits + whole, static_cast<std::size_t>(n - whole));
    p += n - whole;
  } else {
    *p++ = '0';
    *p++ = '.';
    const int zeros = -e - n;
    std::memset(p, '0', static_cast<std::size_t>(zeros));
    p += zeros;
    std::memcpy(p, digits, static_cast<std::size_t>(n));
    p += n;
  }
  return p;
}

char* BVDecimalNumber::toScientificChars(char* first, char* last) const noexcept {
  if (isZero()) return zeroText(first, last);
  char buf[40];
  int n, e = exponent_;
  const char* digits = significantDigits(makeU128(hi_, lo_), buf, n, e);
  const int power = e + n - 1;  // of the first digit
  char exponentText[8];
  const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, power < 0 ? -power : power);
  const auto exponentDigits = static_cast<std::size_t>(written.ptr - exponentText);
  const std::ptrdiff_t length = (negative_ ? 1 : 0) + n + (n > 1 ? 1 : 0) + 2 + static_cast<std::ptrdiff_t>(exponentDigits);
  if (last - first < length) return nullptr;

  char* p = first;
  if (negative_) *p++ = '-';
  *p++ = digits[0];
  if (n > 1) {
    *p++ = '.';
    std::memcpy(p, digits + 1, static_cast<std::size_t>(n - 1));
    p += n - 1;
  }
  *p++ = 'E';
  *p++ = power < 0 ? '-' : '+';
  std::memcpy(p, exponentText, exponentDigits);
  return p + exponentDigits;
}

std::string BVDecimalNumber::scientificStringValue() const {
  char buf[kMaxScientificLength];
  char* end = toScientificChars(buf, buf + sizeof buf);
  return std::string(static_cast<const char*>(buf), static_cast<const char*>(end));
}

std::string BVDecimalNumber::stringValue() const {
  char buf[kMaxStringLength];
  char* end = toChars(buf, buf + sizeof buf);
  return std::string(static_cast<const char*>(buf), static_cast<const char*>(end));
}

double BVDecimalNumber::doubleValue() const noexcept {
  if (isZero()) return 0.0;
  // Both the coefficient and the power of ten exact in a double: one
  // correctly rounded operation gives the nearest double.
  static constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (hi_ == 0 && lo_ <= (std::uint64_t{1} << 53) && exponent_ >= -22 && exponent_ <= 22) {
    const double c = static_cast<double>(lo_);
    const double v = exponent_ >= 0 ? c * kExactPow10[exponent_] : c / kExactPow10[-exponent_];
    return negative_ ? -v : v;
  }
  char buf[64];
  char* p = buf;
  if (negative_) *p++ = '-';
  char digitBuf[40];
  int n;
  const char* digits = coefficientDigits(makeU128(hi_, lo_), digitBuf, n);
  std::memcpy(p, digits, static_cast<std::size_t>(n));
  p += n;
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, static_cast<int>(exponent_)).ptr;
  double v = 0;
  std::from_chars(buf, p, v);
  return v;
}

std::ostream& operator<<(std::ostream& os, const BVDecimalNumber& value) {
  char buf[BVDecimalNumber::kMaxStringLength];
  const char* end = value.toChars(buf, buf + sizeof buf);
  return os << std::string_view(buf, static_cast<std::size_t>(end - buf));
}

namespace {

// Where the text of a number, [+-]digits[.digits][(e|E)[+-]digits], is.
enum class NumberPart { start, sign, integer, fraction, exponentMark, exponentSign, exponent };

// The part after `ch`, or `stop` when `ch` cannot continue the number.
// An exponent mark needs a digit before it.
NumberPart partAfter(NumberPart part, char ch, bool mantissaDigits, bool& stop) {
  using Part = NumberPart;
  const bool digit = isDigit(ch), sign = ch == '+' || ch == '-', mark = ch == 'e' || ch == 'E';
  stop = false;
  switch (part) {
    case Part::start:
      if (sign) return Part::sign;
      [[fallthrough]];
    case Part::sign:
      if (digit) return Part::integer;
      if (ch == '.') return Part::fraction;
      break;
    case Part::integer:
      if (digit) return Part::integer;
      if (ch == '.') return Part::fraction;
      if (mark) return Part::exponentMark;
      break;
    case Part::fraction:
      if (digit) return Part::fraction;
      if (mark && mantissaDigits) return Part::exponentMark;
      break;
    case Part::exponentMark:
      if (sign) return Part::exponentSign;
      [[fallthrough]];
    case Part::exponentSign:
    case Part::exponent:
      if (digit) return Part::exponent;
      break;
  }
  stop = true;
  return part;
}

}  // namespace

std::istream& operator>>(std::istream& is, BVDecimalNumber& value) {
  const std::istream::sentry sentry(is);  // skips leading white space unless noskipws
  if (!sentry) return is;
  // The longest run that can still be a number; what follows stays in the stream.
  NumberPart part = NumberPart::start;
  bool mantissaDigits = false, stop = false;
  std::string text;
  std::streambuf& in = *is.rdbuf();
  for (int c = in.sgetc();; c = in.snextc()) {
    if (c == std::char_traits<char>::eof()) {
      is.setstate(std::ios::eofbit);
      break;
    }
    const char ch = static_cast<char>(c);
    part = partAfter(part, ch, mantissaDigits, stop);
    if (stop) break;
    mantissaDigits = mantissaDigits || (isDigit(ch) && (part == NumberPart::integer || part == NumberPart::fraction));
    text += ch;
  }
  BVDecimalNumber parsed;
  if (BVDecimalNumber::parse(text, parsed)) {
    value = parsed;
  } else {
    is.setstate(std::ios::failbit);  // the value is left as it was
  }
  return is;
}

}  // namespace borvale
