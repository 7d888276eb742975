/// @file
/// Area, in square metres.
///
///     borvale::areaUnitConverter()->convertNumber(1, BVAreaUnitAcre,
///                                                 BVAreaUnitSquareFoot)     // 43560
///
/// Every multiplier is its unit's definition, exact where it terminates and
/// otherwise rounded once to 38 digits. The acre, the rood, the square rod
/// and the square mile are international ones, so 1 acre is exactly 160
/// square rods and 43560 square feet; the survey acre is the acre of the US
/// survey foot.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVAreaUnit : std::uint64_t {
  BVAreaUnitAcre = 0,                 ///< 43560 square feet
  BVAreaUnitBarn = 1,                 ///< 10^-28 m²
  BVAreaUnitHectare = 2,
  BVAreaUnitRood = 3,                 ///< a quarter acre
  BVAreaUnitSquareCentimetre = 4,
  BVAreaUnitSquareDecimetre = 5,
  BVAreaUnitSquareFoot = 6,
  BVAreaUnitSquareInch = 7,
  BVAreaUnitSquareKilometre = 8,
  BVAreaUnitSquareMetre = 9,          ///< base unit
  BVAreaUnitSquareMile = 10,          ///< 640 acres
  BVAreaUnitSquareMillimetre = 11,
  BVAreaUnitSquareRod = 12,           ///< square of the rod of 16.5 feet; 160 make an acre
  BVAreaUnitSquareYard = 13,
  BVAreaUnitSurveyAcre = 14,          ///< 43560 square US survey feet (1200/3937 m)
};

/// Converts area through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVAreaUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in square metres; the square metre and every index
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
BORVALE_EXPORT std::unique_ptr<BVAreaUnitConverter> areaUnitConverter();

}  // namespace borvale
