// The text of a formatted decimal: the digits come from the decimal type's
// own rounding (roundedToDecimalPlaces, roundedToSignificantDigits, ties to
// even) and its plain text; this file only lays them out.
#define BORVALE_NO_FMT  // the library itself does not use fmt
#include "borvale/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace borvale::inline v1 {
namespace {

bool upper(const BVFormatOptions& options) { return options.type == 'E' || options.type == 'F' || options.type == 'G'; }

// The power of ten of the leading digit of a non-zero value: 2 for 123.
int leadingPower(const BVDecimalNumber& x) {
  char buf[BVDecimalNumber::kMaxScientificLength];
  const char* const end = x.toScientificChars(buf, buf + sizeof buf);
  const char* const mark = std::find(static_cast<const char*>(buf), end, 'E');
  int power = 0;
  std::from_chars(mark + 2, end, power);
  return mark[1] == '-' ? -power : power;
}

// x, not negative, in plain notation with exactly `places` digits after the
// point (none, and no point, for zero places).
std::string fixed(const BVDecimalNumber& x, int places) {
  std::string text = x.roundedToDecimalPlaces(places).stringValue();
  const std::size_t point = text.find('.');
  const std::size_t have = point == std::string::npos ? 0 : text.size() - point - 1;
  if (places > 0 && point == std::string::npos) text += '.';
  text.append(static_cast<std::size_t>(places) - have, '0');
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
  Scaled s{BVDecimalNumber(), leadingPower(x)};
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
  std::string text = fixed(s.mantissa, places);
  text += mark;
  text += s.power < 0 ? '-' : '+';
  const int magnitude = std::abs(s.power);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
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
      if (options.precision < 0) return x.stringValue();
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
  const auto repeat = [&](std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += fill;
    return out;
  };
  switch (options.align) {
    case '<': return sign + digits + repeat(padding);
    case '^': return repeat(padding / 2) + sign + digits + repeat(padding - padding / 2);
    default: return repeat(padding) + sign + digits;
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
