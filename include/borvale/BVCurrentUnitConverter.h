/// @file
/// Electric current, in amperes.
///
///     borvale::currentUnitConverter()->convertNumber(1, BVCurrentUnitAbampere,
///                                                    BVCurrentUnitMilliampere)   // 10000
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVCurrentUnit : std::uint64_t {
  BVCurrentUnitAmpere = 0,       ///< base unit
  BVCurrentUnitAbampere = 1,     ///< 10 A
  BVCurrentUnitMilliampere = 2,
};

/// Converts electric current through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVCurrentUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in amperes; the ampere and every index past the end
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
BORVALE_EXPORT std::unique_ptr<BVCurrentUnitConverter> currentUnitConverter();

}  // namespace borvale
