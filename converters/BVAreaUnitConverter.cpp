#include "borvale/BVAreaUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In square metres, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the survey acre).
// The acre, the rood, the square rod and the square mile are international
// ones, so that 1 acre is 160 square rods exactly; the survey acre is the
// same 43560 square feet of the US survey foot.
constexpr auto kTable = internal::categoryTable("square-metre", {
    {BVAreaUnitAcre, "acre"},
    {BVAreaUnitBarn, "barn"},
    {BVAreaUnitHectare, "hectare"},
    {BVAreaUnitRood, "rood"},
    {BVAreaUnitSquareCentimetre, "square-centimetre"},
    {BVAreaUnitSquareDecimetre, "square-decimetre"},
    {BVAreaUnitSquareFoot, "square-foot"},
    {BVAreaUnitSquareInch, "square-inch"},
    {BVAreaUnitSquareKilometre, "square-kilometre"},
    {BVAreaUnitSquareMetre, "square-metre"},
    {BVAreaUnitSquareMile, "square-mile"},
    {BVAreaUnitSquareMillimetre, "square-millimetre"},
    {BVAreaUnitSquareRod, "square-rod"},
    {BVAreaUnitSquareYard, "square-yard"},
    {BVAreaUnitSurveyAcre, "survey-acre"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVAreaUnitSurveyAcre));

constexpr BVUnitCatalog kCatalog{"area", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVAreaUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVAreaUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAreaUnitConverter> areaUnitConverter() { return std::make_unique<BVAreaUnitConverter>(); }

}  // namespace borvale
