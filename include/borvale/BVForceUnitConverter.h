/// @file
/// Force, in newtons.
///
///     borvale::forceUnitConverter()->convertNumber(1, BVForceUnitKilogramForce,
///                                                  BVForceUnitDyne)   // 980665
///
/// The kilogram-force is standard gravity, asked for on every call; the
/// pound-force is the pound under it, exactly 4.4482216152605 N.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVForceUnit : std::uint64_t {
  BVForceUnitDyne = 0,
  BVForceUnitKilogramForce = 1,  ///< 9.80665 N
  BVForceUnitNewton = 2,         ///< base unit
  BVForceUnitPoundal = 3,        ///< lb·ft/s², 0.138254954376 N
  BVForceUnitPoundForce = 4,     ///< 4.4482216152605 N
  BVForceUnitSthene = 5,         ///< 1000 N
};

/// Converts force through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVForceUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in newtons; the newton and every index past the end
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
BORVALE_EXPORT std::unique_ptr<BVForceUnitConverter> forceUnitConverter();

}  // namespace borvale
