#include "borvale/BVLengthUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In metres.
constexpr auto kTable = internal::categoryTable("metre", {
    {BVLengthUnitAstronomicalUnit, "astronomical-unit"},
    {BVLengthUnitCentimetre, "centimetre"},
    {BVLengthUnitChain, "chain"},
    {BVLengthUnitInch, "inch"},
    {BVLengthUnitFathom, "fathom"},
    {BVLengthUnitFoot, "foot"},
    {BVLengthUnitFurlong, "furlong"},
    {BVLengthUnitKilometre, "kilometre"},
    {BVLengthUnitLightYear, "light-year"},
    {BVLengthUnitMetre, "metre"},
    {BVLengthUnitMillimetre, "millimetre"},
    {BVLengthUnitMile, "mile"},
    {BVLengthUnitNauticalMile, "nautical-mile"},  // "nmi" is shared, so ambiguous
    {BVLengthUnitNauticalMileUK, "nautical-mile-uk"},
    {BVLengthUnitParsec, "parsec"},
    {BVLengthUnitYard, "yard"},
    {BVLengthUnitAngstrom, "angstrom"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVLengthUnitAngstrom));

constexpr BVUnitCatalog kCatalog{"length", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVLengthUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVLengthUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter() { return std::make_unique<BVLengthUnitConverter>(); }

}  // namespace borvale
