#include "borvale/BVTimeUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In seconds, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the third, the caesium
// period, the sidereal second to week).
constexpr auto kTable = internal::categoryTable("second", {
    {BVTimeUnitBlink, "blink"},
    {BVTimeUnitCentury, "century"},
    {BVTimeUnitCaesiumPeriod, "caesium-period"},
    {BVTimeUnitDay, "day"},
    {BVTimeUnitDecade, "decade"},
    {BVTimeUnitFortnight, "fortnight"},
    {BVTimeUnitHour, "hour"},
    {BVTimeUnitMicrosecond, "microsecond"},
    {BVTimeUnitMillennium, "millennium"},
    {BVTimeUnitMillisecond, "millisecond"},
    {BVTimeUnitMinute, "minute"},
    {BVTimeUnitLunarMonth, "lunar-month"},
    {BVTimeUnitNanosecond, "nanosecond"},
    {BVTimeUnitSecond, "second"},
    {BVTimeUnitThird, "third"},
    {BVTimeUnitWeek, "week"},
    {BVTimeUnitYear, "year"},
    {BVTimeUnitLunarYear, "lunar-year"},
    {BVTimeUnitSiderealSecond, "sidereal-second"},
    {BVTimeUnitSiderealMinute, "sidereal-minute"},
    {BVTimeUnitSiderealHour, "sidereal-hour"},
    {BVTimeUnitSiderealDay, "sidereal-day"},
    {BVTimeUnitSiderealWeek, "sidereal-week"},
    {BVTimeUnitSiderealYear, "sidereal-year"},
    {BVTimeUnitMicrofortnight, "microfortnight"},
    {BVTimeUnitMonth, "month"},
    {BVTimeUnitGregorianYear, "gregorian-year"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVTimeUnitGregorianYear));

constexpr BVUnitCatalog kCatalog{"time", "duration", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVTimeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVTimeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVTimeUnitConverter> timeUnitConverter() { return std::make_unique<BVTimeUnitConverter>(); }

}  // namespace borvale
