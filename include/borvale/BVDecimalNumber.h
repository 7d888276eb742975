/// @file
/// BVDecimalNumber: an immutable decimal floating-point value with 38 significant
/// digits, the number type of every multiplier, constant and conversion result.
///
/// A value is sign × coefficient × 10^exponent, the coefficient an integer below
/// 10^38. Every arithmetic result is the exact result rounded once to 38
/// significant digits, ties to even, so decimal definitions stay exact:
///
///     auto foot = BVDecimalNumber::decimalNumberWithMantissa(3048, -4, false);
///     auto inch = BVDecimalNumber::decimalNumberWithMantissa(254, -4, false);
///     (foot / inch).stringValue()   // "12"
///     (BVDecimalNumber(1) / 3).stringValue()
///                                   // "0.33333333333333333333333333333333333333"
///
/// Range: every value whose magnitude lies between 10^-165 and
/// (10^38 - 1) × 10^127 (about 10^165) is held, so any 38-digit result from
/// 10^-128 to 10^127 is. A rounded result above the range throws
/// BVDecimalOverflowError. A non-zero result below it that cannot be held
/// without losing digits throws BVDecimalUnderflowError: nothing is flushed to
/// zero silently. Division by zero throws BVDecimalDivideByZeroError.
///
/// The type is 24 bytes, trivially copyable, and never allocates.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "borvale/BVExport.h"

/// Borvale's public interface.
namespace borvale::inline v1 {

/// Text that is not a decimal number, or a double that is NaN or infinite.
class BORVALE_EXPORT BVDecimalArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// A result, or a parsed or constructed value, above the range of the type.
class BORVALE_EXPORT BVDecimalOverflowError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

/// A non-zero result below the range of the type (see BVDecimalNumber.h).
class BORVALE_EXPORT BVDecimalUnderflowError : public std::underflow_error {
 public:
  using std::underflow_error::underflow_error;
};

/// Division by a zero divisor.
class BORVALE_EXPORT BVDecimalDivideByZeroError : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};

/// @cond
namespace internal {
#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;
#endif
}  // namespace internal
/// @endcond

/// Integer types of more than 64 bits, such as `__int128` (an integral type
/// under -std=gnu++20, not under -std=c++20). No number is built from one
/// implicitly: it would lose its high bits or its low digits.
template <class T>
concept BVWideInteger = sizeof(T) > sizeof(std::uint64_t) && (std::integral<T>
#if defined(__SIZEOF_INT128__)
                                                              || std::same_as<T, internal::int128> ||
                                                              std::same_as<T, internal::uint128>
#endif
                                                             );

/// Why a text is not a decimal number: the outcome of BVDecimalNumber::parse(text).
enum class BVDecimalParseError {
  none,                 ///< The text is a number in range.
  empty,                ///< There is no text.
  noDigits,             ///< A sign or a point without digits: "-", ".", "+.".
  unexpectedCharacter,  ///< A character no number has there: "1.2.3", "12a", " 1", "0x10".
  noExponentDigits,     ///< An exponent mark without digits: "1e", "1e+", "1ex".
  overflow,             ///< A number above the range: "1e200".
  underflow,            ///< A non-zero number below the range that cannot be held: "1e-200".
};

struct BVDecimalParseResult;  // below: it holds a BVDecimalNumber
namespace internal {
struct BVDecimalAccess;
}

/// An immutable decimal floating-point value with 38 significant digits.
class BORVALE_EXPORT BVDecimalNumber {
 public:
  static constexpr int kPrecision = 38;          ///< Significant digits.
  static constexpr int kMinExponent = -165;      ///< Smallest exponent held.
  static constexpr int kMaxExponent = 127;       ///< Largest exponent held.
  /// Longest text stringValue() produces: "-0." and 165 fraction digits
  /// (the largest values take a sign and 165 digits).
  static constexpr std::size_t kMaxStringLength = 3 + 165;
  /// Longest text scientificStringValue() produces:
  /// "-1.0000000000000000000000000000000000001E-128".
  static constexpr std::size_t kMaxScientificLength = 1 + 39 + 5;

  /// Zero.
  constexpr BVDecimalNumber() noexcept = default;

