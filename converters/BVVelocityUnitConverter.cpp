#include "borvale/BVVelocityUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In metres per second, each multiplier derived from the unit's definition
// and rounded once to 38 digits where it does not terminate (the rates per
// hour and per minute, the knot, the furlong per fortnight). The mach keeps
// its tabled 340.28 m/s: no standard defines it. The speed of light asks for
// its constant on every call.
constexpr auto kTable = internal::categoryTable("metre-per-second", {
    {BVVelocityUnitCentimetrePerHour, "centimetre-per-hour"},
    {BVVelocityUnitCentimetrePerMinute, "centimetre-per-minute"},
    {BVVelocityUnitCentimetrePerSecond, "centimetre-per-second"},
    {BVVelocityUnitFootPerHour, "foot-per-hour"},
    {BVVelocityUnitFootPerMinute, "foot-per-minute"},
    {BVVelocityUnitFootPerSecond, "foot-per-second"},
    {BVVelocityUnitInchPerHour, "inch-per-hour"},
    {BVVelocityUnitInchPerMinute, "inch-per-minute"},
    {BVVelocityUnitInchPerSecond, "inch-per-second"},
    {BVVelocityUnitKilometrePerHour, "kilometre-per-hour"},
    {BVVelocityUnitKilometrePerMinute, "kilometre-per-minute"},
    {BVVelocityUnitKilometrePerSecond, "kilometre-per-second"},
    {BVVelocityUnitKnot, "knot"},
    {BVVelocityUnitSpeedOfLight, "speed-of-light", BVConstants::cConstant_bv},
    {BVVelocityUnitMach, "mach"},
    {BVVelocityUnitMetrePerHour, "metre-per-hour"},
    {BVVelocityUnitMetrePerMinute, "metre-per-minute"},
    {BVVelocityUnitMetrePerSecond, "metre-per-second"},
    {BVVelocityUnitMilePerHour, "mile-per-hour"},
    {BVVelocityUnitMilePerMinute, "mile-per-minute"},
    {BVVelocityUnitMilePerSecond, "mile-per-second"},
    {BVVelocityUnitFurlongPerFortnight, "furlong-per-fortnight"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVVelocityUnitFurlongPerFortnight));

constexpr BVUnitCatalog kCatalog{"velocity", "speed", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVVelocityUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVVelocityUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVelocityUnitConverter> velocityUnitConverter() {
  return std::make_unique<BVVelocityUnitConverter>();
}

}  // namespace borvale
