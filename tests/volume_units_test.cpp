// Volume: the metric relations, every customary row by the relation that
// defines it (US liquid from the gallon, US dry from the bushel, imperial
// from its gallon, the kitchen measures from the teaspoon), and the names
// that US and imperial units share.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVVolumeUnitConverter.h"
#include "support/unit_conversion.h"
#include "support/unit_table_checks.h"

namespace borvale {
namespace {

using testing::expectConversions;
using testing::expectIdentities;

TEST(VolumeUnits, ExactRelationsHoldBothWays) {
  expectConversions(BVVolumeUnitConverter(), {
      {"1", BVVolumeUnitCubicMetre, BVVolumeUnitLitre, "1000"},
      {"1000", BVVolumeUnitLitre, BVVolumeUnitCubicMetre, "1"},
      {"1", BVVolumeUnitLitre, BVVolumeUnitCubicDecimetre, "1"},
      {"1", BVVolumeUnitMillilitre, BVVolumeUnitCubicCentimetre, "1"},
      {"1", BVVolumeUnitDecilitre, BVVolumeUnitCentilitre, "10"},
      {"10", BVVolumeUnitCentilitre, BVVolumeUnitDecilitre, "1"},
      {"1", BVVolumeUnitCubicKilometre, BVVolumeUnitCubicMetre, "1000000000"},
      {"1", BVVolumeUnitCubicMillimetre, BVVolumeUnitMillilitre, "0.001"},
      {"1", BVVolumeUnitGallonUS, BVVolumeUnitQuartUSLiquid, "4"},
      {"4", BVVolumeUnitQuartUSLiquid, BVVolumeUnitGallonUS, "1"},
      {"1", BVVolumeUnitGallonUS, BVVolumeUnitCubicInch, "231"},
      {"231", BVVolumeUnitCubicInch, BVVolumeUnitGallonUS, "1"},
      {"1", BVVolumeUnitGallonImperial, BVVolumeUnitQuartImperial, "4"},
      {"4", BVVolumeUnitQuartImperial, BVVolumeUnitGallonImperial, "1"},
      {"1", BVVolumeUnitGallonImperial, BVVolumeUnitLitre, "4.54609"},
      // Distinct rows of equal size.
      {"5", BVVolumeUnitCubicCentimetre, BVVolumeUnitMillilitre, "5"},
      {"5", BVVolumeUnitLitre, BVVolumeUnitCubicDecimetre, "5"},
  });
}

// Every customary row by the relation that defines it, exactly both ways.
TEST(VolumeUnits, DefinitionsHoldExactlyBothWays) {
  expectIdentities(BVVolumeUnitConverter(), {
      // US liquid measure, from the 231 in³ gallon.
      {"1", BVVolumeUnitGallonUS, "128", BVVolumeUnitFluidOunceUS},
      {"1", BVVolumeUnitGallonUS, "8", BVVolumeUnitPintUSLiquid},
      {"1", BVVolumeUnitGallonUS, "16", BVVolumeUnitCupUS},
      {"1", BVVolumeUnitCupUS, "8", BVVolumeUnitFluidOunceUS},
      {"1", BVVolumeUnitGillUS, "4", BVVolumeUnitFluidOunceUS},
      {"1", BVVolumeUnitFluidOunceUS, "2", BVVolumeUnitTablespoonUS},
      {"1", BVVolumeUnitTablespoonUS, "3", BVVolumeUnitTeaspoonUS},
      {"1", BVVolumeUnitFluidOunceUS, "8", BVVolumeUnitFluidDramUS},
      {"1", BVVolumeUnitFluidDramUS, "60", BVVolumeUnitMinimUS},
      {"1", BVVolumeUnitTeaspoonUS, "4", BVVolumeUnitSaltspoon},
      {"1", BVVolumeUnitTeaspoonUS, "8", BVVolumeUnitDash},
      {"1", BVVolumeUnitTeaspoonUS, "16", BVVolumeUnitPinch},
      {"1", BVVolumeUnitBarrelOil, "42", BVVolumeUnitGallonUS},
      {"1", BVVolumeUnitGallonUS, "3.785411784", BVVolumeUnitLitre},
      // US dry measure, from the 2150.42 in³ bushel.
      {"1", BVVolumeUnitBushelUS, "2150.42", BVVolumeUnitCubicInch},
      {"1", BVVolumeUnitBushelUS, "4", BVVolumeUnitPeckUS},
      {"1", BVVolumeUnitPeckUS, "8", BVVolumeUnitQuartUSDry},
      {"1", BVVolumeUnitQuartUSDry, "2", BVVolumeUnitPintUSDry},
      {"1", BVVolumeUnitBarrelUSDry, "7056", BVVolumeUnitCubicInch},
      // Imperial measure, from the 4.54609 L gallon.
      {"1", BVVolumeUnitGallonImperial, "160", BVVolumeUnitFluidOunceImperial},
      {"1", BVVolumeUnitGallonImperial, "8", BVVolumeUnitPintImperial},
      {"1", BVVolumeUnitPintImperial, "4", BVVolumeUnitGillImperial},
      {"1", BVVolumeUnitGillImperial, "5", BVVolumeUnitFluidOunceImperial},
      {"1", BVVolumeUnitFluidOunceImperial, "8", BVVolumeUnitFluidDramImperial},
      {"1", BVVolumeUnitBushelImperial, "4", BVVolumeUnitPeckImperial},
      {"1", BVVolumeUnitPeckImperial, "2", BVVolumeUnitGallonImperial},
      // Cubes of lengths.
      {"1", BVVolumeUnitCubicFoot, "1728", BVVolumeUnitCubicInch},
      {"1", BVVolumeUnitCubicYard, "27", BVVolumeUnitCubicFoot},
      {"1", BVVolumeUnitCubicMile, "5451776000", BVVolumeUnitCubicYard},
      {"1", BVVolumeUnitCubicInch, "16.387064", BVVolumeUnitCubicCentimetre},
      // The two unnamed rows, as tabled.
      {"1", BVVolumeUnitQuart946Millilitres, "946.072", BVVolumeUnitMillilitre},
      {"1", BVVolumeUnitGallon3784Millilitres, "3.7842966", BVVolumeUnitLitre},
  });
}

// The drop (1/76 US teaspoon) and the imperial minim (1/60 imperial fluid
// dram) have no finite decimal form; conversions take them as fractions.
TEST(VolumeUnits, QuotientRowsConvertAsTheirFractions) {
  expectIdentities(BVVolumeUnitConverter(), {
      {"1", BVVolumeUnitTeaspoonUS, "76", BVVolumeUnitDrop},
      {"1", BVVolumeUnitFluidDramImperial, "60", BVVolumeUnitMinimImperial},
  });
}

TEST(VolumeUnitLookup, SymbolsFindTheirUnitsAndSharedOnesAreAmbiguous) {
  const BVUnitCatalog& volume = BVVolumeUnitConverter::unitCatalog();
  testing::expectLookups(volume, {
      {"L", {BVVolumeUnitLitre}},
      {"mL", {BVVolumeUnitMillilitre}},
      {"cc", {BVVolumeUnitCubicCentimetre}},
      {"m\u00B3", {BVVolumeUnitCubicMetre}},
      {"in3", {BVVolumeUnitCubicInch}},
      {"tsp", {BVVolumeUnitTeaspoonUS}},
      {"tbsp", {BVVolumeUnitTablespoonUS}},
      {"bbl", {BVVolumeUnitBarrelOil}},
      {"gallon-us", {BVVolumeUnitGallonUS}},
      {"gal", {BVVolumeUnitGallonUS, BVVolumeUnitGallonImperial}},
      {"pt", {BVVolumeUnitPintImperial, BVVolumeUnitPintUSDry, BVVolumeUnitPintUSLiquid}},
      {"qt", {BVVolumeUnitQuartImperial, BVVolumeUnitQuartUSDry, BVVolumeUnitQuartUSLiquid}},
      {"fl-oz", {BVVolumeUnitFluidOunceImperial, BVVolumeUnitFluidOunceUS}},
      {"fl oz", {BVVolumeUnitFluidOunceImperial, BVVolumeUnitFluidOunceUS}},
  });
}

}  // namespace
}  // namespace borvale
