// The text of a formatted decimal. The digits come from the decimal type's
// own rounding (roundedToSignificantDigits, roundedToDecimalPlaces, ties to
// even) and its significant digits; this file lays them out, in one place
// for every notation: plain with or without padded places, scientific with
// the tool's mark (1.5E+3) or printf's (1.500e+03).
#include "borvale/BVFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/internal/BVDigits.h"

namespace borvale::inline v1 {
namespace {

// A value's significant digits, trailing zeros dropped: value = ±digits ×
// 10^exponent, `count` digits from buffer[start] (none for zero).
struct Digits {
  char buffer[40];
  int start = 0;
  int count = 0;
  int exponent = 0;
  bool negative = false;

  [[gnu::always_inline]] explicit Digits(const BVDecimalNumber& value) noexcept : negative(value.isNegative()) {
    if (value.isZero()) return;
    exponent = value.exponent();
    start = static_cast<int>(internal::significantDigits(
                                 internal::makeU128(value.coefficientHigh(), value.coefficientLow()), buffer, count,
                                 exponent) -
                             buffer);
  }
  const char* digits() const noexcept { return buffer + start; }
  bool zero() const noexcept { return count == 0; }
  // The power of ten of the leading digit: 2 for 123.
  int leadingPower() const noexcept { return exponent + count - 1; }
};

// The zeros plain text pads the digits with that are not significant
// digits: after "0." before the first digit, or at the end of a whole
// number.
int paddingZeros(const Digits& d) noexcept {
  if (d.zero() || d.exponent >= 0) return d.zero() ? 0 : d.exponent;
  return d.count > -d.exponent ? 0 : -d.exponent - d.count;
}

// Writes n copies of c.
char* repeat(char* p, char c, int n) noexcept {
  std::memset(p, c, static_cast<std::size_t>(n));
  return p + n;
}

char* copy(char* p, const char* from, int n) noexcept {
  std::memcpy(p, from, static_cast<std::size_t>(n));
  return p + n;
}

// The bytes writePlain writes.
std::ptrdiff_t plainLength(const Digits& d, int places) noexcept {
  const int fraction = std::max(d.exponent < 0 ? -d.exponent : 0, places);
  const int whole = d.zero() ? 1 : std::max(d.count + d.exponent, 1);  // "0" before a point, when nothing else
  return (d.negative ? 1 : 0) + whole + (fraction > 0 ? 1 + fraction : 0);
}

// Plain notation, every digit; at least `places` digits after the point,
// zeros padded (none, and no point, for places <= 0 and a whole number).
[[gnu::always_inline]] inline char* writePlain(char* p, const Digits& d, int places) noexcept {
  if (d.negative) *p++ = '-';
  if (d.zero()) {
    *p++ = '0';
  } else if (d.exponent >= 0) {
    p = repeat(copy(p, d.digits(), d.count), '0', d.exponent);
  } else if (d.count > -d.exponent) {
    const int whole = d.count + d.exponent;
    p = copy(p, d.digits(), whole);
    *p++ = '.';
    p = copy(p, d.digits() + whole, -d.exponent);
  } else {
    *p++ = '0';
    *p++ = '.';
    p = copy(repeat(p, '0', -d.exponent - d.count), d.digits(), d.count);
  }
  const int written = d.exponent < 0 ? -d.exponent : 0;
  if (places > written) {
    if (written == 0) *p++ = '.';
    p = repeat(p, '0', places - written);
  }
  return p;
}

// How scientific notation writes its exponent: the tool's "E+3", printf's
// "e+03".
struct ExponentStyle {
  char mark = 'E';
  int digits = 1;  // at least
};

std::ptrdiff_t scientificLength(const Digits& d, int mantissaDigits, ExponentStyle style) noexcept {
  const int shown = std::max(std::max(d.count, 1), mantissaDigits);
  const int power = std::abs(d.zero() ? 0 : d.leadingPower());
  const int exponentDigits = std::max(power >= 100 ? 3 : power >= 10 ? 2 : 1, style.digits);
  return (d.negative ? 1 : 0) + shown + (shown > 1 ? 1 : 0) + 2 + exponentDigits;
}

// Scientific notation: d.ddd, at least `mantissaDigits` digits (zeros
// padded), then the exponent; zero is "0" when no digits are asked for.
char* writeScientific(char* p, const Digits& d, int mantissaDigits, ExponentStyle style) noexcept {
  if (d.negative) *p++ = '-';
  if (d.zero() && mantissaDigits <= 1 && style.digits <= 1) {
    *p++ = '0';
    return p;
  }
  const char* digits = d.zero() ? "0" : d.digits();
  const int count = std::max(d.count, 1);
  *p++ = digits[0];
  if (std::max(count, mantissaDigits) > 1) {
    *p++ = '.';
    p = repeat(copy(p, digits + 1, count - 1), '0', std::max(mantissaDigits - count, 0));
  }
  *p++ = style.mark;
  const int power = d.zero() ? 0 : d.leadingPower();
  *p++ = power < 0 ? '-' : '+';
  const int magnitude = std::abs(power);
  char text[4];
  const char* end = std::to_chars(text, text + sizeof text, magnitude).ptr;
  p = repeat(p, '0', std::max(style.digits - static_cast<int>(end - text), 0));
  return copy(p, text, static_cast<int>(end - text));
}

// --- the tool's formats ------------------------------------------------------

void checkFormat(const BVNumberFormat& format) {
  if (format.significantDigits < 0 || format.significantDigits > BVDecimalNumber::kPrecision)
    throw BVDecimalArgumentError("significant digits must be 1 to 38 (0 for every digit), not " +
                                 std::to_string(format.significantDigits));
  if (format.decimalPlaces < -1 || format.decimalPlaces > BVNumberFormat::kMostDecimalPlaces)
    throw BVDecimalArgumentError("decimal places must be 0 to 165 (-1 for none), not " +
                                 std::to_string(format.decimalPlaces));
}

// The digits of the value rounded as the format asks: decimal places first.
[[gnu::noinline]] Digits roundedDigits(const BVDecimalNumber& value, const BVNumberFormat& format) {
  if (format.decimalPlaces >= 0) return Digits(value.roundedToDecimalPlaces(format.decimalPlaces));
  return Digits(value.roundedToSignificantDigits(format.significantDigits));
}

// --- the floating-point options ------------------------------------------------

bool upper(const BVFormatOptions& options) { return options.type == 'E' || options.type == 'F' || options.type == 'G'; }

// x, not negative, in plain notation with exactly `places` digits after the
// point (none, and no point, for zero places).
std::string fixed(const BVDecimalNumber& x, int places) {
  const Digits d(x.roundedToDecimalPlaces(places));
  std::string text(static_cast<std::size_t>(plainLength(d, places)), '\0');
  writePlain(text.data(), d, places);
  return text;
}

// x, not negative, as m × 10^power with m in [1, 10) rounded to `digits`
// significant digits (0 for zero). Rounded after scaling, so that rounding
// up to the next power of ten (9.99… to 10) never leaves the range.
struct Scaled {
  BVDecimalNumber mantissa;
  int power = 0;
};

Scaled scaled(const BVDecimalNumber& x, int digits) {
  if (x.isZero()) return {};
  Scaled s{BVDecimalNumber(), Digits(x).leadingPower()};
  s.mantissa = x.decimalNumberByMultiplyingByPowerOf10(static_cast<std::int16_t>(-s.power))
                   .roundedToSignificantDigits(std::min(digits, BVDecimalNumber::kPrecision));
  if (s.mantissa >= BVDecimalNumber(10)) {
    s.mantissa = s.mantissa.decimalNumberByMultiplyingByPowerOf10(-1);
    ++s.power;
  }
  return s;
}

// x, not negative, as d.ddd with `places` digits after the point and e±XX.
std::string scientific(const BVDecimalNumber& x, int places, char mark) {
  const Scaled s = scaled(x, places + 1);
  Digits d(s.mantissa);
  if (!d.zero()) d.exponent = s.power - (d.count - 1);  // the mantissa's digits at the scaled power
  const ExponentStyle style{mark, 2};
  std::string text(static_cast<std::size_t>(scientificLength(d, places + 1, style)), '\0');
  text.resize(static_cast<std::size_t>(writeScientific(text.data(), d, places + 1, style) - text.data()));
  return text;
}

// Drops the zeros at the end of the digits after a point, and the point when
// nothing follows it; an exponent stays.
std::string withoutTrailingZeros(std::string text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  const std::size_t mark = text.find_first_of("eE", point);
  const std::size_t end = mark == std::string::npos ? text.size() : mark;
  std::size_t last = end;
  while (last > point + 1 && text[last - 1] == '0') --last;
  if (last == point + 1) --last;
  return text.erase(last, end - last);
}

// The digits of x, not negative, for the options.
std::string body(const BVDecimalNumber& x, const BVFormatOptions& options) {
  const char mark = upper(options) ? 'E' : 'e';
  switch (options.type) {
    case 'f':
    case 'F': return fixed(x, options.precision < 0 ? 6 : options.precision);
    case 'e':
    case 'E': return scientific(x, options.precision < 0 ? 6 : options.precision, mark);
    case 0:
      if (options.precision < 0) return BVFormatted(x, BVNumberFormat{BVNumberFormat::Notation::plain});
      [[fallthrough]];
    default: {  // g, G, and a precision without a type
      const int digits = options.precision < 0 ? 6 : options.precision == 0 ? 1 : options.precision;
      // The exponent the value has once rounded to that many digits decides
      // between the two forms, as for %g.
      const int power = scaled(x, digits).power;
      if (power >= -4 && power < digits) return withoutTrailingZeros(fixed(x, digits - 1 - power));
      return withoutTrailingZeros(scientific(x, digits - 1, mark));
    }
  }
}

// Sign, padding and alignment around the digits.
std::string laidOut(bool negative, std::string digits, const BVFormatOptions& options, bool numeric) {
  std::string sign;
  if (negative) {
    sign = "-";
  } else if (options.sign != '-') {
    sign = std::string(1, options.sign);
  }
  const std::size_t length = sign.size() + digits.size();  // ASCII: one byte, one character
  const std::size_t width = static_cast<std::size_t>(options.width);
  if (length >= width) return sign + digits;
  const std::size_t padding = width - length;
  if (options.align == 0 && options.zeroPad && numeric) return sign + std::string(padding, '0') + digits;
  const std::string_view fill(options.fill, static_cast<std::size_t>(options.fillSize));
  const auto repeatFill = [&](std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += fill;
    return out;
  };
  switch (options.align) {
    case '<': return sign + digits + repeatFill(padding);
    case '^': return repeatFill(padding / 2) + sign + digits + repeatFill(padding - padding / 2);
    default: return repeatFill(padding) + sign + digits;
  }
}

// A double the decimal type cannot hold (NaN, an infinity, beyond 10^165 or
// too fine): the standard library's digits for it.
std::string doubleBody(double magnitude, const BVFormatOptions& options) {
  if (std::isnan(magnitude)) return upper(options) ? "NAN" : "nan";
  if (std::isinf(magnitude)) return upper(options) ? "INF" : "inf";
  char buf[2048];  // a 'f' of 10^308 with the largest precision that fits
  std::to_chars_result r{};
  const int precision = options.precision < 0 ? 6 : options.precision;
  switch (options.type) {
    case 'f':
    case 'F': r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, precision); break;
    case 'e':
    case 'E': r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision); break;
    case 0:
      if (options.precision < 0) {
        r = std::to_chars(buf, buf + sizeof buf, magnitude);
        break;
      }
      [[fallthrough]];
    default: r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, precision); break;
  }
  if (r.ec != std::errc()) return "(too long to format)";
  std::string text(buf, r.ptr);
  if (upper(options))
    for (char& c : text) c = c == 'e' ? 'E' : c;
  return text;
}

}  // namespace

