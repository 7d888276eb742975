/// @file
/// Time, in seconds.
///
///     borvale::timeUnitConverter()->convertNumber(1, BVTimeUnitSiderealWeek,
///                                                 BVTimeUnitSiderealDay)   // 7
///
/// The year is 365.2421934 days (31556925.51 s); decade, century and millennium
/// are ten, a hundred and a thousand of it. The sidereal units are the solar
/// ones divided by 1.002738, held to the digits listed, so 1 minute is
/// 3600.000000000144… thirds and 1 second 9192631769.99718… caesium periods.
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVExport.h"
#include "borvale/BVUnitConverter.h"

namespace borvale {

/// The time units: each an index of BVTimeUnitConverter's table.
enum BVTimeUnit : std::uint64_t {
  BVTimeUnitBlink = 0,             ///< a hundred-thousandth of a day, 0.864 s
  BVTimeUnitCentury = 1,
  BVTimeUnitCaesiumPeriod = 2,     ///< caesium-133 hyperfine period, 1/9192631770 s as tabled
  BVTimeUnitDay = 3,
  BVTimeUnitDecade = 4,
  BVTimeUnitFortnight = 5,
  BVTimeUnitHour = 6,
  BVTimeUnitMicrosecond = 7,
  BVTimeUnitMillennium = 8,
  BVTimeUnitMillisecond = 9,
  BVTimeUnitMinute = 10,
  BVTimeUnitLunarMonth = 11,       ///< 29.50208263 days as tabled
  BVTimeUnitNanosecond = 12,
  BVTimeUnitSecond = 13,           ///< base unit
  BVTimeUnitThird = 14,            ///< a sixtieth of a second, truncated
  BVTimeUnitWeek = 15,
  BVTimeUnitYear = 16,             ///< 365.2421934 days
  BVTimeUnitLunarYear = 17,        ///< twelve lunar months
  BVTimeUnitSiderealSecond = 18,
  BVTimeUnitSiderealMinute = 19,
  BVTimeUnitSiderealHour = 20,
  BVTimeUnitSiderealDay = 21,
  BVTimeUnitSiderealWeek = 22,     ///< seven sidereal days
  BVTimeUnitSiderealYear = 23,     ///< 365.2421934 sidereal days
  BVTimeUnitMicrofortnight = 24,   ///< 1.2096 s
};

/// Converts time through the multipliers of its table, as BVUnitConverter does.
class BORVALE_EXPORT BVTimeUnitConverter final : public BVUnitConverter {
 public:
  /// The row's multiplier in seconds; the second and every index past the end
  /// give one.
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
BORVALE_EXPORT std::unique_ptr<BVTimeUnitConverter> timeUnitConverter();

}  // namespace borvale
