/// @file
/// Formatting of BVDecimalNumber and BVNumber: `std::formatter` where the
/// standard library has `<format>`, `fmt::formatter` where `<fmt/format.h>`
/// is found (define BORVALE_NO_FMT to leave it out). The format options are
/// those of floating-point numbers, `[[fill]align][sign][0][width][.precision][type]`:
///
///     auto d = borvale::convert(1, BVLengthUnitMile, BVLengthUnitKilometre).decimalValue();
///     fmt::format("{}", d)        // "1.609344": every digit, as stringValue()
///     fmt::format("{:.5}", d)     // "1.6093": five significant digits
///     fmt::format("{:.2f}", d)    // "1.61": two decimal places
///     fmt::format("{:e}", d)      // "1.609344e+00"
///     fmt::format("{:+>10.3g}", d) // "++++++1.61"
///
/// - Types: `f` (fixed, six places unless a precision is given), `e`
///   (scientific, six digits after the point unless given), `g` (the shorter
///   of the two for that many significant digits, trailing zeros dropped; six
///   unless given), or none: with a precision, as `g`; without one, every
///   digit in plain notation. `E`, `F`, `G` write the exponent mark, "INF"
///   and "NAN" in capitals.
/// - Rounding is to nearest, ties to even, on the decimal value itself:
///   2.675 to two places is 2.68, where the double nearest to 2.675 gives 2.67.
/// - Sign `-` (the default), `+` or a space; `0` pads with zeros after the
///   sign when no alignment is given; the default alignment is to the right.
/// - A BVNumber formats its value: an integer or a decimal as the decimal of
///   the same value, a double through its shortest digits (one outside the
///   decimal range, NaN or an infinity as the double itself), and an absent
///   number as "(absent)".
/// - Not supported, and refused when the format string is checked: `#`, `L`,
///   and width or precision from an argument (`{:{}}`).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVNumber.h"

#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_format) && __has_include(<format>)
#include <format>
#define BORVALE_HAS_STD_FORMAT 1  ///< std::formatter specialisations are declared.
#endif
#if !defined(BORVALE_NO_FMT) && __has_include(<fmt/format.h>)
#include <fmt/format.h>
#define BORVALE_HAS_FMT 1  ///< fmt::formatter specialisations are declared.
#endif

namespace borvale::inline v1 {

/// Parsed format options, shared by the std and fmt formatters.
struct BVFormatOptions {
  char fill[4] = {' ', 0, 0, 0};  ///< One character, as UTF-8.
  int fillSize = 1;               ///< Its bytes.
  char align = 0;                 ///< '<', '>', '^', or 0 for the default (right).
  char sign = '-';                ///< '-', '+' or ' '.
  bool zeroPad = false;           ///< `0`: zeros after the sign, up to the width.
  int width = 0;                  ///< The least number of characters written.
  int precision = -1;             ///< Digits, as the type says; -1 when not given.
  char type = 0;                  ///< 'e', 'E', 'f', 'F', 'g', 'G', or 0.

