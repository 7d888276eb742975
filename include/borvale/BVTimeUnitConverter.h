/// @file
/// Time, in seconds.
///
///     borvale::timeUnitConverter()->convertNumber(1, BVTimeUnitSiderealWeek,
///                                                 BVTimeUnitSiderealDay)   // 7
///
/// The year is the mean tropical year, 365.2421934 days (31556925.50976 s);
/// decade, century and millennium are ten, a hundred and a thousand of it. The
/// sidereal second to week are the solar ones divided by the IERS ratio
/// 1.002737909350795; the sidereal year is 365.256363004 days. Quotients that
/// do not terminate (the third, the caesium period, the sidereal units) have
/// multipliers rounded once to 38 digits and convert as their exact
/// fractions: 1 s is 9192631770 caesium periods.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale::inline v1 {

/// Indices are public and append-only: a unit keeps its index, new units go
/// at the end.
enum BVTimeUnit : std::uint64_t {
  BVTimeUnitBlink = 0,             ///< a hundred-thousandth of a day, 0.864 s
  BVTimeUnitCentury = 1,
  BVTimeUnitCaesiumPeriod = 2,     ///< caesium-133 hyperfine period, 1/9192631770 s
  BVTimeUnitDay = 3,
  BVTimeUnitDecade = 4,
  BVTimeUnitFortnight = 5,
  BVTimeUnitHour = 6,
  BVTimeUnitMicrosecond = 7,
  BVTimeUnitMillennium = 8,
  BVTimeUnitMillisecond = 9,
  BVTimeUnitMinute = 10,
  BVTimeUnitLunarMonth = 11,       ///< the mean synodic month, 29.530588853 days
  BVTimeUnitNanosecond = 12,
  BVTimeUnitSecond = 13,           ///< base unit
  BVTimeUnitThird = 14,            ///< a sixtieth of a second
  BVTimeUnitWeek = 15,
  BVTimeUnitYear = 16,             ///< mean tropical, 365.2421934 days
  BVTimeUnitLunarYear = 17,        ///< twelve lunar months
  BVTimeUnitSiderealSecond = 18,
  BVTimeUnitSiderealMinute = 19,
  BVTimeUnitSiderealHour = 20,
  BVTimeUnitSiderealDay = 21,
  BVTimeUnitSiderealWeek = 22,     ///< seven sidereal days
  BVTimeUnitSiderealYear = 23,     ///< 365.256363004 days
  BVTimeUnitMicrofortnight = 24,   ///< 1.2096 s
  BVTimeUnitMonth = 25,            ///< mean Gregorian month, 30.436875 days
  BVTimeUnitGregorianYear = 26,    ///< 365.2425 days
};

/// Converts time through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVTimeUnitConverter : public BVUnitConverter {
 public:
  /// The row's multiplier in seconds; the second and every index past the end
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
BORVALE_EXPORT std::unique_ptr<BVTimeUnitConverter> timeUnitConverter();

}  // namespace borvale
