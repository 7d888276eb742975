#include "borvale/BVIlluminationUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In lux. The foot-candle and the lumen per square foot are two units of the
// same stored size, 10.7639104167097 lx (a rounding of 1 ÷ 0.3048²), as are
// the phot and the lumen per square centimetre, 10^4 lx.
constexpr BVUnitDescription kIlluminationUnits[] = {
    {"foot-candle", "fc ft-c footcandle", {107639104167097, -13}},
    {"lumen-per-square-centimetre", "lm/cm\u00B2 lm/cm2 lumen-per-square-centimeter", {1, 4}},
    {"lumen-per-square-foot", "lm/ft\u00B2 lm/ft2", {107639104167097, -13}},
    {"lux", "lx", {}},  // base unit
    {"nox", "nx", {1, -3}},
    {"phot", "ph", {1, 4}},
    {"hundred-kilolux", "", {1, 5}},  // 10^5 lx; no common name
};
static_assert(std::size(kIlluminationUnits) == BVIlluminationUnitHundredKilolux + 1);

constexpr BVUnitCatalog kCatalog{"illumination", "illuminance", kIlluminationUnits};

}  // namespace

BVDecimalNumber BVIlluminationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kIlluminationUnits, unit);
}

const BVUnitCatalog& BVIlluminationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVIlluminationUnitConverter> illuminationUnitConverter() {
  return std::make_unique<BVIlluminationUnitConverter>();
}

}  // namespace borvale
