#include "core/internal/BVExactConversion.h"

#include <bit>

#include "core/internal/BVDecimalArithmetic.h"

namespace borvale::inline v1::internal {
namespace {

// An unsigned integer of up to eight 64-bit limbs, little-endian, `size` of
// them in use (the top one non-zero; none for zero). A conversion's
// numerator is at most 6 limbs: a 38-digit value times a 38-digit multiplier
// times a 64-bit denominator, scaled so the quotient has about 40 digits.
struct Big {
  static constexpr int kLimbs = 8;
  std::uint64_t w[kLimbs] = {};
  int size = 0;

  void trim() noexcept {
    while (size > 0 && w[size - 1] == 0) --size;
  }
  int bitLength() const noexcept { return size == 0 ? 0 : 64 * size - std::countl_zero(w[size - 1]); }
};

Big toBig(u128 v) noexcept {
  Big b;
  b.w[0] = lo64(v);
  b.w[1] = hi64(v);
  b.size = 2;
  b.trim();
  return b;
}

void multiplySmall(Big& a, std::uint64_t m) noexcept {
  std::uint64_t carry = 0;
  for (int i = 0; i < a.size; ++i) {
    const u128 p = static_cast<u128>(a.w[i]) * m + carry;
    a.w[i] = lo64(p);
    carry = hi64(p);
  }
  if (carry != 0) a.w[a.size++] = carry;
}

// Limbs at and above `size` are zero, so sums may read them.
void multiply(Big& a, u128 m) noexcept {
  if (hi64(m) == 0) return multiplySmall(a, lo64(m));
  Big high = a;
  multiplySmall(a, lo64(m));
  multiplySmall(high, hi64(m));
  std::uint64_t carry = 0;  // a += high × 2^64
  int i = 1;
  for (; i <= high.size || carry != 0; ++i) {
    const u128 s = static_cast<u128>(a.w[i]) + (i <= high.size ? high.w[i - 1] : 0) + carry;
    a.w[i] = lo64(s);
    carry = hi64(s);
  }
  if (i > a.size) a.size = i;
  a.trim();
}

void multiplyPow10(Big& a, int n) noexcept {
  for (; n >= 19; n -= 19) multiplySmall(a, kPow10_64[19]);
  if (n > 0) multiplySmall(a, kPow10_64[n]);
}

// q = u / v and r = u % v for a non-zero v: one hardware division per limb
// for a one-limb divisor, else Knuth's algorithm D (TAOCP vol. 2, 4.3.1).
void divide(const Big& u, const Big& v, Big& q, Big& r) noexcept {
  q = Big();
  r = Big();
  if (u.size < v.size) {
    r = u;
    return;
  }
  if (v.size == 1) {
    std::uint64_t rest = 0;
    q.size = u.size;
    for (int i = u.size - 1; i >= 0; --i) q.w[i] = div128by64(rest, u.w[i], v.w[0], rest);
    q.trim();
    r.w[0] = rest;
    r.size = rest != 0 ? 1 : 0;
    return;
  }
  const int n = v.size, m = u.size - v.size;
  const int s = std::countl_zero(v.w[n - 1]);
  std::uint64_t vn[Big::kLimbs], un[Big::kLimbs + 1];
  for (int i = n - 1; i > 0; --i) vn[i] = (v.w[i] << s) | (s != 0 ? v.w[i - 1] >> (64 - s) : 0);
  vn[0] = v.w[0] << s;
  un[m + n] = s != 0 ? u.w[m + n - 1] >> (64 - s) : 0;
  for (int i = m + n - 1; i > 0; --i) un[i] = (u.w[i] << s) | (s != 0 ? u.w[i - 1] >> (64 - s) : 0);
  un[0] = u.w[0] << s;

  q.size = m + 1;
  for (int j = m; j >= 0; --j) {
    // The estimate from the top two limbs, corrected with the third: then
    // at most one too large.
    std::uint64_t qhat, rhat;
    bool rhatOverflow = false;
    if (un[j + n] >= vn[n - 1]) {
      qhat = ~std::uint64_t{0};
      const u128 t = static_cast<u128>(un[j + n - 1]) + vn[n - 1];
      rhatOverflow = hi64(t) != 0;
      rhat = lo64(t);
    } else {
      qhat = div128by64(un[j + n], un[j + n - 1], vn[n - 1], rhat);
    }
    while (!rhatOverflow && static_cast<u128>(qhat) * vn[n - 2] > makeU128(rhat, un[j + n - 2])) {
      --qhat;
      const u128 t = static_cast<u128>(rhat) + vn[n - 1];
      rhatOverflow = hi64(t) != 0;
      rhat = lo64(t);
    }
    std::uint64_t carry = 0, borrow = 0;
    for (int i = 0; i < n; ++i) {
      const u128 p = static_cast<u128>(qhat) * vn[i] + carry;
      carry = hi64(p);
      const u128 t = static_cast<u128>(un[i + j]) - lo64(p) - borrow;
      un[i + j] = lo64(t);
      borrow = hi64(t) != 0 ? 1 : 0;
    }
    const u128 t = static_cast<u128>(un[j + n]) - carry - borrow;
    un[j + n] = lo64(t);
    if (hi64(t) != 0) {  // one too large: add the divisor back
      --qhat;
      std::uint64_t c = 0;
      for (int i = 0; i < n; ++i) {
        const u128 sum = static_cast<u128>(un[i + j]) + vn[i] + c;
        un[i + j] = lo64(sum);
        c = hi64(sum);
      }
      un[j + n] += c;
    }
    q.w[j] = qhat;
  }
  q.trim();
  r.size = n;
  for (int i = 0; i < n; ++i) r.w[i] = (un[i] >> s) | (s != 0 ? un[i + 1] << (64 - s) : 0);
  r.trim();
}

}  // namespace

BVNumber convertLong(const BVDecimalNumber& value, const ExactMultiplier& from, const ExactMultiplier& to) {
  return BVNumber(finish(divideLong(widen(value), from, to), "conversion"));
}

// On limbs: the quotient scaled to 39 to 41 digits (the estimate of digits
// from bits is off by less than one either way), then rounded to 38, the
// remainder deciding ties.
WideDecimal divideLong(const WideDecimal& x, const ExactMultiplier& from, const ExactMultiplier& to) noexcept {
  long long exponent = x.exponent + from.exponent - to.exponent;
  Big n = toBig(x.coefficient());
  multiply(n, from.numerator);
  multiplySmall(n, to.denominator);
  Big d = toBig(to.numerator);
  multiplySmall(d, from.denominator);
  const int scale = 39 - (((n.bitLength() - d.bitLength() - 1) * 1233) >> 12);
  if (scale > 0)
    multiplyPow10(n, scale);
  else
    multiplyPow10(d, -scale);
  exponent -= scale;
  Big q, r;
  divide(n, d, q, r);
  U256 wide;
  for (int i = 0; i < q.size; ++i) wide.w[i] = q.w[i];
  const int drop = digitCount(wide) - BVDecimalNumber::kPrecision;
  const std::uint64_t unit = kPow10_64[drop];
  const std::uint64_t rest = divSmall(wide, pow10Divisor(drop));
  exponent += drop;
  u128 c = wide.low128();
  if (rest > unit / 2 || (rest == unit / 2 && (r.size != 0 || (c & 1) != 0))) {
    if (++c == pow10_128(BVDecimalNumber::kPrecision)) {
      c = pow10_128(BVDecimalNumber::kPrecision - 1);
      ++exponent;
    }
  }
  return WideDecimal{lo64(c), hi64(c), exponent, x.sign};
}

}  // namespace borvale::internal