  /// Exactly the integer's value: every integer of up to 64 bits fits in 38
  /// digits. Not from bool.
  template <std::integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(std::uint64_t))
  constexpr BVDecimalNumber(T value) noexcept  // NOLINT: behaves like a built-in
      : lo_(value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value)),
        exponentAndSign_(word(0, value < 0)) {}

  /// Not from an integer wider than 64 bits, not even through the double
  /// constructor: the value would not be exact.
  template <BVWideInteger T>
  BVDecimalNumber(T value) = delete;

  /// The double's shortest round-trip decimal digits: 0.1 gives exactly 0.1,
  /// 2^64 gives 18446744073709552000. Throws BVDecimalArgumentError for NaN
  /// and infinities, the range errors for a double outside the range.
  explicit BVDecimalNumber(double value);

  /// The value 1.
  static BVDecimalNumber one() noexcept { return BVDecimalNumber(1); }
  /// The value 0.
  static BVDecimalNumber zero() noexcept { return BVDecimalNumber(); }

  /// mantissa × 10^exponent, negated when isNegative; exact. Throws
  /// BVDecimalOverflowError / BVDecimalUnderflowError only when the value lies
  /// outside the range (e.g. mantissa 1, exponent 200).
  static BVDecimalNumber decimalNumberWithMantissa(std::uint64_t mantissa, std::int16_t exponent,
                                                   bool isNegative) {
    // Inline: every table multiplier is built this way, and in range the
    // value is stored as given.
    if (exponent >= kMinExponent && exponent <= kMaxExponent) [[likely]] {
      BVDecimalNumber r;
      r.lo_ = mantissa;
      r.exponentAndSign_ = mantissa != 0 ? word(exponent, isNegative) : 0;
      return r;
    }
    return mantissaOutsideExponentRange(mantissa, exponent, isNegative);
  }

  /// (high × 2^64 + low) × 10^exponent, negated when isNegative; exact: the
  /// coefficient as coefficientHigh() and coefficientLow() give it, up to 38
  /// digits. A coefficient of 10^38 or more throws BVDecimalArgumentError; the
  /// range errors are as for decimalNumberWithMantissa.
  static BVDecimalNumber decimalNumberWithCoefficient(std::uint64_t high, std::uint64_t low, std::int16_t exponent,
                                                      bool isNegative) {
    if (high == 0) return decimalNumberWithMantissa(low, exponent, isNegative);
    // Inline too: a table multiplier of more than 19 digits is built this way.
    constexpr std::uint64_t kLimitHigh = 0x4B3B4CA85A86C47A, kLimitLow = 0x098A224000000000;  // 10^38
    if ((high < kLimitHigh || (high == kLimitHigh && low < kLimitLow)) && exponent >= kMinExponent &&
        exponent <= kMaxExponent) [[likely]] {
      BVDecimalNumber r;
      r.lo_ = low;
      r.hi_ = high;
      r.exponentAndSign_ = word(exponent, isNegative);
      return r;
    }
    return wideCoefficientOutsideRange(high, low, exponent, isNegative);
  }

  /// Parses [+-]digits[.digits][(e|E)[+-]digits], with digits on at least one
  /// side of the point ("5.", ".5" and "1.5E-3" are numbers). More than 38
  /// significant digits are rounded, ties to even. Anything else (empty text,
  /// letters, a second point, trailing characters, spaces) throws
  /// BVDecimalArgumentError saying what is wrong where, as
  /// BVDecimalParseResult::message does; a value outside the range throws the
  /// overflow or underflow error.
  static BVDecimalNumber decimalNumberWithString(std::string_view text);

  /// As decimalNumberWithString, but reports failure through the return value
  /// instead of throwing: false when the text is not a number or out of range,
  /// and `out` is then left as it was.
  static bool parse(std::string_view text, BVDecimalNumber& out) noexcept;

  /// As decimalNumberWithString, reporting why the text is not a number, and
  /// where, instead of throwing.
  static BVDecimalParseResult parse(std::string_view text) noexcept;

  /// The same as BVDecimalNumber(double).
  static BVDecimalNumber decimalNumberWithDouble(double value) { return BVDecimalNumber(value); }

  /// @name Arithmetic
  /// The exact result rounded once to 38 digits, ties to even; a result
  /// outside the range throws the overflow or underflow error.
  /// @{
  BVDecimalNumber decimalNumberByAdding(const BVDecimalNumber& other) const;       ///< this + other
  BVDecimalNumber decimalNumberBySubtracting(const BVDecimalNumber& other) const;  ///< this − other
  BVDecimalNumber decimalNumberByMultiplyingBy(const BVDecimalNumber& other) const;  ///< this × other
  /// this ÷ divisor; BVDecimalDivideByZeroError for a zero divisor.
  BVDecimalNumber decimalNumberByDividingBy(const BVDecimalNumber& divisor) const;
  /// this × 10^power: moves the exponent, so exact unless the range is left.
  BVDecimalNumber decimalNumberByMultiplyingByPowerOf10(std::int16_t power) const;
  /// @}

  /// The value rounded to `digits` significant digits, ties to even:
  /// 2.5 → 2 and 3.5 → 4 at one digit, 1234.5 → 1200 at two. A value with no
  /// more digits comes back unchanged. Throws BVDecimalArgumentError for
  /// digits below 1, BVDecimalOverflowError when rounding up leaves the range.
  BVDecimalNumber roundedToSignificantDigits(int digits) const;
  /// The value rounded to a multiple of 10^-places, ties to even:
  /// 2.345 → 2.34 and 2.355 → 2.36 at two places, 1250 → 1200 at -2.
  BVDecimalNumber roundedToDecimalPlaces(int places) const;

  /// @name Operators
  /// The arithmetic above, as operators.
  /// @{

  /// decimalNumberByAdding
  friend BVDecimalNumber operator+(const BVDecimalNumber& a, const BVDecimalNumber& b) {
    return a.decimalNumberByAdding(b);
  }
  /// decimalNumberBySubtracting
  friend BVDecimalNumber operator-(const BVDecimalNumber& a, const BVDecimalNumber& b) {
    return a.decimalNumberBySubtracting(b);
  }
  /// decimalNumberByMultiplyingBy
  friend BVDecimalNumber operator*(const BVDecimalNumber& a, const BVDecimalNumber& b) {
    return a.decimalNumberByMultiplyingBy(b);
  }
  /// decimalNumberByDividingBy
  friend BVDecimalNumber operator/(const BVDecimalNumber& a, const BVDecimalNumber& b) {
    return a.decimalNumberByDividingBy(b);
  }
  /// The negation, exact; zero stays zero.
  BVDecimalNumber operator-() const noexcept {
    BVDecimalNumber r = *this;
    r.exponentAndSign_ = word(static_cast<std::int16_t>(exponent()), !isNegative() && !isZero());
    return r;
  }
  BVDecimalNumber& operator+=(const BVDecimalNumber& b) { return *this = *this + b; }  ///< *this = *this + b
  BVDecimalNumber& operator-=(const BVDecimalNumber& b) { return *this = *this - b; }  ///< *this = *this − b
  BVDecimalNumber& operator*=(const BVDecimalNumber& b) { return *this = *this * b; }  ///< *this = *this × b
  BVDecimalNumber& operator/=(const BVDecimalNumber& b) { return *this = *this / b; }  ///< *this = *this ÷ b
  /// @}

  /// Numeric comparison: 1, 1.0 and 1.000 are equal.
  friend bool operator==(const BVDecimalNumber& a, const BVDecimalNumber& b) noexcept {
    return compare(a, b) == 0;
  }
  /// Numeric order.
  friend std::strong_ordering operator<=>(const BVDecimalNumber& a, const BVDecimalNumber& b) noexcept {
    return compare(a, b) <=> 0;
  }
  /// The same as ==.
  bool isEqual(const BVDecimalNumber& other) const noexcept { return *this == other; }

  /// Consistent with ==: equal values hash equally whatever their exponent.
  /// std::hash<BVDecimalNumber> uses it.
  std::size_t hash() const noexcept;

  /// Plain notation, all digits, no exponent and no trailing zeros after the
  /// point: "0.0000000000000000001", "8000000000000000000000000", "-40", "0".
  std::string stringValue() const;
  /// The same text written to [first, last); returns the end of what was
  /// written, or nullptr when it does not fit. Never allocates.
  char* toChars(char* first, char* last) const noexcept;
  /// Scientific notation with every significant digit and no trailing zeros:
  /// "1.0570008340246154637094605244851272334E-26", "-4E+1", "1E+0", "0".
  std::string scientificStringValue() const;
  /// The same text written to [first, last), as toChars.
  char* toScientificChars(char* first, char* last) const noexcept;

  /// The double nearest to the value.
  double doubleValue() const noexcept;

  /// Whether the value is zero.
  bool isZero() const noexcept { return lo_ == 0 && hi_ == 0; }
  /// Whether the value is below zero (zero never is).
  bool isNegative() const noexcept { return (exponentAndSign_ & kSignBit) != 0; }
  /// @name Representation
  /// The coefficient as two 64-bit halves (coefficient = high × 2^64 + low)
  /// and the exponent, as stored: not normalised.
  /// @{
  std::uint64_t coefficientLow() const noexcept { return lo_; }   ///< The coefficient's low 64 bits.
  std::uint64_t coefficientHigh() const noexcept { return hi_; }  ///< The coefficient's high bits.
  int exponent() const noexcept {  ///< The power of ten.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(exponentAndSign_));
  }
  /// @}

 private:
  static int compare(const BVDecimalNumber& a, const BVDecimalNumber& b) noexcept;
  // decimalNumberWithMantissa for an exponent outside the range: shifted into
  // it when the digits allow, else the overflow or underflow error.
  static BVDecimalNumber mantissaOutsideExponentRange(std::uint64_t mantissa, std::int16_t exponent,
                                                      bool isNegative);
  // decimalNumberWithCoefficient for a coefficient of 10^38 or more, or an
  // exponent outside the range.
  static BVDecimalNumber wideCoefficientOutsideRange(std::uint64_t high, std::uint64_t low, std::int16_t exponent,
                                                     bool isNegative);

  // The exponent's 16 bits, and the sign above them, in one word: a value is
  // then written and copied in whole words. A copy that reads a word just
  // written in narrower parts waits for those stores to reach the cache.
  static constexpr std::uint64_t kSignBit = std::uint64_t{1} << 16;
  static constexpr std::uint64_t word(std::int16_t exponent, bool negative) noexcept {
    return static_cast<std::uint16_t>(exponent) | (negative ? kSignBit : 0);
  }

  std::uint64_t lo_ = 0;
  std::uint64_t hi_ = 0;
  std::uint64_t exponentAndSign_ = 0;

  friend struct internal::BVDecimalAccess;  // the library's arithmetic
};

