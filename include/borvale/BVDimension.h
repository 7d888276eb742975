/// @file
/// BVDimension: what kind of quantity a unit measures, as small integer
/// exponents over ten base quantities: the seven of the SI, plus angle,
/// information and currency, so that rad/s is not taken for Hz, nor a bit for
/// a plain number.
///
///     using D = borvale::BVDimension;
///     constexpr D speed = D::length() / D::time();
///     constexpr D energy = D::mass() * D::length().power(2) / D::time().power(2);
///     speed.words()                       // "length/time"
///     energy.words()                      // "length^2·mass/time^2"
///     (D::length().power(3) / D::time()).words()   // "length^3/time"
///     (D::one() / D::time()).words()      // "1/time"
///     D::one().words()                    // "dimensionless"
///     speed.isReciprocalOf(D::time() / D::length())   // true
///
/// A value type like a built-in: constexpr, trivially copyable, 10 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// The base quantities, in the order dimensions are written in.
enum class BVBaseQuantity : std::uint8_t {
  length,             ///< metre
  mass,               ///< kilogram
  time,               ///< second
  current,            ///< ampere
  temperature,        ///< kelvin
  amount,             ///< mole (amount of substance)
  luminousIntensity,  ///< candela
  angle,              ///< radian
  information,        ///< bit
  currency,           ///< a currency unit
};

/// A product of powers of the base quantities.
class BVDimension {
 public:
  /// The number of base quantities.
  static constexpr std::size_t kBases = 10;
  /// The largest exponent held, either sign; an operation that would go
  /// beyond it throws std::overflow_error (so a constant does not compile).
  static constexpr int kMaxExponent = 127;

  /// Dimensionless: a plain number.
  constexpr BVDimension() noexcept = default;

  /// `base` to the power `exponent`.
  static constexpr BVDimension of(BVBaseQuantity base, int exponent = 1) {
    BVDimension d;
    d.exponents_[index(base)] = checked(exponent);
    return d;
  }
  static constexpr BVDimension one() noexcept { return {}; }                                          ///< dimensionless
  static constexpr BVDimension length() noexcept { return fromBase(BVBaseQuantity::length); }        ///< length
  static constexpr BVDimension mass() noexcept { return fromBase(BVBaseQuantity::mass); }            ///< mass
  static constexpr BVDimension time() noexcept { return fromBase(BVBaseQuantity::time); }            ///< time
  static constexpr BVDimension current() noexcept { return fromBase(BVBaseQuantity::current); }      ///< electric current
  static constexpr BVDimension temperature() noexcept { return fromBase(BVBaseQuantity::temperature); }  ///< temperature
  static constexpr BVDimension amount() noexcept { return fromBase(BVBaseQuantity::amount); }        ///< amount of substance
  /// luminous intensity
  static constexpr BVDimension luminousIntensity() noexcept { return fromBase(BVBaseQuantity::luminousIntensity); }
  static constexpr BVDimension angle() noexcept { return fromBase(BVBaseQuantity::angle); }          ///< plane angle
  static constexpr BVDimension information() noexcept { return fromBase(BVBaseQuantity::information); }  ///< information
  static constexpr BVDimension currency() noexcept { return fromBase(BVBaseQuantity::currency); }    ///< money

  /// The exponent of `base`: 2 for length in an area.
  constexpr int exponent(BVBaseQuantity base) const noexcept { return exponents_[index(base)]; }
  /// True for a plain number (every exponent zero).
  constexpr bool isDimensionless() const noexcept { return *this == BVDimension(); }

  /// The dimension of a product of quantities.
  friend constexpr BVDimension operator*(const BVDimension& a, const BVDimension& b) {
    BVDimension d;
    for (std::size_t i = 0; i < kBases; ++i) d.exponents_[i] = checked(a.exponents_[i] + b.exponents_[i]);
    return d;
  }
  /// The dimension of a quotient of quantities.
  friend constexpr BVDimension operator/(const BVDimension& a, const BVDimension& b) {
    BVDimension d;
    for (std::size_t i = 0; i < kBases; ++i) d.exponents_[i] = checked(a.exponents_[i] - b.exponents_[i]);
    return d;
  }
  /// The dimension of a quantity raised to `n` (negative too).
  constexpr BVDimension power(int n) const {
    BVDimension d;
    for (std::size_t i = 0; i < kBases; ++i) d.exponents_[i] = checked(exponents_[i] * n);
    return d;
  }
  /// 1 / this.
  constexpr BVDimension reciprocal() const { return power(-1); }
  /// True when the two multiply to a plain number and are not plain numbers
  /// themselves: length/volume is the reciprocal of volume/length (L/100 km
  /// and mpg), a plain number is no one's reciprocal.
  constexpr bool isReciprocalOf(const BVDimension& other) const noexcept {
    if (isDimensionless()) return false;
    for (std::size_t i = 0; i < kBases; ++i)
      if (exponents_[i] + other.exponents_[i] != 0) return false;
    return true;
  }

  /// Equal exponents.
  friend constexpr bool operator==(const BVDimension&, const BVDimension&) noexcept = default;

  /// The dimension in words, for messages: the base quantities with a
  /// positive exponent in the order of BVBaseQuantity (ISO 80000's) joined by "·", then "/"
  /// and those with a negative one ("length^2·mass/time^2",
  /// "length/(time·current)", "1/time"); "dimensionless" for a plain number.
  /// A word of two (luminous-intensity) is hyphenated.
  BORVALE_EXPORT std::string words() const;

  /// The word for one base quantity: "length", "luminous-intensity".
  BORVALE_EXPORT static const char* word(BVBaseQuantity base) noexcept;

 private:
  static constexpr std::size_t index(BVBaseQuantity base) noexcept { return static_cast<std::size_t>(base); }
  static constexpr BVDimension fromBase(BVBaseQuantity base) noexcept {
    BVDimension d;
    d.exponents_[index(base)] = 1;
    return d;
  }
  static constexpr std::int8_t checked(int exponent) {
    if (exponent > kMaxExponent || exponent < -kMaxExponent)
      throw std::overflow_error("a dimension exponent beyond 127");
    return static_cast<std::int8_t>(exponent);
  }

  std::array<std::int8_t, kBases> exponents_{};
};

}  // namespace borvale
