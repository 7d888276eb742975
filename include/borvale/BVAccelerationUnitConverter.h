/// @file
/// Acceleration, in metres per second squared.
///
///     borvale::accelerationUnitConverter()->convertNumber(1, BVAccelerationUnitStandardGravity,
///                                                         BVAccelerationUnitMetrePerSecondSquared)   // 9.80665
///
/// Standard gravity is the library's constant, asked for on every call.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Signed, unlike most unit enumerations; a negative index converts as the
/// metre per second squared.
/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVAccelerationUnit : std::int64_t {
  BVAccelerationUnitFootPerSecondSquared = 0,
  BVAccelerationUnitGal = 1,                     ///< 1 cm/s²
  BVAccelerationUnitStandardGravity = 2,         ///< 9.80665 m/s²
  BVAccelerationUnitKilometrePerSecondSquared = 3,
  BVAccelerationUnitMetrePerSecondSquared = 4,   ///< base unit
  BVAccelerationUnitMilePerSecondSquared = 5,
};

/// Converts acceleration through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVAccelerationUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in metres per second squared; the base unit and
  /// every index past the end (negative ones included) give one.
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
BORVALE_EXPORT std::unique_ptr<BVAccelerationUnitConverter> accelerationUnitConverter();

}  // namespace borvale
