#include "borvale/BVLengthUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

constexpr Exact astronomicalUnit = 149597870700;

// In metres, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the parsec, the survey
// units, the typographic ones). Customary lengths are international (1959)
// ones; the US survey foot and mile are their own rows. The point is the
// one of desktop publishing and CSS (1/72 in), not the printer's point of
// 1/72.27 in.
constexpr BVUnitDescription kLengthUnits[] = {
    {BVLengthUnitAstronomicalUnit, "astronomical-unit", "au AU", "", astronomicalUnit, "149597870700 m, IAU 2012"},
    {BVLengthUnitCentimetre, "centimetre", "cm", "centimeter", decimal("0.01"), "0.01 m"},
    {BVLengthUnitChain, "chain", "ch", "", 66 * foot, "66 ft"},
    {BVLengthUnitInch, "inch", "in", "inches", inch, "1/12 ft"},
    {BVLengthUnitFathom, "fathom", "ftm", "", 6 * foot, "6 ft"},
    {BVLengthUnitFoot, "foot", "ft", "feet", foot, "0.3048 m, international foot (1959)"},
    {BVLengthUnitFurlong, "furlong", "fur", "", 660 * foot, "660 ft"},
    {BVLengthUnitKilometre, "kilometre", "km", "kilometer", Exact(1000), "1000 m"},
    {BVLengthUnitLightYear, "light-year", "ly", "", speedOfLight * decimal("365.25") * day, "c × 365.25 d, IAU (Julian year)"},
    {BVLengthUnitMetre, "metre", "m", "meter", {}, "base unit"},
    {BVLengthUnitMillimetre, "millimetre", "mm", "millimeter", decimal("0.001"), "0.001 m"},
    {BVLengthUnitMile, "mile", "mi", "miles", mile, "5280 ft"},
    {BVLengthUnitNauticalMile, "nautical-mile", "nmi", "", Exact(1852), "1852 m, international"},  // "nmi" is shared, so ambiguous
    {BVLengthUnitNauticalMileUK, "nautical-mile-uk", "nmi", "", 6080 * foot, "6080 ft, UK Admiralty"},
    {BVLengthUnitParsec, "parsec", "pc", "", 648000 * astronomicalUnit / pi, "648000/π au, IAU 2015"},
    {BVLengthUnitYard, "yard", "yd", "yards", yard, "3 ft"},
    {BVLengthUnitAngstrom, "angstrom", "\u00C5 \u212B", "\u00E5ngstr\u00F6m", decimal("1E-10"), "1E-10 m"},  // Å as letter and as sign
    {BVLengthUnitRod, "rod", "rd", "pole perch", rod, "16.5 ft"},
    {BVLengthUnitSurveyFoot, "survey-foot", "ftUS", "us-survey-foot", surveyFoot, "1200/3937 m, US survey foot (1893, retired 2023)"},
    {BVLengthUnitSurveyMile, "survey-mile", "", "us-survey-mile", 5280 * surveyFoot, "5280 survey-foot"},
    {BVLengthUnitThou, "thou", "", "mil", inch / 1000, "0.001 in, NIST SP 811"},  // "mil" is the angle's too
    {BVLengthUnitHand, "hand", "", "", 4 * inch, "4 in, NIST Handbook 44"},
    {BVLengthUnitLightSecond, "light-second", "", "", speedOfLight, "299792458 m, SI (c × 1 s)"},
    {BVLengthUnitPoint, "point", "pt", "", inch / 72, "1/72 in, desktop publishing (CSS, PostScript)"},  // "pt" is the pints' too
    {BVLengthUnitPica, "pica", "", "", inch / 6, "12 point, CSS"},
    {BVLengthUnitCSSPixel, "css-pixel", "px", "", inch / 96, "1/96 in, CSS reference pixel"},
    {BVLengthUnitTwip, "twip", "", "", inch / 1440, "1/20 point"},
};
static_assert(internal::rowsFollowEnumeration(kLengthUnits, BVLengthUnitTwip));

constexpr BVUnitCatalog kCatalog{"length", "", kLengthUnits, {.si = "metre"}};

}  // namespace

BVDecimalNumber BVLengthUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kLengthUnits, unit);
}

const BVUnitCatalog& BVLengthUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter() { return std::make_unique<BVLengthUnitConverter>(); }

}  // namespace borvale
