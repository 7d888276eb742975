// BVDecimalNumber out: plain and scientific text, written without
// allocating, and the nearest double.
#include "borvale/BVDecimalNumber.h"

#include <charconv>
#include <cstring>
#include <ostream>
#include <string>

#include "core/internal/BVDigits.h"

namespace borvale::inline v1 {

using internal::coefficientDigits;
using internal::makeU128;
using internal::significantDigits;

namespace {

// Writes "0" for zero, which both notations print alike; nullptr when it
// does not fit, else the end of the text.
char* zeroText(char* first, char* last) noexcept {
  if (last - first < 1) return nullptr;
  *first = '0';
  return first + 1;
}

}  // namespace

char* BVDecimalNumber::toChars(char* first, char* last) const noexcept {
  if (isZero()) return zeroText(first, last);
  char buf[40];
  int n, e = exponent();
  const char* digits = significantDigits(makeU128(hi_, lo_), buf, n, e);
  const int sign = isNegative() ? 1 : 0;
  std::ptrdiff_t length;
  if (e >= 0)
    length = sign + n + e;
  else if (n > -e)
    length = sign + n + 1;
  else
    length = sign + 2 + (-e);  // "0." then -e fraction digits
  if (last - first < length) return nullptr;

  char* p = first;
  if (isNegative()) *p++ = '-';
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
  int n, e = exponent();
  const char* digits = significantDigits(makeU128(hi_, lo_), buf, n, e);
  const int power = e + n - 1;  // of the first digit
  char exponentText[8];
  const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, power < 0 ? -power : power);
  const auto exponentDigits = static_cast<std::size_t>(written.ptr - exponentText);
  const std::ptrdiff_t length = (isNegative() ? 1 : 0) + n + (n > 1 ? 1 : 0) + 2 + static_cast<std::ptrdiff_t>(exponentDigits);
  if (last - first < length) return nullptr;

  char* p = first;
  if (isNegative()) *p++ = '-';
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
  if (hi_ == 0 && lo_ <= (std::uint64_t{1} << 53) && exponent() >= -22 && exponent() <= 22) {
    const double c = static_cast<double>(lo_);
    const double v = exponent() >= 0 ? c * kExactPow10[exponent()] : c / kExactPow10[-exponent()];
    return isNegative() ? -v : v;
  }
  char buf[64];
  char* p = buf;
  if (isNegative()) *p++ = '-';
  char digitBuf[40];
  int n;
  const char* digits = coefficientDigits(makeU128(hi_, lo_), digitBuf, n);
  std::memcpy(p, digits, static_cast<std::size_t>(n));
  p += n;
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, static_cast<int>(exponent())).ptr;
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
