#include "borvale/BVForceUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In newtons, each multiplier derived from the unit's definition; the
// kilogram-force asks for standard gravity on every call.
constexpr BVUnitDescription kForceUnits[] = {
    {BVForceUnitDyne, "dyne", "dyn", "dynes", decimal("1E-5"), "1E-5 N"},
    {BVForceUnitKilogramForce, "kilogram-force", "kgf kp", "kilopond", {.compute = BVConstants::gConstant_bv}, "kg·gn"},
    {BVForceUnitNewton, "newton", "N", "newtons", {}, "base unit"},
    {BVForceUnitPoundal, "poundal", "pdl", "poundals", pound * foot, "lb·ft/s²"},
    {BVForceUnitPoundForce, "pound-force", "lbf", "", poundForce, "lb·gn"},
    {BVForceUnitSthene, "sthene", "sn", "sth\u00E8ne", Exact(1000), "1000 N"},
};
static_assert(internal::rowsFollowEnumeration(kForceUnits, BVForceUnitSthene));

constexpr BVUnitCatalog kCatalog{"force", "", kForceUnits, {.si = "newton"}};

}  // namespace

BVDecimalNumber BVForceUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kForceUnits, unit);
}

const BVUnitCatalog& BVForceUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVForceUnitConverter> forceUnitConverter() { return std::make_unique<BVForceUnitConverter>(); }

}  // namespace borvale
