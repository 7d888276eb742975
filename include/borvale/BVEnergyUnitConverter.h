/// @file
/// Energy, in joules.
///
///     borvale::energyUnitConverter()->convertNumber(1, BVEnergyUnitKilowattHour,
///                                                   BVEnergyUnitWattHour)   // 1000
///
/// The electronvolt is the library's electron-charge constant, exactly
/// 1 × 10^-19 J, so 1 J is 10^19 eV here.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The energy units: each an index of BVEnergyUnitConverter's table.
enum BVEnergyUnit : std::uint64_t {
  BVEnergyUnitBritishThermalUnit = 0,    ///< 1055.06 J
  BVEnergyUnitCalorie = 1,               ///< 4.1868 J
  BVEnergyUnitElectronvolt = 2,          ///< 1 × 10^-19 J
  BVEnergyUnitErg = 3,
  BVEnergyUnitFootPound = 4,             ///< 1.35582 J
  BVEnergyUnitJoule = 5,                 ///< base unit
  BVEnergyUnitKilogramForceMetre = 6,    ///< standard gravity, 9.80665 J
  BVEnergyUnitKilowattHour = 7,
  BVEnergyUnitNewtonMetre = 8,           ///< the size of the joule
  BVEnergyUnitTherm = 9,                 ///< 100000 BTU
  BVEnergyUnitWattHour = 10,
};

/// Converts energy through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVEnergyUnitConverter final : public BVUnitConverter {
 public:
  /// The row's multiplier in joules; the joule, the newton metre and every
  /// index past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVEnergyUnitConverter> energyUnitConverter();

}  // namespace borvale
