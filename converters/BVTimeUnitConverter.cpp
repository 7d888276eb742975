#include "borvale/BVTimeUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In seconds, mantissa × 10^exponent exactly as defined here. The year and
// its multiples share one mantissa; the third, the caesium period, the lunar
// and the sidereal units are rounded values held to the digits listed, and
// conversions through them carry that rounding.
constexpr BVUnitDescription kTimeUnits[] = {
    {BVTimeUnitBlink, "blink", "", "blinks", {864, -3}},
    {BVTimeUnitCentury, "century", "", "centuries", {3155692551, 0}},
    {BVTimeUnitCaesiumPeriod, "caesium-period", "", "cesium-period", {1087827757078, -22}},
    {BVTimeUnitDay, "day", "d", "days", {86400, 0}},
    {BVTimeUnitDecade, "decade", "", "decades", {3155692551, -1}},
    {BVTimeUnitFortnight, "fortnight", "", "fortnights", {1209600, 0}},
    {BVTimeUnitHour, "hour", "h hr hrs", "hours", {3600, 0}},
    {BVTimeUnitMicrosecond, "microsecond", "\u00B5s \u03BCs us", "microseconds", {1, -6}},
    {BVTimeUnitMillennium, "millennium", "", "millennia", {3155692551, 1}},
    {BVTimeUnitMillisecond, "millisecond", "ms", "milliseconds", {1, -3}},
    {BVTimeUnitMinute, "minute", "min", "mins minutes", {60, 0}},
    {BVTimeUnitLunarMonth, "lunar-month", "", "lunar-months", {2548979939168, -6}},
    {BVTimeUnitNanosecond, "nanosecond", "ns", "nanoseconds", {1, -9}},
    {BVTimeUnitSecond, "second", "s sec", "secs seconds", {}},  // base unit
    {BVTimeUnitThird, "third", "", "thirds", {16666666666666, -15}},
    {BVTimeUnitWeek, "week", "wk", "weeks", {604800, 0}},
    {BVTimeUnitYear, "year", "yr a", "years", {3155692551, -2}},
    {BVTimeUnitLunarYear, "lunar-year", "", "lunar-years", {3058775927002, -5}},
    {BVTimeUnitSiderealSecond, "sidereal-second", "", "", {997269476174, -12}},
    {BVTimeUnitSiderealMinute, "sidereal-minute", "", "", {59836168570454, -12}},
    {BVTimeUnitSiderealHour, "sidereal-hour", "", "", {3590170114227246, -12}},
    {BVTimeUnitSiderealDay, "sidereal-day", "", "", {86164082741453904, -12}},
    {BVTimeUnitSiderealWeek, "sidereal-week", "", "", {603148579190177328, -12}},
    {BVTimeUnitSiderealYear, "sidereal-year", "", "", {3147075857303, -5}},
    {BVTimeUnitMicrofortnight, "microfortnight", "", "microfortnights", {12096, -4}},
};
static_assert(internal::rowsFollowEnumeration(kTimeUnits, BVTimeUnitMicrofortnight));

constexpr BVUnitCatalog kCatalog{"time", "duration", kTimeUnits, {.si = "second"}};

}  // namespace

BVDecimalNumber BVTimeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTimeUnits, unit);
}

const BVUnitCatalog& BVTimeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVTimeUnitConverter> timeUnitConverter() { return std::make_unique<BVTimeUnitConverter>(); }

}  // namespace borvale
