/// @file
/// Temperature: five scales converted with offsets and factors through degrees
/// Celsius, not through multipliers.
///
///     borvale::temperatureUnitConverter()->convertNumber(100, BVTemperatureUnitCelsius,
///                                                        BVTemperatureUnitFahrenheit)   // 212
///
/// The step to Celsius from Fahrenheit and Rankine multiplies by the rounded
/// 0.555555555555, not by 5/9, so 212 °F is 99.9999999999 °C.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The temperature units: each an index of BVTemperatureUnitConverter's table.
enum BVTemperatureUnit : std::uint64_t {
  BVTemperatureUnitCelsius = 0,  ///< the pivot of every conversion
  BVTemperatureUnitFahrenheit = 1,
  BVTemperatureUnitKelvin = 2,
  BVTemperatureUnitReaumur = 3,
  BVTemperatureUnitRankine = 4,
};

/// There is no multiplier table: multiplierForUnit is the base class's and
/// throws std::invalid_argument.
class BORVALE_EXPORT BVTemperatureUnitConverter final : public BVUnitConverter {
 public:
  /// The units' identifiers and symbols, one row per enumeration member.
  static const BVUnitCatalog& unitCatalog() noexcept;

  /// Equal units return `number` itself, untouched. Otherwise the value is
  /// taken to degrees Celsius with the source scale's formula and from there
  /// to the target scale, one decimal operation (rounded to 38 digits) per
  /// step: 212 °F → K is (212 − 32) × 0.555555555555 + 273.15 = 373.1499999999.
  /// An absent number counts as zero; an index outside the enumeration counts
  /// as Celsius on either side. Throws only the decimal errors (a NaN or
  /// infinite double, a result out of range). There is no multiplier table:
  /// multiplierForUnit is BVUnitConverter's and throws std::invalid_argument.
  BVNumber convertNumber(const BVNumber& number, std::uint64_t fromUnit, std::uint64_t toUnit) const override;
};

/// A new converter on every call.
BORVALE_EXPORT std::unique_ptr<BVTemperatureUnitConverter> temperatureUnitConverter();

}  // namespace borvale
