/// @file
/// Temperature: five scales converted with offsets and factors through degrees
/// Celsius, not through multipliers.
///
///     borvale::temperatureUnitConverter()->convertNumber(100, BVTemperatureUnitCelsius,
///                                                        BVTemperatureUnitFahrenheit)   // 212
///
/// Fahrenheit and Rankine step to Celsius by dividing by 1.8, the inverse of
/// the × 1.8 they step back with: 212 °F is 100 °C, and an amount whose
/// Celsius value terminates comes back exactly from °F → °C → °F.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVTemperatureUnit : std::uint64_t {
  BVTemperatureUnitCelsius = 0,  ///< the pivot of every conversion
  BVTemperatureUnitFahrenheit = 1,
  BVTemperatureUnitKelvin = 2,
  BVTemperatureUnitReaumur = 3,
  BVTemperatureUnitRankine = 4,
};

/// There is no multiplier table: multiplierForUnit is the base class's and
/// throws std::invalid_argument.
class BORVALE_EXPORT BVTemperatureUnitConverter : public BVUnitConverter {
 public:
  /// The units' identifiers and symbols, one row per enumeration member.
  static const BVUnitCatalog& unitCatalog() noexcept;

  /// Equal units return `number` itself, untouched. Otherwise the value is
  /// taken to degrees Celsius with the source scale's formula and from there
  /// to the target scale, one decimal operation (rounded to 38 digits) per
  /// step: 212 °F → K is (212 − 32) ÷ 1.8 + 273.15 = 373.15.
  /// An absent number counts as zero; an index outside the enumeration counts
  /// as Celsius on either side. Throws only the decimal errors (a NaN or
  /// infinite double, a result out of range). There is no multiplier table:
  /// multiplierForUnit is BVUnitConverter's and throws std::invalid_argument.
  BVNumber convertNumber(const BVNumber& number, std::uint64_t fromUnit, std::uint64_t toUnit) const override;
};

/// A new converter on every call.
BORVALE_EXPORT std::unique_ptr<BVTemperatureUnitConverter> temperatureUnitConverter();

}  // namespace borvale
