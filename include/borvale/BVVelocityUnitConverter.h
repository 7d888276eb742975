/// @file
/// Velocity, in metres per second.
///
///     borvale::velocityUnitConverter()->convertNumber(1, BVVelocityUnitMilePerHour,
///                                                     BVVelocityUnitInchPerSecond)   // 17.6
///
/// Rates per hour and per minute that have no finite decimal form have
/// multipliers rounded once to 38 digits (1 km/h is
/// 0.27777777777777777777777777777777777778 m/s) and convert as their exact
/// fractions: 36 km/h is 10 m/s, 60 mph is 96.56064 km/h. The speed of light is the library's constant,
/// asked for on every call; the mach, which no standard defines, is 340.28 m/s.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVVelocityUnit : std::uint64_t {
  BVVelocityUnitCentimetrePerHour = 0,
  BVVelocityUnitCentimetrePerMinute = 1,
  BVVelocityUnitCentimetrePerSecond = 2,
  BVVelocityUnitFootPerHour = 3,
  BVVelocityUnitFootPerMinute = 4,
  BVVelocityUnitFootPerSecond = 5,
  BVVelocityUnitInchPerHour = 6,
  BVVelocityUnitInchPerMinute = 7,
  BVVelocityUnitInchPerSecond = 8,
  BVVelocityUnitKilometrePerHour = 9,     ///< 1/3.6 m/s
  BVVelocityUnitKilometrePerMinute = 10,
  BVVelocityUnitKilometrePerSecond = 11,
  BVVelocityUnitKnot = 12,                ///< 1852 m per hour
  BVVelocityUnitSpeedOfLight = 13,        ///< 299792458 m/s
  BVVelocityUnitMach = 14,                ///< 340.28 m/s
  BVVelocityUnitMetrePerHour = 15,
  BVVelocityUnitMetrePerMinute = 16,
  BVVelocityUnitMetrePerSecond = 17,      ///< base unit
  BVVelocityUnitMilePerHour = 18,
  BVVelocityUnitMilePerMinute = 19,
  BVVelocityUnitMilePerSecond = 20,
  BVVelocityUnitFurlongPerFortnight = 21, ///< 201.168 m per 1209600 s
};

/// Converts velocity through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVVelocityUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in metres per second; the metre per second and every
  /// index past the end give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  /// The units' identifiers and symbols, one row per enumeration member.
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
  std::span<const BVUnitDescription> classUnits() const noexcept override { return unitCatalog().units(); }
};

/// A new converter on every call. Its convertNumber (BVUnitConverter's):
/// equal units hand the number back untouched, an absent number converts as
/// zero, an index past the end as the base unit; it throws only the decimal
/// errors (a NaN or infinite double, a result out of range).
BORVALE_EXPORT std::unique_ptr<BVVelocityUnitConverter> velocityUnitConverter();

}  // namespace borvale
