#include "borvale/BVForceUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In newtons, mantissa × 10^exponent exactly as defined here; the
// kilogram-force asks for standard gravity on every call. The pound-force is
// defined here as 44822 × 10^-4 (4.4822 N), about 0.8 % above its real
// 4.4482216152605 N, and converts with that value.
constexpr BVUnitDescription kForceUnits[] = {
    {BVForceUnitDyne, "dyne", "dyn", "dynes", {1, -5}},
    {BVForceUnitKilogramForce, "kilogram-force", "kgf kp", "kilopond", {.compute = BVConstants::gConstant_bv}},
    {BVForceUnitNewton, "newton", "N", "newtons", {}},  // base unit
    {BVForceUnitPoundal, "poundal", "pdl", "poundals", {138255, -6}},
    {BVForceUnitPoundForce, "pound-force", "lbf", "", {44822, -4}},
    {BVForceUnitSthene, "sthene", "sn", "sth\u00E8ne", {1, 3}},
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
