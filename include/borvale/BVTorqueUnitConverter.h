/// @file
/// Torque, in newton metres.
///
///     borvale::torqueUnitConverter()->convertNumber(1, BVTorqueUnitPoundForceFoot,
///                                                   BVTorqueUnitNewtonMetre)   // 1.35581795
///
/// Each row holds its own rounded value, so neighbours need not agree to the
/// last digit: 1 pound-force inch is 16.0000000000012745… ounce-force inches.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The torque units: each an index of BVTorqueUnitConverter's table.
enum BVTorqueUnit : std::uint64_t {
  BVTorqueUnitDyneCentimetre = 0,
  BVTorqueUnitGramForceCentimetre = 1,      ///< standard gravity × 10^-5
  BVTorqueUnitKilogramForceCentimetre = 2,  ///< standard gravity × 10^-2
  BVTorqueUnitKilogramForceMetre = 3,       ///< standard gravity, 9.80665 N·m
  BVTorqueUnitNewtonCentimetre = 4,
  BVTorqueUnitNewtonMetre = 5,              ///< base unit
  BVTorqueUnitOunceForceInch = 6,           ///< 0.007061551540454 N·m
  BVTorqueUnitPoundalFoot = 7,              ///< 0.04214011 N·m
  BVTorqueUnitPoundForceFoot = 8,           ///< 1.35581795 N·m
  BVTorqueUnitPoundForceInch = 9,           ///< 0.112984824647273 N·m
};

/// Converts torque through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVTorqueUnitConverter final : public BVUnitConverter {
 public:
  /// The row's multiplier in newton metres; the newton metre and every index
  /// past the end give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  /// The units' identifiers and symbols, one row per enumeration member.
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
};

/// A new converter on every call. Its convertNumber (BVUnitConverter's):
/// equal units hand the number back untouched, an absent number converts as
/// zero, an index past the end as the base unit; it throws only the decimal
/// errors (a NaN or infinite double, a result out of range).
BORVALE_EXPORT std::unique_ptr<BVTorqueUnitConverter> torqueUnitConverter();

}  // namespace borvale
