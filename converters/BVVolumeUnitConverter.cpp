#include "borvale/BVVolumeUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

constexpr Exact litre = decimal("0.001");
constexpr Exact cubicInch = inch * inch * inch;
// US liquid measure from the 231 in³ gallon, US dry measure from the
// 2150.42 in³ bushel (NIST Handbook 44), imperial measure from the 4.54609 L
// gallon (UK Weights and Measures Act 1985).
constexpr Exact usGallon = 231 * cubicInch;
constexpr Exact usFluidOunce = usGallon / 128;
constexpr Exact teaspoon = usFluidOunce / 6;
constexpr Exact usBushel = decimal("2150.42") * cubicInch;
constexpr Exact imperialGallon = decimal("4.54609") * litre;
constexpr Exact imperialFluidOunce = imperialGallon / 160;

// In cubic metres, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the drop and the
// imperial minim). The kitchen measures are the fractions of the US teaspoon
// that the table names; the two unnamed rows keep their tabled sizes. A name
// two kinds of unit share ("gal", "pt", "qt", "fl-oz", …) is listed on each,
// so a lookup reports it as ambiguous instead of guessing.
constexpr BVUnitDescription kVolumeUnits[] = {
    {BVVolumeUnitBarrelUSDry, "barrel-us-dry", "", "barrel", 7056 * cubicInch, "7056 in³, US dry barrel"},
    {BVVolumeUnitBarrelOil, "barrel-oil", "bbl", "barrel", 42 * usGallon, "42 gallon-us"},
    {BVVolumeUnitBushelImperial, "bushel-imperial", "bu", "bushel", 8 * imperialGallon, "8 gallon-imperial"},
    {BVVolumeUnitBushelUS, "bushel-us", "bu", "bushel", usBushel, "2150.42 in³"},
    {BVVolumeUnitCentilitre, "centilitre", "cL cl", "centiliter", litre / 100, "0.01 L"},
    {BVVolumeUnitSaltspoon, "saltspoon", "ssp", "", teaspoon / 4, "1/4 tsp"},
    {BVVolumeUnitCubicCentimetre, "cubic-centimetre", "cm\u00B3 cm3 cc", "cubic-centimeter", decimal("1E-6"), "cm³"},
    {BVVolumeUnitCubicDecimetre, "cubic-decimetre", "dm\u00B3 dm3", "cubic-decimeter", decimal("0.001"), "0.001 m³"},
    {BVVolumeUnitCubicFoot, "cubic-foot", "ft\u00B3 ft3 cu-ft", "cubic-feet", foot * foot * foot, "ft³"},
    {BVVolumeUnitCubicInch, "cubic-inch", "in\u00B3 in3 cu-in", "cubic-inches", cubicInch, "in³"},
    {BVVolumeUnitCubicKilometre, "cubic-kilometre", "km\u00B3 km3", "cubic-kilometer", Exact(1000000000), "km³"},
    {BVVolumeUnitCubicMetre, "cubic-metre", "m\u00B3 m3", "cubic-meter", {}, "base unit"},
    {BVVolumeUnitCubicMile, "cubic-mile", "mi\u00B3 mi3 cu-mi", "", mile * mile * mile, "mi³"},
    {BVVolumeUnitCubicMillimetre, "cubic-millimetre", "mm\u00B3 mm3", "cubic-millimeter", decimal("1E-9"), "mm³"},
    {BVVolumeUnitCubicYard, "cubic-yard", "yd\u00B3 yd3 cu-yd", "", yard * yard * yard, "yd³"},
    {BVVolumeUnitCupUS, "cup-us", "", "cup cups", 8 * usFluidOunce, "8 fluid-ounce-us, customary (not the 240 mL labelling cup)"},
    {BVVolumeUnitPinch, "pinch", "", "pinches", teaspoon / 16, "1/16 tsp"},
    {BVVolumeUnitDecilitre, "decilitre", "dL dl", "deciliter", litre / 10, "0.1 L"},
    {BVVolumeUnitFluidDramImperial, "fluid-dram-imperial", "fl-dr", "fluid-dram", imperialFluidOunce / 8, "1/8 fluid-ounce-imperial"},
    {BVVolumeUnitFluidDramUS, "fluid-dram-us", "fl-dr", "fluid-dram", usFluidOunce / 8, "1/8 fluid-ounce-us"},
    {BVVolumeUnitDrop, "drop", "gtt", "drops", teaspoon / 76, "1/76 tsp"},
    {BVVolumeUnitGallonUS, "gallon-us", "gal", "gallon", usGallon, "231 in³"},
    {BVVolumeUnitGillImperial, "gill-imperial", "gi", "gill", 5 * imperialFluidOunce, "5 fluid-ounce-imperial"},
    {BVVolumeUnitGillUS, "gill-us", "gi", "gill", 4 * usFluidOunce, "4 fluid-ounce-us"},
    {BVVolumeUnitLitre, "litre", "L l", "liter", litre, "0.001 m³"},
    {BVVolumeUnitMillilitre, "millilitre", "mL ml", "milliliter", litre / 1000, "0.001 L"},
    {BVVolumeUnitMinimImperial, "minim-imperial", "", "minim", imperialFluidOunce / 480, "1/60 fluid-dram-imperial"},
    {BVVolumeUnitMinimUS, "minim-us", "", "minim", usFluidOunce / 480, "1/60 fluid-dram-us"},
    {BVVolumeUnitFluidOunceImperial, "fluid-ounce-imperial", "fl-oz", "floz fluid-ounce", imperialFluidOunce, "1/160 gallon-imperial"},
    {BVVolumeUnitFluidOunceUS, "fluid-ounce-us", "fl-oz", "floz fluid-ounce", usFluidOunce, "1/128 gallon-us"},
    {BVVolumeUnitPeckImperial, "peck-imperial", "pk", "peck", 2 * imperialGallon, "2 gallon-imperial"},
    {BVVolumeUnitPeckUS, "peck-us", "pk", "peck", usBushel / 4, "1/4 bushel-us"},
    {BVVolumeUnitDash, "dash", "", "dashes", teaspoon / 8, "1/8 tsp"},
    {BVVolumeUnitPintImperial, "pint-imperial", "pt", "pint", imperialGallon / 8, "1/8 gallon-imperial"},
    {BVVolumeUnitPintUSDry, "pint-us-dry", "pt", "pint", usBushel / 64, "1/64 bushel-us"},
    {BVVolumeUnitPintUSLiquid, "pint-us-liquid", "pt", "pint", usGallon / 8, "1/8 gallon-us"},
    {BVVolumeUnitQuartImperial, "quart-imperial", "qt", "quart", imperialGallon / 4, "1/4 gallon-imperial"},
    {BVVolumeUnitQuartUSDry, "quart-us-dry", "qt", "quart", usBushel / 32, "1/32 bushel-us"},
    {BVVolumeUnitQuartUSLiquid, "quart-us-liquid", "qt", "quart", usGallon / 4, "1/4 gallon-us"},
    {BVVolumeUnitTablespoonUS, "tablespoon-us", "Tbsp", "tbsp tablespoon", usFluidOunce / 2, "1/2 fluid-ounce-us"},
    {BVVolumeUnitTeaspoonUS, "teaspoon-us", "tsp", "teaspoon", teaspoon, "1/6 fluid-ounce-us"},
    {BVVolumeUnitQuart946Millilitres, "quart-946-millilitres", "", "", decimal("946.072") * litre / 1000,
     "946.072 mL, near the US liquid quart"},
    {BVVolumeUnitGallon3784Millilitres, "gallon-3784-millilitres", "", "", decimal("3.7842966") * litre,
     "3.7842966 L, near the US gallon"},
    {BVVolumeUnitGallonImperial, "gallon-imperial", "gal", "gallon", imperialGallon, "4.54609 L"},
    {BVVolumeUnitBoardFoot, "board-foot", "fbm bd-ft", "", 144 * cubicInch, "144 in³, NIST Handbook 44"},
    {BVVolumeUnitAcreFoot, "acre-foot", "ac-ft", "", 43560 * foot * foot * foot, "ac·ft"},
    {BVVolumeUnitCupMetric, "cup-metric", "", "metric-cup", 250 * litre / 1000, "250 mL, metric cup"},
};
static_assert(internal::rowsFollowEnumeration(kVolumeUnits, BVVolumeUnitCupMetric));

constexpr BVUnitCatalog kCatalog{"volume", "", kVolumeUnits, {.si = "litre"}};

}  // namespace

BVDecimalNumber BVVolumeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kVolumeUnits, unit);
}

const BVUnitCatalog& BVVolumeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVolumeUnitConverter> volumeUnitConverter() { return std::make_unique<BVVolumeUnitConverter>(); }

}  // namespace borvale
