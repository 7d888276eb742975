#include "borvale/BVAreaUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In square metres. The rood, the square mile and the square rod are the
// library's own rounded values and take part in conversions as they stand
// (a square mile is 639.99999991697… acres here).
constexpr BVUnitDescription kAreaUnits[] = {
    {BVAreaUnitAcre, "acre", "ac", "acres", {40468564224, -7}},
    {BVAreaUnitBarn, "barn", "b", "", {1, -28}},
    {BVAreaUnitHectare, "hectare", "ha", "", {10000, 0}},
    {BVAreaUnitRood, "rood", "", "", {101171, -2}},
    {BVAreaUnitSquareCentimetre, "square-centimetre", "cm² cm2", "square-centimeter", {1, -4}},
    {BVAreaUnitSquareDecimetre, "square-decimetre", "dm² dm2", "square-decimeter", {1, -2}},
    {BVAreaUnitSquareFoot, "square-foot", "ft² ft2 sq-ft", "sqft square-feet", {9290304, -8}},
    {BVAreaUnitSquareInch, "square-inch", "in² in2 sq-in", "", {64516, -8}},
    {BVAreaUnitSquareKilometre, "square-kilometre", "km² km2", "square-kilometer", {1, 6}},
    {BVAreaUnitSquareMetre, "square-metre", "m² m2", "square-meter", {}},  // base unit
    {BVAreaUnitSquareMile, "square-mile", "mi² mi2 sq-mi", "", {258998811, -2}},
    {BVAreaUnitSquareMillimetre, "square-millimetre", "mm² mm2", "square-millimeter", {1, -6}},
    {BVAreaUnitSquareRod, "square-rod", "rd² rd2", "", {25292953811512, -12}},
    {BVAreaUnitSquareYard, "square-yard", "yd² yd2 sq-yd", "", {83612736, -8}},
};
static_assert(internal::rowsFollowEnumeration(kAreaUnits, BVAreaUnitSquareYard));

constexpr BVUnitCatalog kCatalog{"area", "", kAreaUnits};

}  // namespace

BVDecimalNumber BVAreaUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kAreaUnits, unit);
}

const BVUnitCatalog& BVAreaUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAreaUnitConverter> areaUnitConverter() { return std::make_unique<BVAreaUnitConverter>(); }

}  // namespace borvale
