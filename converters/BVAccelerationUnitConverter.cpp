#include "borvale/BVAccelerationUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In metres per second squared, each multiplier derived from the unit's
// definition; standard gravity asks for its constant on every call.
constexpr BVUnitDescription kAccelerationUnits[] = {
    {BVAccelerationUnitFootPerSecondSquared, "foot-per-second-squared", "ft/s\u00B2 ft/s2", "feet-per-second-squared", foot, "ft/s²"},
    {BVAccelerationUnitGal, "gal", "Gal cm/s\u00B2 cm/s2", "galileo", decimal("0.01"), "cm/s²"},
    {BVAccelerationUnitStandardGravity, "standard-gravity", "g g0 gn", "", {.compute = BVConstants::gConstant_bv},
     "9.80665 m/s², 3rd CGPM (1901)"},
    {BVAccelerationUnitKilometrePerSecondSquared, "kilometre-per-second-squared", "km/s\u00B2 km/s2", "kilometer-per-second-squared",
     Exact(1000), "km/s²"},
    {BVAccelerationUnitMetrePerSecondSquared, "metre-per-second-squared", "m/s\u00B2 m/s2", "meter-per-second-squared", {}, "base unit"},
    {BVAccelerationUnitMilePerSecondSquared, "mile-per-second-squared", "mi/s\u00B2 mi/s2", "", mile, "mi/s²"},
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
