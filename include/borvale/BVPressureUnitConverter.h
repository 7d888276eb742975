/// @file
/// Pressure, in pascals.
///
///     borvale::pressureUnitConverter()->convertNumber(1, BVPressureUnitStandardAtmosphere,
///                                                     BVPressureUnitBar)   // 1.01325
///
/// The torr and the millimetre of mercury share one value, 101325/760 held to
/// fifteen decimal places and rounded up, so 1 atm is 759.99999999999999759…
/// torr here, not 760.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The pressure units: each an index of BVPressureUnitConverter's table.
enum BVPressureUnit : std::uint64_t {
  BVPressureUnitStandardAtmosphere = 0,       ///< 101325 Pa
  BVPressureUnitBar = 1,
  BVPressureUnitInchOfMercury = 2,            ///< 3386.39 Pa
  BVPressureUnitInchOfWater = 3,              ///< 249.089 Pa
  BVPressureUnitMillimetreOfMercury = 4,      ///< the value of the torr
  BVPressureUnitNewtonPerSquareMetre = 5,     ///< the size of the pascal
  BVPressureUnitPascal = 6,                   ///< base unit
  BVPressureUnitPoundPerSquareFoot = 7,       ///< 47.8803 Pa
  BVPressureUnitPoundPerSquareInch = 8,       ///< 6894.76 Pa
  BVPressureUnitTorr = 9,                     ///< 133.322368421052632 Pa
};

/// Converts pressure through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVPressureUnitConverter final : public BVUnitConverter {
 public:
  /// The row's multiplier in pascals; the pascal, the newton per square metre
  /// and every index past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVPressureUnitConverter> pressureUnitConverter();

}  // namespace borvale