/// What BVDecimalNumber::parse(text) found.
///
///     auto r = BVDecimalNumber::parse("1.2.3");
///     if (!r) std::cerr << r.message("1.2.3") << '\n';
///     // not a decimal number: "1.2.3": unexpected "." at character 4
struct BVDecimalParseResult {
  BVDecimalNumber value;  ///< The number, when error is none; zero otherwise.
  BVDecimalParseError error = BVDecimalParseError::none;  ///< Why the text is not a number.
  /// The text has more than 38 significant digits, so `value` is it rounded
  /// ("1.000000000000000000000000000000000000001" gives 1): a value to
  /// refuse where a result must be rounded only once.
  bool rounded = false;
  /// Where the text stops being a number, as an offset: the character that is
  /// wrong, or the text's length when the text ends too soon.
  std::size_t position = 0;

  /// Whether the text is a number in range.
  explicit operator bool() const noexcept { return error == BVDecimalParseError::none; }

  /// One line saying what is wrong with `text` (the text that was parsed),
  /// and where; empty when nothing is:
  ///
  ///     not a decimal number: "1.2.3": unexpected "." at character 4
  ///     not a decimal number: "1e": no digits in the exponent
  ///     not a decimal number: "1e200": above the range (38 digits × 10^127)
  BORVALE_EXPORT std::string message(std::string_view text) const;
};

/// Writes stringValue().
BORVALE_EXPORT std::ostream& operator<<(std::ostream& os, const BVDecimalNumber& value);

/// Reads a number as decimalNumberWithString does, after white space (unless
/// std::noskipws): the longest run of characters that can be part of one, so
/// "12.5kg" reads 12.5 and leaves "kg". When the run is not a number in range
/// ("-", "1e", "1e999") the failbit is set and `value` is left as it was.
BORVALE_EXPORT std::istream& operator>>(std::istream& is, BVDecimalNumber& value);

}  // namespace borvale

/// @cond
// Hashes as BVDecimalNumber::hash().
template <>
struct std::hash<borvale::BVDecimalNumber> {
  std::size_t operator()(const borvale::BVDecimalNumber& v) const noexcept { return v.hash(); }
};
/// @endcond
