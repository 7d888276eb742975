/// @file
/// Volume, in cubic metres.
///
///     borvale::volumeUnitConverter()->convertNumber(1, BVVolumeUnitGallonUS,
///                                                   BVVolumeUnitCubicInch)   // 231
///
/// US liquid units follow from the 231 in³ gallon, US dry units from the
/// 2150.42 in³ bushel, imperial ones from the 4.54609 L gallon, the kitchen
/// measures from the US teaspoon: 1 US gallon is 128 US fluid ounces. US and
/// imperial units of one name are separate rows.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVVolumeUnit : std::uint64_t {
  BVVolumeUnitBarrelUSDry = 0,            ///< 7056 cubic inches
  BVVolumeUnitBarrelOil = 1,              ///< 42 US gallons
  BVVolumeUnitBushelImperial = 2,
  BVVolumeUnitBushelUS = 3,
  BVVolumeUnitCentilitre = 4,
  BVVolumeUnitSaltspoon = 5,              ///< a quarter US teaspoon
  BVVolumeUnitCubicCentimetre = 6,        ///< the size of the millilitre
  BVVolumeUnitCubicDecimetre = 7,         ///< the size of the litre
  BVVolumeUnitCubicFoot = 8,
  BVVolumeUnitCubicInch = 9,
  BVVolumeUnitCubicKilometre = 10,
  BVVolumeUnitCubicMetre = 11,            ///< base unit
  BVVolumeUnitCubicMile = 12,
  BVVolumeUnitCubicMillimetre = 13,
  BVVolumeUnitCubicYard = 14,
  BVVolumeUnitCupUS = 15,                 ///< 8 US fluid ounces, the customary cup
  BVVolumeUnitPinch = 16,                 ///< a sixteenth US teaspoon
  BVVolumeUnitDecilitre = 17,
  BVVolumeUnitFluidDramImperial = 18,
  BVVolumeUnitFluidDramUS = 19,
  BVVolumeUnitDrop = 20,                  ///< a seventy-sixth US teaspoon
  BVVolumeUnitGallonUS = 21,              ///< 231 cubic inches
  BVVolumeUnitGillImperial = 22,
  BVVolumeUnitGillUS = 23,
  BVVolumeUnitLitre = 24,
  BVVolumeUnitMillilitre = 25,
  BVVolumeUnitMinimImperial = 26,
  BVVolumeUnitMinimUS = 27,
  BVVolumeUnitFluidOunceImperial = 28,
  BVVolumeUnitFluidOunceUS = 29,
  BVVolumeUnitPeckImperial = 30,
  BVVolumeUnitPeckUS = 31,
  BVVolumeUnitDash = 32,                  ///< an eighth US teaspoon
  BVVolumeUnitPintImperial = 33,
  BVVolumeUnitPintUSDry = 34,
  BVVolumeUnitPintUSLiquid = 35,
  BVVolumeUnitQuartImperial = 36,
  BVVolumeUnitQuartUSDry = 37,
  BVVolumeUnitQuartUSLiquid = 38,         ///< a quarter US gallon
  BVVolumeUnitTablespoonUS = 39,
  BVVolumeUnitTeaspoonUS = 40,
  BVVolumeUnitQuart946Millilitres = 41,   ///< 946.072 mL, no common name; just under the US liquid quart
  BVVolumeUnitGallon3784Millilitres = 42, ///< 3.7842966 L, no common name; just under the US gallon
  BVVolumeUnitGallonImperial = 43,        ///< 4.54609 L
  BVVolumeUnitBoardFoot = 44,             ///< 144 cubic inches, of lumber
  BVVolumeUnitAcreFoot = 45,              ///< 43560 cubic feet
  BVVolumeUnitCupMetric = 46,             ///< 250 mL
};

/// Converts volume through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVVolumeUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in cubic metres; the cubic metre and every index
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
BORVALE_EXPORT std::unique_ptr<BVVolumeUnitConverter> volumeUnitConverter();

}  // namespace borvale
