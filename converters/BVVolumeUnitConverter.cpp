#include "borvale/BVVolumeUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In cubic metres, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the drop and the
// imperial minim). The kitchen measures are the fractions of the US teaspoon
// that the table names; the two unnamed rows keep their tabled sizes. A name
// two kinds of unit share ("gal", "pt", "qt", "fl-oz", …) is listed on each,
// so a lookup reports it as ambiguous instead of guessing.
constexpr auto kTable = internal::categoryTable("cubic-metre", {
    {BVVolumeUnitBarrelUSDry, "barrel-us-dry"},
    {BVVolumeUnitBarrelOil, "barrel-oil"},
    {BVVolumeUnitBushelImperial, "bushel-imperial"},
    {BVVolumeUnitBushelUS, "bushel-us"},
    {BVVolumeUnitCentilitre, "centilitre"},
    {BVVolumeUnitSaltspoon, "saltspoon"},
    {BVVolumeUnitCubicCentimetre, "cubic-centimetre"},
    {BVVolumeUnitCubicDecimetre, "cubic-decimetre"},
    {BVVolumeUnitCubicFoot, "cubic-foot"},
    {BVVolumeUnitCubicInch, "cubic-inch"},
    {BVVolumeUnitCubicKilometre, "cubic-kilometre"},
    {BVVolumeUnitCubicMetre, "cubic-metre"},
    {BVVolumeUnitCubicMile, "cubic-mile"},
    {BVVolumeUnitCubicMillimetre, "cubic-millimetre"},
    {BVVolumeUnitCubicYard, "cubic-yard"},
    {BVVolumeUnitCupUS, "cup-us"},
    {BVVolumeUnitPinch, "pinch"},
    {BVVolumeUnitDecilitre, "decilitre"},
    {BVVolumeUnitFluidDramImperial, "fluid-dram-imperial"},
    {BVVolumeUnitFluidDramUS, "fluid-dram-us"},
    {BVVolumeUnitDrop, "drop"},
    {BVVolumeUnitGallonUS, "gallon-us"},
    {BVVolumeUnitGillImperial, "gill-imperial"},
    {BVVolumeUnitGillUS, "gill-us"},
    {BVVolumeUnitLitre, "litre"},
    {BVVolumeUnitMillilitre, "millilitre"},
    {BVVolumeUnitMinimImperial, "minim-imperial"},
    {BVVolumeUnitMinimUS, "minim-us"},
    {BVVolumeUnitFluidOunceImperial, "fluid-ounce-imperial"},
    {BVVolumeUnitFluidOunceUS, "fluid-ounce-us"},
    {BVVolumeUnitPeckImperial, "peck-imperial"},
    {BVVolumeUnitPeckUS, "peck-us"},
    {BVVolumeUnitDash, "dash"},
    {BVVolumeUnitPintImperial, "pint-imperial"},
    {BVVolumeUnitPintUSDry, "pint-us-dry"},
    {BVVolumeUnitPintUSLiquid, "pint-us-liquid"},
    {BVVolumeUnitQuartImperial, "quart-imperial"},
    {BVVolumeUnitQuartUSDry, "quart-us-dry"},
    {BVVolumeUnitQuartUSLiquid, "quart-us-liquid"},
    {BVVolumeUnitTablespoonUS, "tablespoon-us"},
    {BVVolumeUnitTeaspoonUS, "teaspoon-us"},
    {BVVolumeUnitQuart946Millilitres, "quart-946-millilitres"},
    {BVVolumeUnitGallon3784Millilitres, "gallon-3784-millilitres"},
    {BVVolumeUnitGallonImperial, "gallon-imperial"},
    {BVVolumeUnitBoardFoot, "board-foot"},
    {BVVolumeUnitAcreFoot, "acre-foot"},
    {BVVolumeUnitCupMetric, "cup-metric"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVVolumeUnitCupMetric));

constexpr BVUnitCatalog kCatalog{"volume", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVVolumeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVVolumeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVVolumeUnitConverter> volumeUnitConverter() { return std::make_unique<BVVolumeUnitConverter>(); }

}  // namespace borvale
