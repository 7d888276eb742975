#include "borvale/BVTimeUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// The year of this table is the mean tropical year it has always used, and
// the decade, century and millennium are made of it; the lunar month is the
// mean synodic month; the sidereal units follow from the ratio of sidereal to
// universal time (IERS). The month is the mean calendar month, a twelfth of
// the Gregorian year, which is what a month of rent, interest or age means;
// twelve of them make a Gregorian year, not a tropical one.
constexpr Exact year = decimal("365.2421934") * day;
constexpr Exact lunarMonth = decimal("29.530588853") * day;
constexpr Exact siderealSecond = Exact(1) / decimal("1.002737909350795");
constexpr Exact fortnight = 14 * day;
constexpr Exact gregorianYear = decimal("365.2425") * day;

// In seconds, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the third, the caesium
// period, the sidereal second to week).
constexpr BVUnitDescription kTimeUnits[] = {
    {BVTimeUnitBlink, "blink", "", "blinks", day / 100000, "1E-5 d"},
    {BVTimeUnitCentury, "century", "", "centuries", 100 * year, "100 yr"},
    {BVTimeUnitCaesiumPeriod, "caesium-period", "", "cesium-period", Exact(1) / 9192631770, "s/9192631770, SI (caesium 133)"},
    {BVTimeUnitDay, "day", "d", "days", day, "24 h"},
    {BVTimeUnitDecade, "decade", "", "decades", 10 * year, "10 yr"},
    {BVTimeUnitFortnight, "fortnight", "", "fortnights", fortnight, "14 d"},
    {BVTimeUnitHour, "hour", "h hr hrs", "hours", hour, "60 min"},
    {BVTimeUnitMicrosecond, "microsecond", "\u00B5s \u03BCs us", "microseconds", decimal("1E-6"), "1E-6 s"},
    {BVTimeUnitMillennium, "millennium", "", "millennia", 1000 * year, "1000 yr"},
    {BVTimeUnitMillisecond, "millisecond", "ms", "milliseconds", decimal("0.001"), "0.001 s"},
    {BVTimeUnitMinute, "minute", "min", "mins minutes", minute, "60 s"},
    {BVTimeUnitLunarMonth, "lunar-month", "", "lunar-months", lunarMonth, "29.530588853 d, mean synodic month"},
    {BVTimeUnitNanosecond, "nanosecond", "ns", "nanoseconds", decimal("1E-9"), "1E-9 s"},
    {BVTimeUnitSecond, "second", "s sec", "secs seconds", {}, "base unit"},
    {BVTimeUnitThird, "third", "", "thirds", Exact(1) / 60, "1/60 s"},
    {BVTimeUnitWeek, "week", "wk", "weeks", 7 * day, "7 d"},
    {BVTimeUnitYear, "year", "yr a", "years", year, "365.2421934 d, mean tropical year"},
    {BVTimeUnitLunarYear, "lunar-year", "", "lunar-years", 12 * lunarMonth, "12 lunar-month"},
    {BVTimeUnitSiderealSecond, "sidereal-second", "", "", siderealSecond, "s/1.002737909350795, IERS"},
    {BVTimeUnitSiderealMinute, "sidereal-minute", "", "", 60 * siderealSecond, "60 sidereal-second"},
    {BVTimeUnitSiderealHour, "sidereal-hour", "", "", 3600 * siderealSecond, "60 sidereal-minute"},
    {BVTimeUnitSiderealDay, "sidereal-day", "", "", 86400 * siderealSecond, "24 sidereal-hour"},
    {BVTimeUnitSiderealWeek, "sidereal-week", "", "", 604800 * siderealSecond, "7 sidereal-day"},
    {BVTimeUnitSiderealYear, "sidereal-year", "", "", decimal("365.256363004") * day, "365.256363004 d, IERS"},
    {BVTimeUnitMicrofortnight, "microfortnight", "", "microfortnights", fortnight / 1000000, "1E-6 fortnight"},
    {BVTimeUnitMonth, "month", "mo", "months", gregorianYear / 12, "1/12 gregorian-year, mean calendar month"},
    {BVTimeUnitGregorianYear, "gregorian-year", "", "", gregorianYear, "365.2425 d, Gregorian calendar (146097 d in 400 years)"},
};
static_assert(internal::rowsFollowEnumeration(kTimeUnits, BVTimeUnitGregorianYear));

constexpr BVUnitCatalog kCatalog{"time", "duration", kTimeUnits, {.si = "second"}};

}  // namespace

BVDecimalNumber BVTimeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTimeUnits, unit);
}

const BVUnitCatalog& BVTimeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVTimeUnitConverter> timeUnitConverter() { return std::make_unique<BVTimeUnitConverter>(); }

}  // namespace borvale