char* BVFormatToChars(char* first, char* last, const BVDecimalNumber& value, const BVNumberFormat& format) {
  checkFormat(format);
  const Digits d = format.decimalPlaces < 0 && format.significantDigits == 0 ? Digits(value) : roundedDigits(value, format);
  const bool scientific = format.decimalPlaces < 0 &&
                          (format.notation == BVNumberFormat::Notation::scientific ||
                           (format.notation == BVNumberFormat::Notation::automatic &&
                            paddingZeros(d) > BVNumberFormat::kMostPaddingZeros));
  const int places = std::max(format.decimalPlaces, 0);
  // The length is counted only for a buffer that might be too short.
  if (last - first < static_cast<std::ptrdiff_t>(BVNumberFormat::kMaxLength) &&
      last - first < (scientific ? scientificLength(d, 0, {}) : plainLength(d, places)))
    return nullptr;
  return scientific ? writeScientific(first, d, 0, {}) : writePlain(first, d, places);
}

std::string BVFormatted(const BVDecimalNumber& value, const BVNumberFormat& format) {
  char buf[BVNumberFormat::kMaxLength];
  const char* end = BVFormatToChars(buf, buf + sizeof buf, value, format);
  return std::string(static_cast<const char*>(buf), end);
}

std::string BVFormatted(const BVDecimalNumber& value, const BVFormatOptions& options) {
  return laidOut(value.isNegative(), body(value.isNegative() ? -value : value, options), options, true);
}

std::string BVFormatted(const BVNumber& value, const BVFormatOptions& options) {
  if (value.isAbsent()) return laidOut(false, "(absent)", options, false);
  if (value.kind() != BVNumber::Kind::floatingPoint) return BVFormatted(value.decimalValue(), options);
  const double d = value.doubleValue();
  const bool negative = std::signbit(d);
  if (std::isfinite(d)) {
    try {
      const BVDecimalNumber decimal(std::fabs(d));
      return laidOut(negative && !decimal.isZero(), body(decimal, options), options, true);
    } catch (const BVDecimalOverflowError&) {
    } catch (const BVDecimalUnderflowError&) {
    }
  }
  return laidOut(negative, doubleBody(std::fabs(d), options), options, std::isfinite(d));
}

}  // namespace borvale
