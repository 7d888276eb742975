#include "borvale/BVIlluminationUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In lux, each multiplier derived from the unit's definition and rounded once
// to 38 digits where it does not terminate (1 lm/ft², 1/0.3048² lx). The
// foot-candle and the lumen per square foot are two units of the same size,
// as are the phot and the lumen per square centimetre.
constexpr auto kTable = internal::categoryTable("lux", {
    {BVIlluminationUnitFootCandle, "foot-candle"},
    {BVIlluminationUnitLumenPerSquareCentimetre, "lumen-per-square-centimetre"},
    {BVIlluminationUnitLumenPerSquareFoot, "lumen-per-square-foot"},
    {BVIlluminationUnitLux, "lux"},
    {BVIlluminationUnitNox, "nox"},
    {BVIlluminationUnitPhot, "phot"},
    {BVIlluminationUnitHundredKilolux, "hundred-kilolux"},  // no common name
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVIlluminationUnitHundredKilolux));

constexpr BVUnitCatalog kCatalog{"illumination", "illuminance", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVIlluminationUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVIlluminationUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVIlluminationUnitConverter> illuminationUnitConverter() {
  return std::make_unique<BVIlluminationUnitConverter>();
}

}  // namespace borvale
