#include "borvale/BVForceUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In newtons, each multiplier derived from the unit's definition; the
// kilogram-force asks for standard gravity on every call.
constexpr auto kTable = internal::categoryTable("newton", {
    {BVForceUnitDyne, "dyne"},
    {BVForceUnitKilogramForce, "kilogram-force", BVConstants::gConstant_bv},
    {BVForceUnitNewton, "newton"},
    {BVForceUnitPoundal, "poundal"},
    {BVForceUnitPoundForce, "pound-force"},
    {BVForceUnitSthene, "sthene"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVForceUnitSthene));

constexpr BVUnitCatalog kCatalog{"force", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVForceUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVForceUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVForceUnitConverter> forceUnitConverter() { return std::make_unique<BVForceUnitConverter>(); }

}  // namespace borvale
