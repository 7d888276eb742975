/// @file
/// Mass, in kilograms.
///
///     borvale::massUnitConverter()->convertNumber(1, BVMassUnitPoundAvoirdupois,
///                                                 BVMassUnitGrain)   // 7000
///
/// The avoirdupois pound and the grain are exact; most other customary rows are
/// rounded values that take part in conversions as they stand (1 pound is
/// 16.0000130513… ounces here). The short ton is 0.0907185 kg as tabled.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The mass units: each an index of BVMassUnitConverter's table.
enum BVMassUnit : std::uint64_t {
  BVMassUnitAtomicMassUnit = 0,       ///< the dalton, 1.6605 × 10^-27 kg
  BVMassUnitDramApothecaries = 1,
  BVMassUnitDramAvoirdupois = 2,
  BVMassUnitGrain = 3,                ///< 64.79891 mg
  BVMassUnitGram = 4,
  BVMassUnitLongHundredweight = 5,    ///< 112 pounds
  BVMassUnitKilogram = 6,             ///< base unit
  BVMassUnitMilligram = 7,
  BVMassUnitOunceApothecaries = 8,    ///< equal to the troy ounce
  BVMassUnitOunceAvoirdupois = 9,
  BVMassUnitPennyweight = 10,
  BVMassUnitPoundApothecaries = 11,   ///< equal to the troy pound, 12 ounces
  BVMassUnitPoundAvoirdupois = 12,    ///< 0.45359237 kg
  BVMassUnitQuarter = 13,             ///< 28 pounds
  BVMassUnitScruple = 14,
  BVMassUnitShortHundredweight = 15,  ///< 100 pounds
  BVMassUnitShortTon = 16,            ///< 0.0907185 kg as tabled, not 907.185 kg
  BVMassUnitSlug = 17,
  BVMassUnitStone = 18,               ///< 14 pounds
  BVMassUnitLongTon = 19,             ///< 2240 pounds
  BVMassUnitTonne = 20,
  BVMassUnitFirkin = 21,              ///< 90 pounds
};

/// Converts mass through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVMassUnitConverter final : public BVUnitConverter {
 public:
  /// The row's multiplier in kilograms; the kilogram and every index past the
  /// end give one.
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
BORVALE_EXPORT std::unique_ptr<BVMassUnitConverter> massUnitConverter();

}  // namespace borvale
