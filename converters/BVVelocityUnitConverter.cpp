#include "borvale/BVVelocityUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

constexpr Exact centimetre = decimal("0.01");

// In metres per second, each multiplier derived from the unit's definition
// and rounded once to 38 digits where it does not terminate (the rates per
// hour and per minute, the knot, the furlong per fortnight). The mach keeps
// its tabled 340.28 m/s: no standard defines it. The speed of light asks for
// its constant on every call.
constexpr BVUnitDescription kVelocityUnits[] = {
    {BVVelocityUnitCentimetrePerHour, "centimetre-per-hour", "cm/h", "centimeter-per-hour", centimetre / hour, "cm/h"},
    {BVVelocityUnitCentimetrePerMinute, "centimetre-per-minute", "cm/min", "centimeter-per-minute", centimetre / minute, "cm/min"},
    {BVVelocityUnitCentimetrePerSecond, "centimetre-per-second", "cm/s", "centimeter-per-second", centimetre, "cm/s"},
    {BVVelocityUnitFootPerHour, "foot-per-hour", "ft/h fph", "feet-per-hour", foot / hour, "ft/h"},
    {BVVelocityUnitFootPerMinute, "foot-per-minute", "ft/min fpm", "feet-per-minute", foot / minute, "ft/min"},
    {BVVelocityUnitFootPerSecond, "foot-per-second", "ft/s fps", "feet-per-second", foot, "ft/s"},
    {BVVelocityUnitInchPerHour, "inch-per-hour", "in/h", "", inch / hour, "in/h"},
    {BVVelocityUnitInchPerMinute, "inch-per-minute", "in/min ipm", "", inch / minute, "in/min"},
    {BVVelocityUnitInchPerSecond, "inch-per-second", "in/s ips", "", inch, "in/s"},
    {BVVelocityUnitKilometrePerHour, "kilometre-per-hour", "km/h kph kmh", "kilometer-per-hour", Exact(1000) / hour, "km/h"},
    {BVVelocityUnitKilometrePerMinute, "kilometre-per-minute", "km/min", "kilometer-per-minute", Exact(1000) / minute, "km/min"},
    {BVVelocityUnitKilometrePerSecond, "kilometre-per-second", "km/s", "kilometer-per-second", Exact(1000), "km/s"},
    {BVVelocityUnitKnot, "knot", "kn kt", "knots", Exact(1852) / hour, "nautical-mile/h, international"},
    {BVVelocityUnitSpeedOfLight, "speed-of-light", "c", "", {.compute = BVConstants::cConstant_bv}, "299792458 m/s, SI"},
    {BVVelocityUnitMach, "mach", "Ma", "", decimal("340.28"), "340.28 m/s, as tabled (no standard defines it)"},
    {BVVelocityUnitMetrePerHour, "metre-per-hour", "m/h", "meter-per-hour", Exact(1) / hour, "m/h"},
    {BVVelocityUnitMetrePerMinute, "metre-per-minute", "m/min", "meter-per-minute", Exact(1) / minute, "m/min"},
    {BVVelocityUnitMetrePerSecond, "metre-per-second", "m/s", "meter-per-second", {}, "base unit"},
    {BVVelocityUnitMilePerHour, "mile-per-hour", "mph mi/h", "miles-per-hour", mile / hour, "mi/h"},
    {BVVelocityUnitMilePerMinute, "mile-per-minute", "mi/min", "", mile / minute, "mi/min"},
    {BVVelocityUnitMilePerSecond, "mile-per-second", "mi/s", "", mile, "mi/s"},
    {BVVelocityUnitFurlongPerFortnight, "furlong-per-fortnight", "fur/ftn", "", 660 * foot / (14 * day), "fur/fortnight"},
};
static_assert(internal::rowsFollowEnumeration(kVelocityUnits, BVVelocityUnitFurlongPerFortnight));

constexpr BVUnitCatalog kCatalog{"velocity", "speed", kVelocityUnits};

}  // namespace

BVDecimalNumber BVVelocityUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kVelocityUnits, unit);
}

const BVUnitCatalog& BVVelocityUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVelocityUnitConverter> velocityUnitConverter() {
  return std::make_unique<BVVelocityUnitConverter>();
}

}  // namespace borvale
