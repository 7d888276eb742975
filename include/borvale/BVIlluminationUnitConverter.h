/// @file
/// Illuminance, in lux.
///
///     borvale::illuminationUnitConverter()->convertNumber(1, BVIlluminationUnitFootCandle,
///                                                         BVIlluminationUnitLux)
///         // 10.763910416709722308333505555900000689 (1 ÷ 0.3048², to 38 digits)
///
/// The foot-candle is one lumen per square foot, 1 ÷ 0.3048² lux: its
/// multiplier is rounded once to 38 digits, and conversions take it as that
/// exact fraction, so 1 lux is 0.09290304 foot-candles.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVIlluminationUnit : std::uint64_t {
  BVIlluminationUnitFootCandle = 0,
  BVIlluminationUnitLumenPerSquareCentimetre = 1,  ///< 10^4 lx
  BVIlluminationUnitLumenPerSquareFoot = 2,        ///< the size of the foot-candle
  BVIlluminationUnitLux = 3,                       ///< base unit
  BVIlluminationUnitNox = 4,                       ///< 10^-3 lx
  BVIlluminationUnitPhot = 5,                      ///< 10^4 lx
  BVIlluminationUnitHundredKilolux = 6,            ///< 10^5 lx; the unit has no common name
};

/// Converts illuminance through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVIlluminationUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in lux; the lux and every index past the end give one.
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
BORVALE_EXPORT std::unique_ptr<BVIlluminationUnitConverter> illuminationUnitConverter();

}  // namespace borvale
