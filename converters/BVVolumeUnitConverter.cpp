#include "borvale/BVVolumeUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In cubic metres, mantissa × 10^exponent exactly as defined here. Most
// customary rows are the library's own rounded values (the cup, the fluid
// ounces, the pints) and take part in conversions as they stand; the kitchen
// measures are fractions of the US teaspoon held to a few digits. A name two
// kinds of unit share ("gal", "pt", "qt", "fl-oz", …) is listed on each, so a
// lookup reports it as ambiguous instead of guessing.
constexpr BVUnitDescription kVolumeUnits[] = {
    {"barrel-us-dry", "barrel", {115627, -6}},
    {"barrel-oil", "bbl barrel", {158987, -6}},
    {"bushel-imperial", "bu bushel", {363687, -7}},
    {"bushel-us", "bu bushel", {352391, -7}},
    {"centilitre", "cL cl centiliter", {1, -5}},
    {"saltspoon", "ssp", {12322, -10}},
    {"cubic-centimetre", "cm\u00B3 cm3 cc cubic-centimeter", {1, -6}},
    {"cubic-decimetre", "dm\u00B3 dm3 cubic-decimeter", {1, -3}},
    {"cubic-foot", "ft\u00B3 ft3 cu-ft cubic-feet", {28316846, -9}},
    {"cubic-inch", "in\u00B3 in3 cu-in cubic-inches", {16387064, -12}},
    {"cubic-kilometre", "km\u00B3 km3 cubic-kilometer", {1, 9}},
    {"cubic-metre", "m\u00B3 m3 cubic-meter", {}},  // base unit
    {"cubic-mile", "mi\u00B3 mi3 cu-mi", {41681818255, -1}},
    {"cubic-millimetre", "mm\u00B3 mm3 cubic-millimeter", {1, -9}},
    {"cubic-yard", "yd\u00B3 yd3 cu-yd", {764554858, -9}},
    {"cup-us", "cup cups", {2365881994, -13}},
    {"pinch", "pinches", {3081, -10}},
    {"decilitre", "dL dl deciliter", {1, -4}},
    {"fluid-dram-imperial", "fl-dr fluid-dram", {355163, -11}},
    {"fluid-dram-us", "fl-dr fluid-dram", {369669, -11}},
    {"drop", "gtt drops", {649, -10}},
    {"gallon-us", "gal gallon", {3785411784, -12}},
    {"gill-imperial", "gi gill", {142065, -9}},
    {"gill-us", "gi gill", {118294, -9}},
    {"litre", "L l liter", {1, -3}},
    {"millilitre", "mL ml milliliter", {1, -6}},
    {"minim-imperial", "minim", {591939, -13}},
    {"minim-us", "minim", {616115, -13}},
    {"fluid-ounce-imperial", "fl-oz floz fluid-ounce", {284131, -10}},
    {"fluid-ounce-us", "fl-oz floz fluid-ounce", {295735, -10}},
    {"peck-imperial", "pk peck", {909218, -8}},
    {"peck-us", "pk peck", {880977, -8}},
    {"dash", "dashes", {6161, -10}},
    {"pint-imperial", "pt pint", {568261, -9}},
    {"pint-us-dry", "pt pint", {550610, -9}},
    {"pint-us-liquid", "pt pint", {473176, -9}},
    {"quart-imperial", "qt quart", {11365225, -10}},
    {"quart-us-dry", "qt quart", {110122094272, -14}},
    {"quart-us-liquid", "qt quart", {946352946, -12}},
    {"tablespoon-us", "tbsp Tbsp tablespoon", {147867647813, -16}},
    {"teaspoon-us", "tsp teaspoon", {492892159375, -17}},
    {"quart-946-millilitres", "", {946072, -9}},
    {"gallon-3784-millilitres", "", {37842966, -10}},
    {"gallon-imperial", "gal gallon", {454609, -8}},
};
static_assert(std::size(kVolumeUnits) == BVVolumeUnitGallonImperial + 1);

constexpr BVUnitCatalog kCatalog{"volume", "", kVolumeUnits};

}  // namespace

BVDecimalNumber BVVolumeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kVolumeUnits, unit);
}

const BVUnitCatalog& BVVolumeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVolumeUnitConverter> volumeUnitConverter() { return std::make_unique<BVVolumeUnitConverter>(); }

}  // namespace borvale
