/// @file
/// Torque, in newton metres.
///
///     borvale::torqueUnitConverter()->convertNumber(1, BVTorqueUnitPoundForceFoot,
///                                                   BVTorqueUnitNewtonMetre)   // 1.3558179483314004
///
/// Every customary row is exact, from the pound-force and the foot: 1
/// pound-force inch is 16 ounce-force inches.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVTorqueUnit : std::uint64_t {
  BVTorqueUnitDyneCentimetre = 0,
  BVTorqueUnitGramForceCentimetre = 1,      ///< standard gravity × 10^-5
  BVTorqueUnitKilogramForceCentimetre = 2,  ///< standard gravity × 10^-2
  BVTorqueUnitKilogramForceMetre = 3,       ///< standard gravity, 9.80665 N·m
  BVTorqueUnitNewtonCentimetre = 4,
  BVTorqueUnitNewtonMetre = 5,              ///< base unit
  BVTorqueUnitOunceForceInch = 6,           ///< 0.00706155181422604375 N·m
  BVTorqueUnitPoundalFoot = 7,              ///< 0.0421401100938048 N·m
  BVTorqueUnitPoundForceFoot = 8,           ///< 1.3558179483314004 N·m
  BVTorqueUnitPoundForceInch = 9,           ///< 0.1129848290276167 N·m
};

/// Converts torque through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVTorqueUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in newton metres; the newton metre and every index
  /// past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVTorqueUnitConverter> torqueUnitConverter();

}  // namespace borvale
