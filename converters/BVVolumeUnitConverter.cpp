#include "borvale/BVVolumeUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In cubic metres, mantissa × 10^exponent exactly as defined here. Most
// customary rows are the library's own rounded values (the cup, the fluid
// ounces, the pints) and take part in conversions as they stand; the kitchen
// measures are fractions of the US teaspoon held to a few digits. A name two
// kinds of unit share ("gal", "pt", "qt", "fl-oz", …) is listed on each, so a
// lookup reports it as ambiguous instead of guessing.
constexpr BVUnitDescription kVolumeUnits[] = {
    {BVVolumeUnitBarrelUSDry, "barrel-us-dry", "", "barrel", {115627, -6}},
    {BVVolumeUnitBarrelOil, "barrel-oil", "bbl", "barrel", {158987, -6}},
    {BVVolumeUnitBushelImperial, "bushel-imperial", "bu", "bushel", {363687, -7}},
    {BVVolumeUnitBushelUS, "bushel-us", "bu", "bushel", {352391, -7}},
    {BVVolumeUnitCentilitre, "centilitre", "cL cl", "centiliter", {1, -5}},
    {BVVolumeUnitSaltspoon, "saltspoon", "ssp", "", {12322, -10}},
    {BVVolumeUnitCubicCentimetre, "cubic-centimetre", "cm\u00B3 cm3 cc", "cubic-centimeter", {1, -6}},
    {BVVolumeUnitCubicDecimetre, "cubic-decimetre", "dm\u00B3 dm3", "cubic-decimeter", {1, -3}},
    {BVVolumeUnitCubicFoot, "cubic-foot", "ft\u00B3 ft3 cu-ft", "cubic-feet", {28316846, -9}},
    {BVVolumeUnitCubicInch, "cubic-inch", "in\u00B3 in3 cu-in", "cubic-inches", {16387064, -12}},
    {BVVolumeUnitCubicKilometre, "cubic-kilometre", "km\u00B3 km3", "cubic-kilometer", {1, 9}},
    {BVVolumeUnitCubicMetre, "cubic-metre", "m\u00B3 m3", "cubic-meter", {}},  // base unit
    {BVVolumeUnitCubicMile, "cubic-mile", "mi\u00B3 mi3 cu-mi", "", {41681818255, -1}},
    {BVVolumeUnitCubicMillimetre, "cubic-millimetre", "mm\u00B3 mm3", "cubic-millimeter", {1, -9}},
    {BVVolumeUnitCubicYard, "cubic-yard", "yd\u00B3 yd3 cu-yd", "", {764554858, -9}},
    {BVVolumeUnitCupUS, "cup-us", "", "cup cups", {2365881994, -13}},
    {BVVolumeUnitPinch, "pinch", "", "pinches", {3081, -10}},
    {BVVolumeUnitDecilitre, "decilitre", "dL dl", "deciliter", {1, -4}},
    {BVVolumeUnitFluidDramImperial, "fluid-dram-imperial", "fl-dr", "fluid-dram", {355163, -11}},
    {BVVolumeUnitFluidDramUS, "fluid-dram-us", "fl-dr", "fluid-dram", {369669, -11}},
    {BVVolumeUnitDrop, "drop", "gtt", "drops", {649, -10}},
    {BVVolumeUnitGallonUS, "gallon-us", "gal", "gallon", {3785411784, -12}},
    {BVVolumeUnitGillImperial, "gill-imperial", "gi", "gill", {142065, -9}},
    {BVVolumeUnitGillUS, "gill-us", "gi", "gill", {118294, -9}},
    {BVVolumeUnitLitre, "litre", "L l", "liter", {1, -3}},
    {BVVolumeUnitMillilitre, "millilitre", "mL ml", "milliliter", {1, -6}},
    {BVVolumeUnitMinimImperial, "minim-imperial", "", "minim", {591939, -13}},
    {BVVolumeUnitMinimUS, "minim-us", "", "minim", {616115, -13}},
    {BVVolumeUnitFluidOunceImperial, "fluid-ounce-imperial", "fl-oz", "floz fluid-ounce", {284131, -10}},
    {BVVolumeUnitFluidOunceUS, "fluid-ounce-us", "fl-oz", "floz fluid-ounce", {295735, -10}},
    {BVVolumeUnitPeckImperial, "peck-imperial", "pk", "peck", {909218, -8}},
    {BVVolumeUnitPeckUS, "peck-us", "pk", "peck", {880977, -8}},
    {BVVolumeUnitDash, "dash", "", "dashes", {6161, -10}},
    {BVVolumeUnitPintImperial, "pint-imperial", "pt", "pint", {568261, -9}},
    {BVVolumeUnitPintUSDry, "pint-us-dry", "pt", "pint", {550610, -9}},
    {BVVolumeUnitPintUSLiquid, "pint-us-liquid", "pt", "pint", {473176, -9}},
    {BVVolumeUnitQuartImperial, "quart-imperial", "qt", "quart", {11365225, -10}},
    {BVVolumeUnitQuartUSDry, "quart-us-dry", "qt", "quart", {110122094272, -14}},
    {BVVolumeUnitQuartUSLiquid, "quart-us-liquid", "qt", "quart", {946352946, -12}},
    {BVVolumeUnitTablespoonUS, "tablespoon-us", "Tbsp", "tbsp tablespoon", {147867647813, -16}},
    {BVVolumeUnitTeaspoonUS, "teaspoon-us", "tsp", "teaspoon", {492892159375, -17}},
    {BVVolumeUnitQuart946Millilitres, "quart-946-millilitres", "", "", {946072, -9}},
    {BVVolumeUnitGallon3784Millilitres, "gallon-3784-millilitres", "", "", {37842966, -10}},
    {BVVolumeUnitGallonImperial, "gallon-imperial", "gal", "gallon", {454609, -8}},
};
static_assert(internal::rowsFollowEnumeration(kVolumeUnits, BVVolumeUnitGallonImperial));

constexpr BVUnitCatalog kCatalog{"volume", "", kVolumeUnits, {.si = "litre"}};

}  // namespace

BVDecimalNumber BVVolumeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kVolumeUnits, unit);
}

const BVUnitCatalog& BVVolumeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVolumeUnitConverter> volumeUnitConverter() { return std::make_unique<BVVolumeUnitConverter>(); }

}  // namespace borvale
