/// @file
/// Power, in watts.
///
///     borvale::powerUnitConverter()->convertNumber(1, BVPowerUnitHorsepower,
///                                                  BVPowerUnitWatt)   // 745.69987158227022
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVPowerUnit : std::uint64_t {
  BVPowerUnitFootPoundPerSecond = 0,           ///< 1.3558179483314004 W
  BVPowerUnitHorsepower = 1,                   ///< mechanical, 550 ft·lbf/s
  BVPowerUnitMetricHorsepower = 2,             ///< 75 kgf·m/s, 735.49875 W
  BVPowerUnitJoulePerSecond = 3,               ///< the size of the watt
  BVPowerUnitKilogramForceMetrePerSecond = 4,  ///< standard gravity, 9.80665 W
  BVPowerUnitWatt = 5,                         ///< base unit
  BVPowerUnitKilowatt = 6,
  BVPowerUnitBritishThermalUnitPerHour = 7,    ///< International Table BTU per hour
  BVPowerUnitTonOfRefrigeration = 8,           ///< 12000 BTU per hour
};

/// Converts power through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVPowerUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in watts; the watt, the joule per second and every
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
BORVALE_EXPORT std::unique_ptr<BVPowerUnitConverter> powerUnitConverter();

}  // namespace borvale
