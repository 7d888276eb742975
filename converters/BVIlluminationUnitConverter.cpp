#include "borvale/BVIlluminationUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In lux, each multiplier derived from the unit's definition and rounded once
// to 38 digits where it does not terminate (1 lm/ft², 1/0.3048² lx). The
// foot-candle and the lumen per square foot are two units of the same size,
// as are the phot and the lumen per square centimetre.
constexpr BVUnitDescription kIlluminationUnits[] = {
    {BVIlluminationUnitFootCandle, "foot-candle", "fc ft-c", "footcandle", Exact(1) / (foot * foot), "lumen-per-square-foot"},
    {BVIlluminationUnitLumenPerSquareCentimetre, "lumen-per-square-centimetre", "lm/cm\u00B2 lm/cm2", "lumen-per-square-centimeter",
     Exact(10000), "lx·m²/cm²"},
    {BVIlluminationUnitLumenPerSquareFoot, "lumen-per-square-foot", "lm/ft\u00B2 lm/ft2", "", Exact(1) / (foot * foot), "lx·m²/ft²"},
    {BVIlluminationUnitLux, "lux", "lx", "", {}, "base unit"},
    {BVIlluminationUnitNox, "nox", "nx", "", decimal("0.001"), "0.001 lx"},
    {BVIlluminationUnitPhot, "phot", "ph", "", Exact(10000), "10000 lx"},
    {BVIlluminationUnitHundredKilolux, "hundred-kilolux", "", "", Exact(100000), "100000 lx"},  // no common name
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
