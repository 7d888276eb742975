/// @file
/// Formatting of BVDecimalNumber and BVNumber: `std::formatter` where the
/// standard library has `<format>`, `fmt::formatter` where `<fmt/format.h>`
/// is found (define BORVALE_NO_FMT to leave it out), both writing the text of
/// the library's formatter (BVFormat.h). The format options are those of
/// floating-point numbers, `[[fill]align][sign][0][width][.precision][type]`:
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
#include <memory>
#include <string>

#include "borvale/BVFormat.h"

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
namespace borvale::inline v1::internal {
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
}  // namespace borvale::internal
/// @endcond

/// fmt::format support: `fmt::format("{:.5}", d)`.
template <>
struct fmt::formatter<borvale::BVDecimalNumber> : borvale::internal::FmtFormatter<borvale::BVDecimalNumber> {};
/// fmt::format support for BVNumber.
template <>
struct fmt::formatter<borvale::BVNumber> : borvale::internal::FmtFormatter<borvale::BVNumber> {};
#endif
