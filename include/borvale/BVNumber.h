/// @file
/// BVNumber: the number a caller passes to a conversion and gets back. It holds
/// a signed or unsigned 64-bit integer, a double, a BVDecimalNumber, or nothing
/// (absent), and keeps the kind it was given:
///
///     BVNumber n = 5;                  // kind() == BVNumber::Kind::signedInteger
///     n.decimalValue()                 // BVDecimalNumber 5
///     BVNumber{}.decimalValue()        // zero: an absent number counts as zero
///     BVNumber(0.1).decimalValue()     // exactly 0.1 (shortest round-trip digits)
///
/// A conversion between equal units hands the number back as it came: same kind,
/// same value, an absent number still absent.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <type_traits>
#include <variant>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

class BVNumber;

/// The types a number is given as to the typed conversion (BVConvert.h):
/// BVNumber and BVDecimalNumber, float and double, and the integer types of
/// at most 64 bits. Not bool, not a character type (char, wchar_t, char8_t,
/// char16_t, char32_t), not an integer wider than 64 bits, not long double:
/// each would be taken for a number it does not stand for, or lose digits.
/// `signed char` and `unsigned char` count as the integers std::int8_t and
/// std::uint8_t.
template <class T>
concept BVNumberArgument =
    std::same_as<std::remove_cvref_t<T>, BVNumber> || std::same_as<std::remove_cvref_t<T>, BVDecimalNumber> ||
    std::same_as<std::remove_cvref_t<T>, double> || std::same_as<std::remove_cvref_t<T>, float> ||
    (std::integral<std::remove_cvref_t<T>> && sizeof(T) <= sizeof(std::uint64_t) &&
     !std::same_as<std::remove_cvref_t<T>, bool> && !std::same_as<std::remove_cvref_t<T>, char> &&
     !std::same_as<std::remove_cvref_t<T>, wchar_t> && !std::same_as<std::remove_cvref_t<T>, char8_t> &&
     !std::same_as<std::remove_cvref_t<T>, char16_t> && !std::same_as<std::remove_cvref_t<T>, char32_t>);

/// A number of one of four kinds, or absent.
class BORVALE_EXPORT BVNumber {
 public:
  /// What the number holds, in the order of the constructors.
  enum class Kind { absent, signedInteger, unsignedInteger, floatingPoint, decimal };

  /// Absent.
  constexpr BVNumber() noexcept = default;
  /// A signed integer of up to 64 bits.
  template <std::signed_integral T>
    requires(sizeof(T) <= sizeof(std::int64_t))
  constexpr BVNumber(T v) noexcept : value_(static_cast<std::int64_t>(v)) {}  // NOLINT
  /// An unsigned integer of up to 64 bits; not bool.
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= sizeof(std::uint64_t))
  constexpr BVNumber(T v) noexcept : value_(static_cast<std::uint64_t>(v)) {}  // NOLINT
  /// Not from an integer wider than 64 bits: its high bits would be lost.
  template <BVWideInteger T>
  BVNumber(T v) = delete;
  /// A double.
  constexpr BVNumber(double v) noexcept : value_(v) {}                         // NOLINT
  /// A decimal number.
  constexpr BVNumber(const BVDecimalNumber& v) noexcept : value_(v) {}         // NOLINT

  /// The kind of value held.
  Kind kind() const noexcept { return static_cast<Kind>(value_.index()); }
  /// Whether the number is absent.
  bool isAbsent() const noexcept { return kind() == Kind::absent; }

  /// The value as a decimal: integers exactly, a double through its shortest
  /// round-trip digits, absent as zero. Throws BVDecimalArgumentError for a
  /// NaN or infinite double, the range errors for one outside the range.
  BVDecimalNumber decimalValue() const {
    switch (kind()) {
      case Kind::absent: return BVDecimalNumber();
      case Kind::signedInteger: return BVDecimalNumber(*std::get_if<std::int64_t>(&value_));
      case Kind::unsignedInteger: return BVDecimalNumber(*std::get_if<std::uint64_t>(&value_));
      case Kind::floatingPoint: return BVDecimalNumber(*std::get_if<double>(&value_));
      case Kind::decimal: break;
    }
    return *std::get_if<BVDecimalNumber>(&value_);  // the kind was checked: no bad_variant_access path
  }

  /// @name The stored value of one kind
  /// Each throws std::bad_variant_access for a number of another kind.
  /// @{
  std::int64_t signedIntegerValue() const { return std::get<std::int64_t>(value_); }  ///< Kind::signedInteger
  std::uint64_t unsignedIntegerValue() const { return std::get<std::uint64_t>(value_); }  ///< Kind::unsignedInteger
  double doubleValue() const { return std::get<double>(value_); }  ///< Kind::floatingPoint
  /// Kind::decimal
  const BVDecimalNumber& decimalNumberValue() const { return std::get<BVDecimalNumber>(value_); }
  /// @}

  /// The same kind and the same value; a NaN double equals a NaN double, so a
  /// NaN handed back untouched compares equal to what was passed.
  friend bool operator==(const BVNumber& a, const BVNumber& b) noexcept;

 private:
  std::variant<std::monostate, std::int64_t, std::uint64_t, double, BVDecimalNumber> value_;
};

/// The same kind and the same value (see BVNumber::operator==).
inline bool operator==(const BVNumber& a, const BVNumber& b) noexcept {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case BVNumber::Kind::absent: return true;
    case BVNumber::Kind::signedInteger: return a.signedIntegerValue() == b.signedIntegerValue();
    case BVNumber::Kind::unsignedInteger: return a.unsignedIntegerValue() == b.unsignedIntegerValue();
    case BVNumber::Kind::floatingPoint: {
      const double x = a.doubleValue(), y = b.doubleValue();
      return x == y || (x != x && y != y);
    }
    case BVNumber::Kind::decimal: break;
  }
  return a.decimalNumberValue() == b.decimalNumberValue();
}

/// Writes the value as its kind prints: an integer, a double as the stream
/// prints doubles, a decimal as its stringValue(), "(absent)" for nothing.
BORVALE_EXPORT std::ostream& operator<<(std::ostream& os, const BVNumber& value);

}  // namespace borvale
