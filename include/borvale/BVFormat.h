/// @file
/// The library's one number formatter: the text of every number Borvale
/// writes (the command-line tool's results and money, std::format and fmt
/// through format.h) comes from here. It writes into the caller's buffer
/// without allocating, rounds on the decimal value itself (to nearest, ties
/// to even), and never writes a digit the value does not have.
///
/// BVFormatToChars with a BVNumberFormat, the tool's output:
///
///     value                                        format                                text
///     1.609344                                     {}                                    "1.609344"
///     0.00062137119223733396961743418436331822159  {}                                    "0.00062137119223733396961743418436331822159"
///     1.0570008340246154637094605244851272334E-26  {}                                    "1.0570008340246154637094605244851272334E-26"
///     37000000000                                  {}                                    "3.7E+10"
///     10000000                                     {}                                    "1E+7"
///     37000000000                                  {.notation = plain}                   "37000000000"
///     1.609344                                     {.notation = scientific}              "1.609344E+0"
///     -40                                          {.notation = scientific}              "-4E+1"
///     0.00062137119223733396961743418436331822159  {.significantDigits = 3}              "0.000621"
///     2.5                                          {.significantDigits = 1}              "2"
///     15                                           BVNumberFormat::money(2)              "15.00"
///     11.655                                       BVNumberFormat::money(2)              "11.66"
///     1234.5                                       BVNumberFormat::money(0)              "1234"
///     3.5755                                       BVNumberFormat::money(3)              "3.576"
///
/// - Automatic notation is plain unless plain text would pad the digits with
///   more than kMostPaddingZeros zeros that are not significant (zeros after
///   "0." before the first digit, or at the end of a whole number): then
///   scientific, with every significant digit.
/// - Scientific notation is d.ddd…E±x: no trailing zeros, the exponent's
///   digits as few as it has.
/// - A number of decimal places (money's minor unit) rounds to that many
///   places and writes exactly that many, zeros padded; it is written plain.
///
/// BVFormatted with BVFormatOptions, the options of floating-point numbers
/// that std::format and fmt use (format.h):
///
///     value       options       text
///     1.609344    "{:.5}"       "1.6093"
///     1.609344    "{:.2f}"      "1.61"
///     2.675       "{:.2f}"      "2.68"        (the double nearest to 2.675 gives 2.67)
///     1.609344    "{:e}"        "1.609344e+00"
///     1234567.891 "{:.3g}"      "1.23e+06"
///     1.609344    "{:+>10.3g}"  "++++++1.61"
#pragma once

#include <cstddef>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"
#include "borvale/BVNumber.h"

namespace borvale::inline v1 {

/// How BVFormatToChars writes a number (see BVFormat.h).
struct BVNumberFormat {
  /// The notation.
  enum class Notation {
    automatic,   ///< Plain, unless that pads more than kMostPaddingZeros zeros: then scientific.
    plain,       ///< Every digit, no exponent: "37000000000".
    scientific,  ///< d.ddd…E±x: "3.7E+10".
  };

  /// The most zeros that automatic notation pads plain text with.
  static constexpr int kMostPaddingZeros = 6;
  /// The most decimal places a format may ask for: the type holds no digit
  /// below 10^-165, so more places would only add zeros.
  static constexpr int kMostDecimalPlaces = 165;
  /// The longest text any format writes: a sign, 165 digits before the
  /// point, the point and 165 places.
  static constexpr std::size_t kMaxLength = 1 + 165 + 1 + kMostDecimalPlaces;

  Notation notation = Notation::automatic;  ///< The notation.
  /// Significant digits to round to, 1 to 38; 0 keeps every digit.
  int significantDigits = 0;
  /// Decimal places to round to and write, zeros padded, 0 to
  /// kMostDecimalPlaces; -1 for none. The number is then written plain.
  int decimalPlaces = -1;

  /// Money: rounded to `places`, a currency's minor unit, and written with
  /// exactly that many: money(2) writes 15 as "15.00".
  static constexpr BVNumberFormat money(int places) noexcept { return {Notation::plain, 0, places}; }
};

/// Writes `value` as `format` says into [first, last); returns the end of
/// the text, or nullptr when it does not fit (BVNumberFormat::kMaxLength
/// bytes always do). Allocates nothing. Throws BVDecimalOverflowError when
/// rounding to significant digits carries past the range (99…9E+127 to one
/// digit), BVDecimalArgumentError for digits or places outside their ranges.
BORVALE_EXPORT char* BVFormatToChars(char* first, char* last, const BVDecimalNumber& value,
                                     const BVNumberFormat& format);

/// The same text as a string.
BORVALE_EXPORT std::string BVFormatted(const BVDecimalNumber& value, const BVNumberFormat& format);

/// Parsed format options of floating-point numbers, as std::format and fmt
/// take them: `[[fill]align][sign][0][width][.precision][type]` (format.h
/// has the rules).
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
