/// @file
/// Energy, in joules.
///
///     borvale::energyUnitConverter()->convertNumber(1, BVEnergyUnitKilowattHour,
///                                                   BVEnergyUnitWattHour)   // 1000
///
/// The electronvolt is the elementary charge times one volt, exactly
/// 1.602176634 × 10^-19 J; the calorie and the British thermal unit are the
/// International Table ones, the therm the EC one.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVEnergyUnit : std::uint64_t {
  BVEnergyUnitBritishThermalUnit = 0,    ///< International Table, 1055.05585262 J
  BVEnergyUnitCalorie = 1,               ///< International Table, 4.1868 J
  BVEnergyUnitElectronvolt = 2,          ///< 1.602176634 × 10^-19 J
  BVEnergyUnitErg = 3,
  BVEnergyUnitFootPound = 4,             ///< ft·lbf, 1.3558179483314004 J
  BVEnergyUnitJoule = 5,                 ///< base unit
  BVEnergyUnitKilogramForceMetre = 6,    ///< standard gravity, 9.80665 J
  BVEnergyUnitKilowattHour = 7,
  BVEnergyUnitNewtonMetre = 8,           ///< the size of the joule
  BVEnergyUnitTherm = 9,                 ///< EC therm (therm-ec), 105.506 MJ; "therm" alone is the US one
  BVEnergyUnitWattHour = 10,
  BVEnergyUnitThermUS = 11,              ///< US therm, 105.4804 MJ
  BVEnergyUnitFoodCalorie = 12,          ///< the Calorie of food labels, 1000 thermochemical calories
  BVEnergyUnitCalorieThermochemical = 13,  ///< 4.184 J
  BVEnergyUnitLitreAtmosphere = 14,      ///< 101.325 J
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
  std::span<const BVUnitDescription> classUnits() const noexcept override { return unitCatalog().units(); }
};

/// A new converter on every call. Its convertNumber (BVUnitConverter's):
/// equal units hand the number back untouched, an absent number converts as
/// zero, an index past the end as the base unit; it throws only the decimal
/// errors (a NaN or infinite double, a result out of range).
BORVALE_EXPORT std::unique_ptr<BVEnergyUnitConverter> energyUnitConverter();

}  // namespace borvale
