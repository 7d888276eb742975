#include "borvale/BVAccelerationUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In metres per second squared, each multiplier derived from the unit's
// definition; standard gravity asks for its constant on every call.
constexpr auto kTable = internal::categoryTable("metre-per-second-squared", {
    {BVAccelerationUnitFootPerSecondSquared, "foot-per-second-squared"},
    {BVAccelerationUnitGal, "gal"},
    {BVAccelerationUnitStandardGravity, "standard-gravity", BVConstants::gConstant_bv},
    {BVAccelerationUnitKilometrePerSecondSquared, "kilometre-per-second-squared"},
    {BVAccelerationUnitMetrePerSecondSquared, "metre-per-second-squared"},
    {BVAccelerationUnitMilePerSecondSquared, "mile-per-second-squared"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVAccelerationUnitMilePerSecondSquared));

constexpr BVUnitCatalog kCatalog{"acceleration", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVAccelerationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVAccelerationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAccelerationUnitConverter> accelerationUnitConverter() {
  return std::make_unique<BVAccelerationUnitConverter>();
}

}  // namespace borvale
