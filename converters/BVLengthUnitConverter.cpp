#include "borvale/BVLengthUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In metres, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the parsec, the survey
// units, the typographic ones). Customary lengths are international (1959)
// ones; the US survey foot and mile are their own rows. The point is the
// one of desktop publishing and CSS (1/72 in), not the printer's point of
// 1/72.27 in; its identifier is typographic-point, since "point" is the
// angle's compass point, and "point" is one of its names.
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
    {BVLengthUnitRod, "rod"},
    {BVLengthUnitSurveyFoot, "survey-foot"},
    {BVLengthUnitSurveyMile, "survey-mile"},
    {BVLengthUnitThou, "thou"},
    {BVLengthUnitHand, "hand"},
    {BVLengthUnitLightSecond, "light-second"},
    {BVLengthUnitPoint, "typographic-point"},
    {BVLengthUnitPica, "pica"},
    {BVLengthUnitCSSPixel, "css-pixel"},
    {BVLengthUnitTwip, "twip"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVLengthUnitTwip));

constexpr BVUnitCatalog kCatalog{"length", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVLengthUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVLengthUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter() { return std::make_unique<BVLengthUnitConverter>(); }

}  // namespace borvale
