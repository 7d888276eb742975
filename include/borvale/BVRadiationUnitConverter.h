/// @file
/// Radioactivity, in becquerels.
///
///     borvale::radiationUnitConverter()->convertNumber(1, BVRadiationUnitCurie,
///                                                      BVRadiationUnitBecquerel)   // 37000000000
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVRadiationUnit : std::uint64_t {
  BVRadiationUnitBecquerel = 0,  ///< base unit
  BVRadiationUnitCurie = 1,      ///< 3.7 × 10^10 Bq
};

/// Converts radioactivity through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVRadiationUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in becquerels; the becquerel and every index past the
  /// end give one.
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
BORVALE_EXPORT std::unique_ptr<BVRadiationUnitConverter> radiationUnitConverter();

}  // namespace borvale
