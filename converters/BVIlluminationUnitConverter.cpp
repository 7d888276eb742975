#include "borvale/BVIlluminationUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In lux. The foot-candle and the lumen per square foot are two units of the
// same stored size, 10.7639104167097 lx (a rounding of 1 ÷ 0.3048²), as are
// the phot and the lumen per square centimetre, 10^4 lx.
constexpr BVUnitDescription kIlluminationUnits[] = {
    {BVIlluminationUnitFootCandle, "foot-candle", "fc ft-c", "footcandle", {107639104167097, -13}},
    {BVIlluminationUnitLumenPerSquareCentimetre, "lumen-per-square-centimetre", "lm/cm\u00B2 lm/cm2", "lumen-per-square-centimeter", {1, 4}},
    {BVIlluminationUnitLumenPerSquareFoot, "lumen-per-square-foot", "lm/ft\u00B2 lm/ft2", "", {107639104167097, -13}},
    {BVIlluminationUnitLux, "lux", "lx", "", {}},  // base unit
    {BVIlluminationUnitNox, "nox", "nx", "", {1, -3}},
    {BVIlluminationUnitPhot, "phot", "ph", "", {1, 4}},
    {BVIlluminationUnitHundredKilolux, "hundred-kilolux", "", "", {1, 5}},  // 10^5 lx; no common name
};
static_assert(internal::rowsFollowEnumeration(kIlluminationUnits, BVIlluminationUnitHundredKilolux));

constexpr BVUnitCatalog kCatalog{"illumination", "illuminance", kIlluminationUnits, {.si = "lux"}};

}  // namespace

BVDecimalNumber BVIlluminationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kIlluminationUnits, unit);
}

const BVUnitCatalog& BVIlluminationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVIlluminationUnitConverter> illuminationUnitConverter() {
  return std::make_unique<BVIlluminationUnitConverter>();
}

}  // namespace borvale
