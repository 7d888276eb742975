/// @file
/// Plane angle, in degrees.
///
///     borvale::angleUnitConverter()->convertNumber(100, BVAngleUnitGrad,
///                                                  BVAngleUnitDegree)   // 90
///
/// The arcminute (1 ÷ 60), the arcsecond (1 ÷ 3600) and the radian (180 ÷ π)
/// are 38-digit quotients, so conversions through them may be off in the last
/// digit: 1 radian is 57.29577951308232087679815481410517033… degrees.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVAngleUnit : std::uint64_t {
  BVAngleUnitCircle = 0,      ///< 360°
  BVAngleUnitDegree = 1,      ///< base unit
  BVAngleUnitGon = 2,         ///< 0.9°
  BVAngleUnitGrad = 3,        ///< 0.9°, a unit of its own beside the gon
  BVAngleUnitArcminute = 4,
  BVAngleUnitMil = 5,         ///< 1/6400 of a circle
  BVAngleUnitPoint = 6,       ///< of the compass, 1/32 of a circle
  BVAngleUnitQuadrant = 7,    ///< 90°
  BVAngleUnitRadian = 8,
  BVAngleUnitRevolution = 9,  ///< 360°
  BVAngleUnitArcsecond = 10,
  BVAngleUnitTurn = 11,       ///< 360°
};

/// Converts plane angle through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVAngleUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in degrees; the degree and every index past the end
  /// give one.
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
BORVALE_EXPORT std::unique_ptr<BVAngleUnitConverter> angleUnitConverter();

}  // namespace borvale
