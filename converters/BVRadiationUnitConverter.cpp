#include "borvale/BVRadiationUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In becquerels.
constexpr auto kTable = internal::categoryTable("becquerel", {
    {BVRadiationUnitBecquerel, "becquerel"},
    {BVRadiationUnitCurie, "curie"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVRadiationUnitCurie));

constexpr BVUnitCatalog kCatalog{"radiation", "radioactivity", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVRadiationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVRadiationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVRadiationUnitConverter> radiationUnitConverter() {
  return std::make_unique<BVRadiationUnitConverter>();
}

}  // namespace borvale
