/// @file
/// Mass, in kilograms.
///
///     borvale::massUnitConverter()->convertNumber(1, BVMassUnitPoundAvoirdupois,
///                                                 BVMassUnitGrain)   // 7000
///
/// Every customary mass is exact, from the international pound of
/// 0.45359237 kg (the slug, lbf·s²/ft, is rounded once to 38 digits); the
/// dalton is the CODATA 2022 value.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVMassUnit : std::uint64_t {
  BVMassUnitAtomicMassUnit = 0,       ///< the dalton, 1.66053906892 × 10^-27 kg
  BVMassUnitDramApothecaries = 1,
  BVMassUnitDramAvoirdupois = 2,
  BVMassUnitGrain = 3,                ///< 64.79891 mg
  BVMassUnitGram = 4,
  BVMassUnitLongHundredweight = 5,    ///< 112 pounds
  BVMassUnitKilogram = 6,             ///< base unit
  BVMassUnitMilligram = 7,
  BVMassUnitOunceApothecaries = 8,    ///< equal to the troy ounce, 480 grains
  BVMassUnitOunceAvoirdupois = 9,
  BVMassUnitPennyweight = 10,
  BVMassUnitPoundApothecaries = 11,   ///< equal to the troy pound, 12 troy ounces
  BVMassUnitPoundAvoirdupois = 12,    ///< 0.45359237 kg
  BVMassUnitQuarter = 13,             ///< 28 pounds
  BVMassUnitScruple = 14,
  BVMassUnitShortHundredweight = 15,  ///< 100 pounds
  BVMassUnitShortTon = 16,            ///< 2000 pounds, 907.18474 kg
  BVMassUnitSlug = 17,
  BVMassUnitStone = 18,               ///< 14 pounds
  BVMassUnitLongTon = 19,             ///< 2240 pounds
  BVMassUnitTonne = 20,
  BVMassUnitFirkin = 21,              ///< 90 pounds
  BVMassUnitCarat = 22,               ///< metric carat, 200 mg
};

/// Converts mass through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVMassUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in kilograms; the kilogram and every index past the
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
BORVALE_EXPORT std::unique_ptr<BVMassUnitConverter> massUnitConverter();

}  // namespace borvale
