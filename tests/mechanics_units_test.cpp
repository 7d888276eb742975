// Velocity, acceleration, force and pressure: exact relations, the per-hour
// and per-minute rates held to fifteen decimal places, the rows built from the
// speed of light and standard gravity, the pound-force as defined, and the
// torr's rounded value shared with the millimetre of mercury.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "borvale/BVAccelerationUnitConverter.h"
#include "borvale/BVCategories.h"
#include "borvale/BVConstants.h"
#include "borvale/BVForceUnitConverter.h"
#include "borvale/BVPressureUnitConverter.h"
#include "borvale/BVVelocityUnitConverter.h"
#include "support/unit_conversion.h"
#include "support/unit_table_checks.h"

namespace borvale {
namespace {

using testing::expectConversions;

constexpr std::uint64_t kVelocityUnitCount = BVVelocityUnitFurlongPerFortnight + 1;
constexpr std::uint64_t kAccelerationUnitCount = BVAccelerationUnitMilePerSecondSquared + 1;
constexpr std::uint64_t kForceUnitCount = BVForceUnitSthene + 1;
constexpr std::uint64_t kPressureUnitCount = BVPressureUnitTorr + 1;

// A signed index as the conversion takes it.
constexpr std::uint64_t asIndex(std::int64_t index) { return static_cast<std::uint64_t>(index); }

TEST(VelocityUnits, ExactRelationsHoldBothWays) {
  expectConversions(BVVelocityUnitConverter(), {
      {"1", BVVelocityUnitMilePerSecond, BVVelocityUnitKilometrePerSecond, "1.609344"},
      {"1", BVVelocityUnitMilePerHour, BVVelocityUnitInchPerSecond, "17.6"},
      {"17.6", BVVelocityUnitInchPerSecond, BVVelocityUnitMilePerHour, "1"},
      {"1", BVVelocityUnitMilePerMinute, BVVelocityUnitMilePerHour, "60"},
      {"60", BVVelocityUnitMilePerHour, BVVelocityUnitMilePerMinute, "1"},
      {"1", BVVelocityUnitFootPerSecond, BVVelocityUnitInchPerSecond, "12"},
      {"12", BVVelocityUnitInchPerSecond, BVVelocityUnitFootPerSecond, "1"},
      {"1", BVVelocityUnitKilometrePerSecond, BVVelocityUnitCentimetrePerSecond, "100000"},
      {"1", BVVelocityUnitSpeedOfLight, BVVelocityUnitKilometrePerSecond, "299792.458"},
      {"1", BVVelocityUnitMach, BVVelocityUnitMetrePerSecond, "340.28"},
      {"1", BVVelocityUnitFurlongPerFortnight, BVVelocityUnitMetrePerSecond, "0.0001663"},
  });
}

// The per-hour and per-minute rates stop at 10^-15 m/s, so conversions
// through them carry that rounding; each case pins the digits of both rows.
TEST(VelocityUnits, RatesHeldToFifteenPlacesGiveResultsThatAreNotRound) {
  expectConversions(BVVelocityUnitConverter(), {
      {"36", BVVelocityUnitKilometrePerHour, BVVelocityUnitMetrePerSecond, "10.000000000000008"},
      {"3600", BVVelocityUnitMetrePerHour, BVVelocityUnitMetrePerSecond, "1.0000000000008"},
      {"1", BVVelocityUnitMilePerHour, BVVelocityUnitKilometrePerHour, "1.6093439999999987125248000000010299802"},
      {"1", BVVelocityUnitKnot, BVVelocityUnitKilometrePerHour, "1.85199999999999691840000000000246528"},
      {"1", BVVelocityUnitKilometrePerHour, BVVelocityUnitMetrePerHour, "999.99999999920080000000063935999999949"},
      {"1", BVVelocityUnitKilometrePerMinute, BVVelocityUnitKilometrePerSecond, "0.016666666666666667"},
      {"1", BVVelocityUnitMetrePerMinute, BVVelocityUnitMetrePerSecond, "0.016666666666667"},
      {"1", BVVelocityUnitCentimetrePerHour, BVVelocityUnitCentimetrePerMinute, "0.016666666667966666666664066666666671867"},
      {"1", BVVelocityUnitCentimetrePerMinute, BVVelocityUnitCentimetrePerSecond, "0.0166666666667"},
      {"1", BVVelocityUnitFootPerHour, BVVelocityUnitFootPerSecond, "0.00027777777777887139107611548556430446194"},
      {"1", BVVelocityUnitFootPerMinute, BVVelocityUnitFootPerSecond, "0.016666666666666666666666666666666666667"},
      {"1", BVVelocityUnitInchPerHour, BVVelocityUnitInchPerSecond, "0.00027777777779527559055118110236220472441"},
      {"1", BVVelocityUnitInchPerMinute, BVVelocityUnitInchPerSecond, "0.016666666666653543307086614173228346457"},
  });
}

TEST(VelocityUnits, SpeedOfLightIsTheLibrarysConstant) {
  EXPECT_EQ(BVVelocityUnitConverter::multiplierForUnit(BVVelocityUnitSpeedOfLight), BVConstants::cConstant_bv());
}

TEST(VelocityUnits, UnlistedIndicesConvertAsTheMetrePerSecond) {
  expectConversions(BVVelocityUnitConverter(), {
      {"5", kVelocityUnitCount, BVVelocityUnitMetrePerSecond, "5"},
      {"5", UINT64_MAX, BVVelocityUnitMetrePerSecond, "5"},
      {"1", BVVelocityUnitKilometrePerSecond, kVelocityUnitCount, "1000"},
  });
}

TEST(AccelerationUnits, ConvertExactly) {
  expectConversions(BVAccelerationUnitConverter(), {
      {"1", BVAccelerationUnitStandardGravity, BVAccelerationUnitMetrePerSecondSquared, "9.80665"},
      {"9.80665", BVAccelerationUnitMetrePerSecondSquared, BVAccelerationUnitStandardGravity, "1"},
      {"1", BVAccelerationUnitMilePerSecondSquared, BVAccelerationUnitFootPerSecondSquared, "5280"},
      {"5280", BVAccelerationUnitFootPerSecondSquared, BVAccelerationUnitMilePerSecondSquared, "1"},
      {"1", BVAccelerationUnitKilometrePerSecondSquared, BVAccelerationUnitGal, "100000"},
      {"100000", BVAccelerationUnitGal, BVAccelerationUnitKilometrePerSecondSquared, "1"},
      {"1", BVAccelerationUnitStandardGravity, BVAccelerationUnitGal, "980.665"},
  });
  EXPECT_EQ(BVAccelerationUnitConverter::multiplierForUnit(BVAccelerationUnitStandardGravity),
            BVConstants::gConstant_bv());
}

TEST(AccelerationUnits, NegativeAndUnlistedIndicesConvertAsTheMetrePerSecondSquared) {
  expectConversions(BVAccelerationUnitConverter(), {
      {"2", asIndex(-1), BVAccelerationUnitMetrePerSecondSquared, "2"},
      {"2", asIndex(std::numeric_limits<std::int64_t>::min()), BVAccelerationUnitMetrePerSecondSquared, "2"},
      {"2", kAccelerationUnitCount, BVAccelerationUnitMetrePerSecondSquared, "2"},
      {"1", BVAccelerationUnitKilometrePerSecondSquared, asIndex(-1), "1000"},
  });
}

TEST(ForceUnits, ConvertExactly) {
  expectConversions(BVForceUnitConverter(), {
      {"1", BVForceUnitKilogramForce, BVForceUnitNewton, "9.80665"},
      {"1", BVForceUnitKilogramForce, BVForceUnitDyne, "980665"},
      {"980665", BVForceUnitDyne, BVForceUnitKilogramForce, "1"},
      {"1", BVForceUnitSthene, BVForceUnitDyne, "100000000"},
      {"100000000", BVForceUnitDyne, BVForceUnitSthene, "1"},
      {"1", BVForceUnitPoundal, BVForceUnitNewton, "0.138255"},
  });
  EXPECT_EQ(BVForceUnitConverter::multiplierForUnit(BVForceUnitKilogramForce), BVConstants::gConstant_bv());
}

// Defined as 4.4822 N, and converting with that value.
TEST(ForceUnits, PoundForceConvertsAsDefined) {
  expectConversions(BVForceUnitConverter(), {
      {"1", BVForceUnitPoundForce, BVForceUnitNewton, "4.4822"},
      {"1", BVForceUnitPoundForce, BVForceUnitPoundal, "32.419803985389316842067194676503562258"},
  });
}

TEST(ForceUnits, UnlistedIndicesConvertAsTheNewton) {
  expectConversions(BVForceUnitConverter(), {
      {"4", kForceUnitCount, BVForceUnitNewton, "4"},
      {"4", UINT64_MAX, BVForceUnitDyne, "400000"},
  });
}

TEST(PressureUnits, ConvertExactly) {
  expectConversions(BVPressureUnitConverter(), {
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitPascal, "101325"},
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitBar, "1.01325"},
      {"1.01325", BVPressureUnitBar, BVPressureUnitStandardAtmosphere, "1"},
      {"1", BVPressureUnitBar, BVPressureUnitPascal, "100000"},
      {"1", BVPressureUnitPoundPerSquareInch, BVPressureUnitPascal, "6894.76"},
      // Distinct rows of equal value.
      {"5", BVPressureUnitMillimetreOfMercury, BVPressureUnitTorr, "5"},
      {"5", BVPressureUnitTorr, BVPressureUnitMillimetreOfMercury, "5"},
      {"5", BVPressureUnitNewtonPerSquareMetre, BVPressureUnitPascal, "5"},
      {"5", BVPressureUnitPascal, BVPressureUnitNewtonPerSquareMetre, "5"},
  });
}

