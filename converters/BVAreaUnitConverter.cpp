#include "borvale/BVAreaUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

constexpr Exact acre = 43560 * foot * foot;

// In square metres, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the survey acre).
// The acre, the rood, the square rod and the square mile are international
// ones, so that 1 acre is 160 square rods exactly; the survey acre is the
// same 43560 square feet of the US survey foot.
constexpr BVUnitDescription kAreaUnits[] = {
    {BVAreaUnitAcre, "acre", "ac", "acres", acre, "43560 ft², international"},
    {BVAreaUnitBarn, "barn", "b", "", decimal("1E-28"), "1E-28 m²"},
    {BVAreaUnitHectare, "hectare", "ha", "", Exact(10000), "10000 m²"},
    {BVAreaUnitRood, "rood", "", "", acre / 4, "1/4 ac"},
    {BVAreaUnitSquareCentimetre, "square-centimetre", "cm² cm2", "square-centimeter", decimal("1E-4"), "cm²"},
    {BVAreaUnitSquareDecimetre, "square-decimetre", "dm² dm2", "square-decimeter", decimal("0.01"), "0.01 m²"},
    {BVAreaUnitSquareFoot, "square-foot", "ft² ft2 sq-ft", "sqft square-feet", foot * foot, "ft²"},
    {BVAreaUnitSquareInch, "square-inch", "in² in2 sq-in", "", inch * inch, "in²"},
    {BVAreaUnitSquareKilometre, "square-kilometre", "km² km2", "square-kilometer", Exact(1000000), "km²"},
    {BVAreaUnitSquareMetre, "square-metre", "m² m2", "square-meter", {}, "base unit"},
    {BVAreaUnitSquareMile, "square-mile", "mi² mi2 sq-mi", "", 640 * acre, "640 ac"},
    {BVAreaUnitSquareMillimetre, "square-millimetre", "mm² mm2", "square-millimeter", decimal("1E-6"), "mm²"},
    {BVAreaUnitSquareRod, "square-rod", "rd² rd2", "", rod * rod, "rd²"},
    {BVAreaUnitSquareYard, "square-yard", "yd² yd2 sq-yd", "", yard * yard, "yd²"},
    {BVAreaUnitSurveyAcre, "survey-acre", "", "us-survey-acre", 43560 * surveyFoot * surveyFoot, "43560 ftUS², US survey foot"},
};
static_assert(internal::rowsFollowEnumeration(kAreaUnits, BVAreaUnitSurveyAcre));

constexpr BVUnitCatalog kCatalog{"area", "", kAreaUnits};

}  // namespace

BVDecimalNumber BVAreaUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kAreaUnits, unit);
}

const BVUnitCatalog& BVAreaUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAreaUnitConverter> areaUnitConverter() { return std::make_unique<BVAreaUnitConverter>(); }

}  // namespace borvale
