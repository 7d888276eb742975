/// @file
/// Inductance, in henries.
///
///     borvale::inductanceUnitConverter()->convertNumber(1, BVInductanceUnitStathenry,
///                                                       BVInductanceUnitHenry)   // 898755178736.81764
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVInductanceUnit : std::uint64_t {
  BVInductanceUnitAbhenry = 0,    ///< 10^-9 H
  BVInductanceUnitStathenry = 1,  ///< Gaussian, c² × 10^-9 H with c in cm/s
  BVInductanceUnitHenry = 2,      ///< base unit
  BVInductanceUnitMillihenry = 3,
  BVInductanceUnitMicrohenry = 4,
};

/// Converts inductance through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVInductanceUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in henries; the henry and every index past the end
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
BORVALE_EXPORT std::unique_ptr<BVInductanceUnitConverter> inductanceUnitConverter();

}  // namespace borvale
