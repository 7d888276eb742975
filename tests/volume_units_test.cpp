// Volume: the exact metric and US/imperial relations, the customary rows that
// are rounded values and therefore give results that are not round, and the
// names that US and imperial units share.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVVolumeUnitConverter.h"
#include "support/unit_conversion.h"
#include "support/unit_table_checks.h"

namespace borvale {
namespace {

using testing::expectConversions;

constexpr std::uint64_t kVolumeUnitCount = BVVolumeUnitGallonImperial + 1;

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

// The stored customary values take part exactly as they are, so these are
// deliberately not round; each pins the held digits of both rows.
TEST(VolumeUnits, RoundedRowsGiveResultsThatAreNotRound) {
  expectConversions(BVVolumeUnitConverter(), {
      {"1", BVVolumeUnitTablespoonUS, BVVolumeUnitTeaspoonUS, "3.000000000010144206810552899150588157"},
      {"1", BVVolumeUnitGallonUS, BVVolumeUnitFluidOunceUS, "128.00012795238980844336990887111772364"},
      {"1", BVVolumeUnitGallonImperial, BVVolumeUnitPintImperial, "8.0000035195095211531320995106122010837"},
      {"1", BVVolumeUnitCubicFoot, BVVolumeUnitCubicInch, "1727.9999638739434959184878999679259201"},
      {"1", BVVolumeUnitTeaspoonUS, BVVolumeUnitPinch, "15.997798097208698474521259331385913664"},
      {"1", BVVolumeUnitTeaspoonUS, BVVolumeUnitDash, "8.0001973604122707352702483363090407401"},
      {"1", BVVolumeUnitTeaspoonUS, BVVolumeUnitSaltspoon, "4.0000986802061353676351241681545203701"},
      {"1", BVVolumeUnitGallon3784Millilitres, BVVolumeUnitGallonUS, "0.99970539955396303061754298168582020772"},
      {"1", BVVolumeUnitQuart946Millilitres, BVVolumeUnitQuartUSLiquid, "0.99970312767431275054117071454649436892"},
  });
}

// Each remaining customary row against a neighbour it is a simple multiple
// of: a wrong digit in either shows, without the table written out again.
TEST(VolumeUnits, CustomaryNeighboursAgreeToTheirHeldDigits) {
  expectConversions(BVVolumeUnitConverter(), {
      {"1", BVVolumeUnitBarrelOil, BVVolumeUnitGallonUS, "41.999922088264942116004148836875919653"},
      {"1", BVVolumeUnitBarrelUSDry, BVVolumeUnitCubicInch, "7055.9924584416097966054199824935082941"},
      {"1", BVVolumeUnitBushelUS, BVVolumeUnitPeckUS, "4.0000022702068271929914174830897968959"},
      {"1", BVVolumeUnitBushelImperial, BVVolumeUnitPeckImperial, "3.9999978003075170091221247269631705488"},
      {"1", BVVolumeUnitPeckUS, BVVolumeUnitQuartUSDry, "8.0000022322859152389368027728313052764"},
      {"1", BVVolumeUnitQuartUSDry, BVVolumeUnitPintUSDry, "2.0000017121374475581627649334374602713"},
      {"1", BVVolumeUnitGallonUS, BVVolumeUnitPintUSLiquid, "8.0000079970243630277106193044448577274"},
      {"1", BVVolumeUnitGallonUS, BVVolumeUnitCupUS, "16.000002509000877919526530704895334691"},
      {"1", BVVolumeUnitQuartImperial, BVVolumeUnitPintImperial, "2.0000008798773802882830248776530502709"},
      {"1", BVVolumeUnitGillImperial, BVVolumeUnitFluidOunceImperial, "4.9999824024833615480183436513439223457"},
      {"1", BVVolumeUnitGillUS, BVVolumeUnitFluidOunceUS, "4"},
      {"1", BVVolumeUnitFluidOunceImperial, BVVolumeUnitFluidDramImperial, "8.0000168936516472718160393959956414379"},
      {"1", BVVolumeUnitFluidOunceUS, BVVolumeUnitFluidDramUS, "7.999994589754618320713935980566398589"},
      {"1", BVVolumeUnitFluidDramImperial, BVVolumeUnitMinimImperial, "59.999932425469516284617164944360820963"},
      {"1", BVVolumeUnitFluidDramUS, BVVolumeUnitMinimUS, "60"},
      {"1", BVVolumeUnitTeaspoonUS, BVVolumeUnitDrop, "75.946403601694915254237288135593220339"},
      {"1", BVVolumeUnitCubicYard, BVVolumeUnitCubicFoot, "27.000000565034679356592185443251695475"},
      {"1", BVVolumeUnitCubicMile, BVVolumeUnitCubicYard, "5451775999.9636285091788665346496300727"},
  });
}

TEST(VolumeUnits, UnlistedIndicesConvertAsTheCubicMetre) {
  expectConversions(BVVolumeUnitConverter(), {
      {"2", kVolumeUnitCount, BVVolumeUnitLitre, "2000"},
      {"2", UINT64_MAX, BVVolumeUnitLitre, "2000"},
      {"3", BVVolumeUnitLitre, kVolumeUnitCount, "0.003"},
      {"7", BVVolumeUnitCubicMetre, kVolumeUnitCount + 100, "7"},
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
