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
#include <ostream>
#include <string>
#include <utility>

#include "core/internal/uint128.h"

namespace borvale {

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

struct BVDecimalAccess {
  static BVDecimalNumber make(u128 c, long long e, bool negative) noexcept {
    BVDecimalNumber r;
    r.lo_ = lo64(c);
    r.hi_ = hi64(c);
    r.exponent_ = static_cast<std::int16_t>(e);
    r.negative_ = negative && c != 0;
    return r;
  }
  static u128 coefficient(const BVDecimalNumber& v) noexcept { return makeU128(v.hi_, v.lo_); }
};

namespace {

using Access = BVDecimalAccess;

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

BVDecimalNumber addSigned(const BVDecimalNumber& a, const BVDecimalNumber& b, bool negateB, const char* operation) {
  if (b.isZero()) return a;
  bool sa = a.isNegative(), sb = b.isNegative() != negateB;
  u128 ca = Access::coefficient(a), cb = Access::coefficient(b);
  if (ca == 0) return Access::make(cb, b.exponent(), sb);
  int ea = a.exponent(), eb = b.exponent();
  if (ea < eb) {
    std::swap(ca, cb);
    std::swap(ea, eb);
    std::swap(sa, sb);
  }
  const int d = ea - eb;
  const int na = digitCount128(ca);
  long long e = eb;

  if (d + na <= kDigits) {  // aligned, both operands fit 128 bits
    const u128 A = ca * pow10_128(d);
    if (sa == sb) {
      u128 s = A + cb;
      if (s >= kCoefficientLimit) s = dropOneDigit(s, e);
      return finish(s, e, sa, operation);
    }
    if (A >= cb) return finish(A - cb, e, sa, operation);
    return finish(cb - A, e, sb, operation);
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
    long long ew = static_cast<long long>(ea) - k;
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
      return finish(sum, ew, sa, operation);
    }
    // A - B - R / 10^t, with A >= 10^37 > B.
    u128 diff = A - B;
    if (R == 0) return finish(diff, ew, sa, operation);
    --diff;  // the value is diff + (1 - R / 10^t)
    if (diff >= pow10_128(kDigits - 1)) {
      // 1 - R/10^t is above one half when R is below it
      if (R < half || (R == half && (diff & 1) != 0)) diff = roundUp(diff, ew);
      return finish(diff, ew, sa, operation);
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
  e = static_cast<long long>(ea) - k;
  const u128 c = roundWide(x, sticky, e);
  return finish(c, e, sa, operation);
}

// --- text ----------------------------------------------------------------

enum class ParseStatus { ok, syntax, overflow, underflow };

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
ParseStatus parseText(std::string_view t, BVDecimalNumber& out) noexcept {
  const char* p = t.data();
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
  if (!integerDigits && fractionDigits == 0) return ParseStatus::syntax;

  long long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !isDigit(*p)) return ParseStatus::syntax;
    constexpr long long kCap = 1'000'000'000'000LL;  // far beyond any range; never overflows
    for (; p < end && isDigit(*p); ++p) {
      if (exponent < kCap) exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) return ParseStatus::syntax;

  u128 c = digits.value();
  if (c == 0) {
    out = BVDecimalNumber();
    return ParseStatus::ok;
  }
  long long e = exponent - fractionDigits + digits.dropped;
  if (digits.roundDigit > 5 || (digits.roundDigit == 5 && (digits.sticky || (c & 1) != 0))) c = roundUp(c, e);
  e = std::clamp(e, -1'000'000LL, 1'000'000LL);
  if (e >= kMin && e <= kMax) [[likely]] {
    out = Access::make(c, e, negative);
    return ParseStatus::ok;
  }
  switch (place(c, e, negative, out)) {
    case Range::ok: return ParseStatus::ok;
    case Range::overflow: return ParseStatus::overflow;
    case Range::underflow: break;
  }
  return ParseStatus::underflow;
}

std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 60;
  if (text.size() <= kShown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShown - 3)) + "...\"";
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
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  switch (parseText(text, *this)) {
    case ParseStatus::ok: return;
    case ParseStatus::overflow: throwRange(Range::overflow, "the double " + std::string(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the double " + std::string(text));
    case ParseStatus::syntax: break;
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
  switch (parseText(text, out)) {
    case ParseStatus::ok: return out;
    case ParseStatus::overflow: throwRange(Range::overflow, "the value of " + quoted(text));
    case ParseStatus::underflow: throwRange(Range::underflow, "the value of " + quoted(text));
    case ParseStatus::syntax: break;
  }
  throw BVDecimalArgumentError("not a decimal number: " + quoted(text));
}

bool BVDecimalNumber::parse(std::string_view text, BVDecimalNumber& out) noexcept {
  return parseText(text, out) == ParseStatus::ok;  // out is written only on success
}

// --- arithmetic ----------------------------------------------------------

BVDecimalNumber BVDecimalNumber::decimalNumberByAdding(const BVDecimalNumber& other) const {
  return addSigned(*this, other, false, "addition");
}

BVDecimalNumber BVDecimalNumber::decimalNumberBySubtracting(const BVDecimalNumber& other) const {
  return addSigned(*this, other, true, "subtraction");
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingBy(const BVDecimalNumber& other) const {
  constexpr const char* kOperation = "multiplication";
  const bool negative = negative_ != other.negative_;
  long long e = static_cast<long long>(exponent_) + other.exponent_;
  if ((hi_ | other.hi_) == 0) {  // one 64 × 64 → 128-bit product, at most 39 digits
    u128 p = static_cast<u128>(lo_) * other.lo_;
    if (p >= kCoefficientLimit) p = dropOneDigit(p, e);
    return finish(p, e, negative, kOperation);
  }
  if (hi_ == 0 || other.hi_ == 0) {  // 128 × 64 bits, as a 38-digit value times a table multiplier
    const u128 wide = hi_ != 0 ? makeU128(hi_, lo_) : makeU128(other.hi_, other.lo_);
    const std::uint64_t narrow = hi_ != 0 ? other.lo_ : lo_;
    const u128 low = static_cast<u128>(lo64(wide)) * narrow;
    const u128 high = static_cast<u128>(hi64(wide)) * narrow + hi64(low);
    U256 t;
    t.w[0] = lo64(low);
    t.w[1] = lo64(high);
    t.w[2] = hi64(high);
    if (t.w[2] == 0 && t.low128() < kCoefficientLimit) return finish(t.low128(), e, negative, kOperation);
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
      return finish(c, e, negative, kOperation);
    }
  }
  const U256 p = internal::mul128(makeU128(hi_, lo_), makeU128(other.hi_, other.lo_));
  const u128 c = roundWide(p, false, e);
  return finish(c, e, negative, kOperation);
}

BVDecimalNumber BVDecimalNumber::decimalNumberByDividingBy(const BVDecimalNumber& divisor) const {
  constexpr const char* kOperation = "division";
  if (divisor.isZero()) throw BVDecimalDivideByZeroError("decimal division by zero: " + stringValue() + " / 0");
  if (isZero()) return BVDecimalNumber();
  const bool negative = negative_ != divisor.negative_;
  const u128 ca = makeU128(hi_, lo_), cb = makeU128(divisor.hi_, divisor.lo_);
  const int na = digitCount128(ca), nb = digitCount128(cb);
  if (divisor.hi_ == 0 && divisor.lo_ == kPow10_64[nb - 1]) {  // 1, 10, 1000 ...: only the exponent moves
    return finish(ca, static_cast<long long>(exponent_) - divisor.exponent_ - (nb - 1), negative, kOperation);
  }
  // Scale the dividend so that the quotient has exactly 38 digits: one more
  // power of ten when its leading digits are smaller than the divisor's.
  int s = kDigits - 1 + nb - na;
  if ((hi_ | divisor.hi_) == 0) {
    constexpr int kWide = 20;  // both scaled to 20 digits: 64 × 64-bit products
    if (static_cast<u128>(lo_) * kPow10_64[kWide - na] < static_cast<u128>(divisor.lo_) * kPow10_64[kWide - nb]) ++s;
  } else if (ca * pow10_128(kDigits - na) < cb * pow10_128(kDigits - nb)) {
    ++s;
  }
  long long e = static_cast<long long>(exponent_) - divisor.exponent_ - s;
  u128 q, r;
  if (divisor.hi_ == 0) {
    // A 64-bit divisor: the quotient is below 2^127, so the scaled dividend
    // is below 2^191 (three limbs, the top one below the divisor) and two
    // hardware divisions give quotient and remainder.
    std::uint64_t n0, n1, n2;
    if (hi_ == 0) {
      const U256& p = kPow10.p256[s];
      const u128 m0 = static_cast<u128>(p.w[0]) * lo_;
      const u128 m1 = static_cast<u128>(p.w[1]) * lo_ + hi64(m0);
      const u128 m2 = static_cast<u128>(p.w[2]) * lo_ + hi64(m1);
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
    const std::uint64_t q1 = internal::div128by64(n2, n1, divisor.lo_, rem);
    const std::uint64_t q0 = internal::div128by64(rem, n0, divisor.lo_, rem);
    if (rem == 0 && hi_ == 0 && lo_ % divisor.lo_ == 0) {
      // An exact whole quotient (36 ft in inches) keeps its short coefficient,
      // so the next operation on it takes the 64-bit paths.
      return finish(lo_ / divisor.lo_, static_cast<long long>(exponent_) - divisor.exponent_, negative, kOperation);
    }
    q = makeU128(q1, q0);
    r = rem;
  } else {
    const U256 n = hi_ == 0 ? internal::mulSmall(kPow10.p256[s], lo_)
                   : s <= kDigits ? internal::mul128(ca, pow10_128(s))
                                  : internal::mul(kPow10.p256[s], ca);
    q = internal::divLarge(n, cb, r);
  }
  const u128 twice = r << 1;  // r < divisor < 2^127
  if (twice > cb || (twice == cb && (q & 1) != 0)) q = roundUp(q, e);
  return finish(q, e, negative, kOperation);
}

BVDecimalNumber BVDecimalNumber::decimalNumberByMultiplyingByPowerOf10(std::int16_t power) const {
  if (isZero()) return BVDecimalNumber();
  return finish(makeU128(hi_, lo_), static_cast<long long>(exponent_) + power, negative_, "scaling by a power of 10");
}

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

char* BVDecimalNumber::toChars(char* first, char* last) const noexcept {
  if (isZero()) {
    if (last - first < 1) return nullptr;
    *first = '0';
    return first + 1;
  }
  char buf[40];
  int n;
  const char* digits = coefficientDigits(makeU128(hi_, lo_), buf, n);
  int e = exponent_;
  while (digits[n - 1] == '0') {  // no trailing zeros after the point
    --n;
    ++e;
  }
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
  if (isZero()) {
    if (last - first < 1) return nullptr;
    *first = '0';
    return first + 1;
  }
  char buf[40];
  int n;
  const char* digits = coefficientDigits(makeU128(hi_, lo_), buf, n);
  int e = exponent_;
  while (digits[n - 1] == '0') {
    --n;
    ++e;
  }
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

}  // namespace borvale
