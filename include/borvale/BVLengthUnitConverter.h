/// @file
/// Length, in metres.
///
///     borvale::lengthUnitConverter()->convertNumber(1, BVLengthUnitMile,
///                                                   BVLengthUnitKilometre)   // 1.609344
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Signed, unlike most unit enumerations; a negative index converts as the metre.
/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVLengthUnit : std::int64_t {
  BVLengthUnitAstronomicalUnit = 0,  ///< 149597870700 m (IAU 2012)
  BVLengthUnitCentimetre = 1,
  BVLengthUnitChain = 2,              ///< 66 feet
  BVLengthUnitInch = 3,
  BVLengthUnitFathom = 4,             ///< 6 feet
  BVLengthUnitFoot = 5,               ///< international, 0.3048 m
  BVLengthUnitFurlong = 6,            ///< 660 feet
  BVLengthUnitKilometre = 7,
  BVLengthUnitLightYear = 8,          ///< c × a Julian year, 9460730472580800 m
  BVLengthUnitMetre = 9,              ///< base unit
  BVLengthUnitMillimetre = 10,
  BVLengthUnitMile = 11,
  BVLengthUnitNauticalMile = 12,      ///< international, 1852 m
  BVLengthUnitNauticalMileUK = 13,    ///< UK Admiralty, 6080 feet
  BVLengthUnitParsec = 14,            ///< 648000/π au (IAU 2015)
  BVLengthUnitYard = 15,
  BVLengthUnitAngstrom = 16,
  BVLengthUnitRod = 17,               ///< 16.5 feet, a quarter chain
  BVLengthUnitSurveyFoot = 18,        ///< US survey foot, 1200/3937 m (retired in 2023)
  BVLengthUnitSurveyMile = 19,        ///< 5280 US survey feet
  BVLengthUnitThou = 20,              ///< 0.001 inch, the mil of engineering
  BVLengthUnitHand = 21,              ///< 4 inches
  BVLengthUnitLightSecond = 22,       ///< 299792458 m
  BVLengthUnitPoint = 23,             ///< 1/72 inch, the desktop-publishing point
  BVLengthUnitPica = 24,              ///< 12 points, 1/6 inch
  BVLengthUnitCSSPixel = 25,          ///< 1/96 inch, the CSS reference pixel
  BVLengthUnitTwip = 26,              ///< 1/20 point, 1/1440 inch
};

/// Converts length through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVLengthUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in metres; the metre and every index past the end
  /// (negative ones included) give one.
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
BORVALE_EXPORT std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter();

}  // namespace borvale
