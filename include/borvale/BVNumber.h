// BVNumber: the number a caller passes to a conversion and gets back. It holds
// a signed or unsigned 64-bit integer, a double, a BVDecimalNumber, or nothing
// (absent), and keeps the kind it was given:
//
//   BVNumber n = 5;                  // kind() == BVNumber::Kind::signedInteger
//   n.decimalValue()                 // BVDecimalNumber 5
//   BVNumber{}.decimalValue()        // zero: an absent number counts as zero
//   BVNumber(0.1).decimalValue()     // exactly 0.1 (shortest round-trip digits)
//
// A conversion between equal units hands the number back as it came: same kind,
// same value, an absent number still absent.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <variant>

#include "borvale/BVDecimalNumber.h"

namespace borvale {

class BVNumber {
 public:
  enum class Kind { absent, signedInteger, unsignedInteger, floatingPoint, decimal };

  constexpr BVNumber() noexcept = default;
  template <std::signed_integral T>
  constexpr BVNumber(T v) noexcept : value_(static_cast<std::int64_t>(v)) {}  // NOLINT
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  constexpr BVNumber(T v) noexcept : value_(static_cast<std::uint64_t>(v)) {}  // NOLINT
  constexpr BVNumber(double v) noexcept : value_(v) {}                         // NOLINT
  constexpr BVNumber(const BVDecimalNumber& v) noexcept : value_(v) {}         // NOLINT

  Kind kind() const noexcept { return static_cast<Kind>(value_.index()); }
  bool isAbsent() const noexcept { return kind() == Kind::absent; }

  // The value as a decimal: integers exactly, a double through its shortest
  // round-trip digits, absent as zero. Throws BVDecimalArgumentError for a
  // NaN or infinite double.
  BVDecimalNumber decimalValue() const {
    switch (kind()) {
      case Kind::absent: return BVDecimalNumber();
      case Kind::signedInteger: return BVDecimalNumber(std::get<std::int64_t>(value_));
      case Kind::unsignedInteger: return BVDecimalNumber(std::get<std::uint64_t>(value_));
      case Kind::floatingPoint: return BVDecimalNumber(std::get<double>(value_));
      case Kind::decimal: break;
    }
    return std::get<BVDecimalNumber>(value_);
  }

  // The stored value of one kind; std::bad_variant_access for another kind.
  std::int64_t signedIntegerValue() const { return std::get<std::int64_t>(value_); }
  std::uint64_t unsignedIntegerValue() const { return std::get<std::uint64_t>(value_); }
  double doubleValue() const { return std::get<double>(value_); }
  const BVDecimalNumber& decimalNumberValue() const { return std::get<BVDecimalNumber>(value_); }

  // The same kind and the same value; a NaN double equals a NaN double, so a
  // NaN handed back untouched compares equal to what was passed.
  friend bool operator==(const BVNumber& a, const BVNumber& b) noexcept;

 private:
  std::variant<std::monostate, std::int64_t, std::uint64_t, double, BVDecimalNumber> value_;
};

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

std::ostream& operator<<(std::ostream& os, const BVNumber& value);

}  // namespace borvale
