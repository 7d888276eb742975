#include "borvale/BVRadiationUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In becquerels.
constexpr BVUnitDescription kRadiationUnits[] = {
    {"becquerel", "Bq", {}},  // base unit
    {"curie", "Ci", {37, 9}},
};
static_assert(std::size(kRadiationUnits) == BVRadiationUnitCurie + 1);

constexpr BVUnitCatalog kCatalog{"radiation", "radioactivity", kRadiationUnits};

}  // namespace

BVDecimalNumber BVRadiationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kRadiationUnits, unit);
}

const BVUnitCatalog& BVRadiationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVRadiationUnitConverter> radiationUnitConverter() {
  return std::make_unique<BVRadiationUnitConverter>();
}

}  // namespace borvale
