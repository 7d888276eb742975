/// @file
/// Pressure, in pascals.
///
///     borvale::pressureUnitConverter()->convertNumber(1, BVPressureUnitStandardAtmosphere,
///                                                     BVPressureUnitBar)   // 1.01325
///
/// The torr (1/760 atm) and the millimetre of mercury (a conventional column
/// of 13595.1 kg/m³ under standard gravity) are two units: 1 mmHg is
/// 133.322387415 Pa, 1 torr 133.32236842105263157894736842105263158 Pa.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVPressureUnit : std::uint64_t {
  BVPressureUnitStandardAtmosphere = 0,       ///< 101325 Pa
  BVPressureUnitBar = 1,
  BVPressureUnitInchOfMercury = 2,            ///< conventional, 3386.388640341 Pa
  BVPressureUnitInchOfWater = 3,              ///< conventional, 249.08891 Pa
  BVPressureUnitMillimetreOfMercury = 4,      ///< conventional, 133.322387415 Pa
  BVPressureUnitNewtonPerSquareMetre = 5,     ///< the size of the pascal
  BVPressureUnitPascal = 6,                   ///< base unit
  BVPressureUnitPoundPerSquareFoot = 7,       ///< lbf/ft²
  BVPressureUnitPoundPerSquareInch = 8,       ///< lbf/in²
  BVPressureUnitTorr = 9,                     ///< 101325/760 Pa
  BVPressureUnitTechnicalAtmosphere = 10,     ///< kgf/cm², 98066.5 Pa
};

/// Converts pressure through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVPressureUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in pascals; the pascal, the newton per square metre
  /// and every index past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVPressureUnitConverter> pressureUnitConverter();

}  // namespace borvale
