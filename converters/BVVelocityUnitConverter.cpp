#include "borvale/BVVelocityUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In metres per second, mantissa × 10^exponent exactly as defined here. The
// quotients with no finite decimal form (per hour, per minute, the knot) all
// stop at 10^-15, so the slower a unit the fewer significant digits it keeps.
// The speed of light asks for its constant on every call.
constexpr BVUnitDescription kVelocityUnits[] = {
    {BVVelocityUnitCentimetrePerHour, "centimetre-per-hour", "cm/h", "centimeter-per-hour", {2777777778, -15}},
    {BVVelocityUnitCentimetrePerMinute, "centimetre-per-minute", "cm/min", "centimeter-per-minute", {166666666667, -15}},
    {BVVelocityUnitCentimetrePerSecond, "centimetre-per-second", "cm/s", "centimeter-per-second", {1, -2}},
    {BVVelocityUnitFootPerHour, "foot-per-hour", "ft/h fph", "feet-per-hour", {84666666667, -15}},
    {BVVelocityUnitFootPerMinute, "foot-per-minute", "ft/min fpm", "feet-per-minute", {508, -5}},
    {BVVelocityUnitFootPerSecond, "foot-per-second", "ft/s fps", "feet-per-second", {3048, -4}},
    {BVVelocityUnitInchPerHour, "inch-per-hour", "in/h", "", {7055555556, -15}},
    {BVVelocityUnitInchPerMinute, "inch-per-minute", "in/min ipm", "", {423333333333, -15}},
    {BVVelocityUnitInchPerSecond, "inch-per-second", "in/s ips", "", {254, -4}},
    {BVVelocityUnitKilometrePerHour, "kilometre-per-hour", "km/h kph kmh", "kilometer-per-hour", {277777777777778, -15}},
    {BVVelocityUnitKilometrePerMinute, "kilometre-per-minute", "km/min", "kilometer-per-minute", {16666666666666667, -15}},
    {BVVelocityUnitKilometrePerSecond, "kilometre-per-second", "km/s", "kilometer-per-second", {1, 3}},
    {BVVelocityUnitKnot, "knot", "kn kt", "knots", {514444444444444, -15}},
    {BVVelocityUnitSpeedOfLight, "speed-of-light", "c", "", {.compute = BVConstants::cConstant_bv}},
    {BVVelocityUnitMach, "mach", "Ma", "", {34028, -2}},
    {BVVelocityUnitMetrePerHour, "metre-per-hour", "m/h", "meter-per-hour", {277777777778, -15}},
    {BVVelocityUnitMetrePerMinute, "metre-per-minute", "m/min", "meter-per-minute", {16666666666667, -15}},
    {BVVelocityUnitMetrePerSecond, "metre-per-second", "m/s", "meter-per-second", {}},  // base unit
    {BVVelocityUnitMilePerHour, "mile-per-hour", "mph mi/h", "miles-per-hour", {44704, -5}},
    {BVVelocityUnitMilePerMinute, "mile-per-minute", "mi/min", "", {268224, -4}},
    {BVVelocityUnitMilePerSecond, "mile-per-second", "mi/s", "", {1609344, -3}},
    {BVVelocityUnitFurlongPerFortnight, "furlong-per-fortnight", "fur/ftn", "", {1663, -7}},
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
