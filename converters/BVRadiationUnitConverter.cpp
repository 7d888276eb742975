#include "borvale/BVRadiationUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

// In becquerels.
constexpr BVUnitDescription kRadiationUnits[] = {
    {BVRadiationUnitBecquerel, "becquerel", "Bq", "", {}, "base unit"},
    {BVRadiationUnitCurie, "curie", "Ci", "", {37, 9}, "3.7E10 Bq"},
};
static_assert(internal::rowsFollowEnumeration(kRadiationUnits, BVRadiationUnitCurie));

constexpr BVUnitCatalog kCatalog{"radiation", "radioactivity", kRadiationUnits, {.si = "becquerel curie"}};

}  // namespace

BVDecimalNumber BVRadiationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kRadiationUnits, unit);
}

const BVUnitCatalog& BVRadiationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVRadiationUnitConverter> radiationUnitConverter() {
  return std::make_unique<BVRadiationUnitConverter>();
}

}  // namespace borvale
