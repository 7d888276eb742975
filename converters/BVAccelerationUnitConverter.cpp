#include "borvale/BVAccelerationUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In metres per second squared, mantissa × 10^exponent exactly as defined
// here; standard gravity asks for its constant on every call.
constexpr BVUnitDescription kAccelerationUnits[] = {
    {BVAccelerationUnitFootPerSecondSquared, "foot-per-second-squared", "ft/s\u00B2 ft/s2", "feet-per-second-squared", {3048, -4}},
    {BVAccelerationUnitGal, "gal", "Gal cm/s\u00B2 cm/s2", "galileo", {1, -2}},
    {BVAccelerationUnitStandardGravity, "standard-gravity", "g g0 gn", "", {.compute = BVConstants::gConstant_bv}},
    {BVAccelerationUnitKilometrePerSecondSquared, "kilometre-per-second-squared", "km/s\u00B2 km/s2", "kilometer-per-second-squared", {1, 3}},
    {BVAccelerationUnitMetrePerSecondSquared, "metre-per-second-squared", "m/s\u00B2 m/s2", "meter-per-second-squared", {}},  // base unit
    {BVAccelerationUnitMilePerSecondSquared, "mile-per-second-squared", "mi/s\u00B2 mi/s2", "", {1609344, -3}},
};
static_assert(internal::rowsFollowEnumeration(kAccelerationUnits, BVAccelerationUnitMilePerSecondSquared));

constexpr BVUnitCatalog kCatalog{"acceleration", "", kAccelerationUnits};

}  // namespace

BVDecimalNumber BVAccelerationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kAccelerationUnits, unit);
}

const BVUnitCatalog& BVAccelerationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAccelerationUnitConverter> accelerationUnitConverter() {
  return std::make_unique<BVAccelerationUnitConverter>();
}

}  // namespace borvale