  /// Parses [first, last) up to its '}' (or its end). Returns where it
  /// stopped, the '}' itself; on bad options, sets `error` to why and returns
  /// where the error is.
  constexpr const char* parse(const char* first, const char* last, const char*& error) noexcept {
    error = nullptr;
    const char* p = first;
    const auto isAlign = [](char c) { return c == '<' || c == '>' || c == '^'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (p != last && *p != '}') {
      // A fill character is one UTF-8 sequence before an alignment.
      int length = 1;
      const auto lead = static_cast<unsigned char>(*p);
      if (lead >= 0xF0) {
        length = 4;
      } else if (lead >= 0xE0) {
        length = 3;
      } else if (lead >= 0xC0) {
        length = 2;
      }
      if (last - p > length && isAlign(p[length])) {
        if (*p == '{') return error = "'{' cannot be a fill character", p;
        for (int i = 0; i < length; ++i) fill[i] = p[i];
        fillSize = length;
        align = p[length];
        p += length + 1;
      } else if (isAlign(*p)) {
        align = *p++;
      }
    }
    if (p != last && (*p == '+' || *p == '-' || *p == ' ')) sign = *p++;
    if (p != last && *p == '#') return error = "'#' is not supported for decimal numbers", p;
    if (p != last && *p == '0') {
      zeroPad = true;
      ++p;
    }
    const auto number = [&](int& value) {
      long long n = 0;
      while (p != last && isDigit(*p)) {
        n = n * 10 + (*p++ - '0');
        if (n > 1'000'000'000) return false;
      }
      value = static_cast<int>(n);
      return true;
    };
    if (p != last && *p == '{') return error = "width from an argument is not supported for decimal numbers", p;
    if (p != last && isDigit(*p) && !number(width)) return error = "the width is too large", p;
    if (p != last && *p == '.') {
      ++p;
      if (p != last && *p == '{')
        return error = "precision from an argument is not supported for decimal numbers", p;
      if (p == last || !isDigit(*p)) return error = "a precision needs digits after the '.'", p;
      if (!number(precision)) return error = "the precision is too large", p;
    }
    if (p != last && *p == 'L') return error = "'L' is not supported for decimal numbers", p;
    if (p != last && *p != '}') {
      const char c = *p;
      if (c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G') {
        type = c;
        ++p;
      } else {
        return error = "invalid type for a decimal number: use e, f or g (or E, F, G)", p;
      }
    }
    if (p != last && *p != '}') return error = "unexpected characters at the end of the format options", p;
    return p;
  }
};

/// `value` as the format options say (see format.h).
BORVALE_EXPORT std::string BVFormatted(const BVDecimalNumber& value, const BVFormatOptions& options);
/// `value` as the format options say: its kind's value (see format.h).
BORVALE_EXPORT std::string BVFormatted(const BVNumber& value, const BVFormatOptions& options);

}  // namespace borvale

#if defined(BORVALE_HAS_STD_FORMAT)
/// std::format support: `std::format("{:.5}", d)`.
template <class Number>
  requires std::same_as<Number, borvale::BVDecimalNumber> || std::same_as<Number, borvale::BVNumber>
struct std::formatter<Number, char> {
  /// Reads the options; std::format_error when they are not ones for decimal numbers.
  constexpr auto parse(std::format_parse_context& ctx) {
    const char* error = nullptr;
    const char* end = options_.parse(std::to_address(ctx.begin()), std::to_address(ctx.end()), error);
    if (error != nullptr) throw std::format_error(error);
    return ctx.begin() + (end - std::to_address(ctx.begin()));
  }
  /// Writes the number.
  template <class FormatContext>
  auto format(const Number& value, FormatContext& ctx) const {
    const std::string text = borvale::BVFormatted(value, options_);
    return std::copy(text.begin(), text.end(), ctx.out());
  }

 private:
  borvale::BVFormatOptions options_;
};
#endif

#if defined(BORVALE_HAS_FMT)
/// @cond
namespace borvale::inline v1::detail {
template <class Number>
struct FmtFormatter {
  FMT_CONSTEXPR auto parse(fmt::format_parse_context& ctx) -> decltype(ctx.begin()) {
    const char* error = nullptr;
    const char* end = options_.parse(ctx.begin(), ctx.end(), error);
    if (error != nullptr) throw fmt::format_error(error);
    return end;
  }
  template <class FormatContext>
  auto format(const Number& value, FormatContext& ctx) const -> decltype(ctx.out()) {
    const std::string text = borvale::BVFormatted(value, options_);
    return std::copy(text.begin(), text.end(), ctx.out());
  }

 private:
  BVFormatOptions options_;
};
}  // namespace borvale::detail
/// @endcond

/// fmt::format support: `fmt::format("{:.5}", d)`.
template <>
struct fmt::formatter<borvale::BVDecimalNumber> : borvale::detail::FmtFormatter<borvale::BVDecimalNumber> {};
/// fmt::format support for BVNumber.
template <>
struct fmt::formatter<borvale::BVNumber> : borvale::detail::FmtFormatter<borvale::BVNumber> {};
#endif