// The torr is 101325/760 rounded up in its fifteenth decimal place, so an
// atmosphere is a little under 760 of it.
TEST(PressureUnits, RoundedRowsGiveResultsThatAreNotRound) {
  expectConversions(BVPressureUnitConverter(), {
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitTorr, "759.99999999999999759980261534665680501"},
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitMillimetreOfMercury,
       "759.99999999999999759980261534665680501"},
      {"1", BVPressureUnitPoundPerSquareInch, BVPressureUnitPoundPerSquareFoot, "143.9999331666677109374836832684841156"},
      {"1", BVPressureUnitInchOfMercury, BVPressureUnitInchOfWater, "13.595100546391048982492201582566873688"},
  });
}

TEST(PressureUnits, UnlistedIndicesConvertAsThePascal) {
  expectConversions(BVPressureUnitConverter(), {
      {"3", kPressureUnitCount, BVPressureUnitPascal, "3"},
      {"300000", UINT64_MAX, BVPressureUnitBar, "3"},
  });
}

TEST(VelocityUnits, IsAlsoCalledSpeed) {
  EXPECT_EQ(BVFindCategory("speed"), BVFindCategory("velocity"));
}

TEST(MechanicsUnitLookup, SymbolsFindTheirUnits) {
  const BVUnitCatalog& velocity = BVVelocityUnitConverter::unitCatalog();
  const BVUnitCatalog& acceleration = BVAccelerationUnitConverter::unitCatalog();
  const BVUnitCatalog& force = BVForceUnitConverter::unitCatalog();
  const BVUnitCatalog& pressure = BVPressureUnitConverter::unitCatalog();
  testing::expectLookups(velocity, {
      {"mph", {BVVelocityUnitMilePerHour}},
      {"km/h", {BVVelocityUnitKilometrePerHour}},
      {"kph", {BVVelocityUnitKilometrePerHour}},
      {"kn", {BVVelocityUnitKnot}},
      {"m/s", {BVVelocityUnitMetrePerSecond}},
      {"fps", {BVVelocityUnitFootPerSecond}},
      {"c", {BVVelocityUnitSpeedOfLight}},
  });
  testing::expectLookups(acceleration, {
      {"m/s\u00B2", {BVAccelerationUnitMetrePerSecondSquared}},
      {"m/s2", {BVAccelerationUnitMetrePerSecondSquared}},
      {"g", {BVAccelerationUnitStandardGravity}},
      {"Gal", {BVAccelerationUnitGal}},
  });
  testing::expectLookups(force, {
      {"N", {BVForceUnitNewton}},
      {"lbf", {BVForceUnitPoundForce}},
      {"kgf", {BVForceUnitKilogramForce}},
      {"dyn", {BVForceUnitDyne}},
  });
  testing::expectLookups(pressure, {
      {"Pa", {BVPressureUnitPascal}},
      {"psi", {BVPressureUnitPoundPerSquareInch}},
      {"atm", {BVPressureUnitStandardAtmosphere}},
      {"mmHg", {BVPressureUnitMillimetreOfMercury}},
      {"Torr", {BVPressureUnitTorr}},
      {"inHg", {BVPressureUnitInchOfMercury}},
  });
}

}  // namespace
}  // namespace borvale
