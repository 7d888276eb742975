// Velocity, acceleration, force and pressure: exact relations, the per-hour
// and per-minute rates rounded once to 38 digits, the rows built from the
// speed of light and standard gravity, the pound-force as the pound under
// standard gravity, and the torr beside the millimetre of mercury.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVAccelerationUnitConverter.h"
#include "borvale/BVAreaUnitConverter.h"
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
using testing::expectIdentities;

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
      {"1209600", BVVelocityUnitFurlongPerFortnight, BVVelocityUnitMetrePerSecond, "201.168"},
  });
}

// Rates per hour and per minute are quotients without a finite decimal form:
// their multipliers are rounded to 38 digits, but conversions take them as
// the fractions they are, so every relation between them holds exactly
// (60 mph is 96.56064 km/h, not 96.560639…9).
TEST(VelocityUnits, DefinitionsHoldBothWays) {
  expectIdentities(BVVelocityUnitConverter(), {
      {"1", BVVelocityUnitMilePerHour, "1.609344", BVVelocityUnitKilometrePerHour},
      {"1", BVVelocityUnitKnot, "1.852", BVVelocityUnitKilometrePerHour},
      {"36", BVVelocityUnitKilometrePerHour, "10", BVVelocityUnitMetrePerSecond},
      {"3600", BVVelocityUnitMetrePerHour, "1", BVVelocityUnitMetrePerSecond},
  });
  expectIdentities(BVVelocityUnitConverter(), {
      {"60", BVVelocityUnitMilePerHour, "96.56064", BVVelocityUnitKilometrePerHour},
      {"1", BVVelocityUnitKilometrePerMinute, "60", BVVelocityUnitKilometrePerHour},
      {"1", BVVelocityUnitKilometrePerHour, "1000", BVVelocityUnitMetrePerHour},
      {"1", BVVelocityUnitMetrePerMinute, "60", BVVelocityUnitMetrePerHour},
      {"1", BVVelocityUnitCentimetrePerMinute, "60", BVVelocityUnitCentimetrePerHour},
      {"1", BVVelocityUnitCentimetrePerSecond, "60", BVVelocityUnitCentimetrePerMinute},
      {"1", BVVelocityUnitFootPerMinute, "60", BVVelocityUnitFootPerHour},
      {"1", BVVelocityUnitInchPerMinute, "60", BVVelocityUnitInchPerHour},
      {"1", BVVelocityUnitInchPerSecond, "60", BVVelocityUnitInchPerMinute},
      {"1", BVVelocityUnitFootPerHour, "12", BVVelocityUnitInchPerHour},
      {"1", BVVelocityUnitKnot, "1852", BVVelocityUnitMetrePerHour},
      {"20160", BVVelocityUnitFurlongPerFortnight, "660", BVVelocityUnitFootPerMinute},
  });
}

TEST(VelocityUnits, SpeedOfLightIsTheLibrarysConstant) {
  EXPECT_EQ(BVVelocityUnitConverter::multiplierForUnit(BVVelocityUnitSpeedOfLight), BVConstants::cConstant_bv());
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

TEST(ForceUnits, ConvertExactly) {
  expectConversions(BVForceUnitConverter(), {
      {"1", BVForceUnitKilogramForce, BVForceUnitNewton, "9.80665"},
      {"1", BVForceUnitKilogramForce, BVForceUnitDyne, "980665"},
      {"980665", BVForceUnitDyne, BVForceUnitKilogramForce, "1"},
      {"1", BVForceUnitSthene, BVForceUnitDyne, "100000000"},
      {"100000000", BVForceUnitDyne, BVForceUnitSthene, "1"},
      {"1", BVForceUnitPoundal, BVForceUnitNewton, "0.138254954376"},
  });
  EXPECT_EQ(BVForceUnitConverter::multiplierForUnit(BVForceUnitKilogramForce), BVConstants::gConstant_bv());
}

// The pound under standard gravity, exactly; the poundal is the pound at a
// foot per second squared, so a pound-force is gn/ft poundals, a quotient
// with no finite decimal form.
TEST(ForceUnits, PoundForceIsThePoundUnderStandardGravity) {
  expectIdentities(BVForceUnitConverter(), {
      {"1", BVForceUnitPoundForce, "4.4482216152605", BVForceUnitNewton},
      {"0.3048", BVForceUnitPoundForce, "9.80665", BVForceUnitPoundal},
      {"1", BVForceUnitPoundForce, "0.45359237", BVForceUnitKilogramForce},
  });
  EXPECT_EQ(BVForceUnitConverter::multiplierForUnit(BVForceUnitPoundForce),
            BVDecimalNumber::decimalNumberWithString("0.45359237") * BVConstants::gConstant_bv());
}

TEST(PressureUnits, ConvertExactly) {
  expectConversions(BVPressureUnitConverter(), {
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitPascal, "101325"},
      {"1", BVPressureUnitStandardAtmosphere, BVPressureUnitBar, "1.01325"},
      {"1.01325", BVPressureUnitBar, BVPressureUnitStandardAtmosphere, "1"},
      {"1", BVPressureUnitBar, BVPressureUnitPascal, "100000"},
      {"1", BVPressureUnitMillimetreOfMercury, BVPressureUnitPascal, "133.322387415"},
      {"1", BVPressureUnitInchOfMercury, BVPressureUnitPascal, "3386.388640341"},
      {"1", BVPressureUnitInchOfMercury, BVPressureUnitMillimetreOfMercury, "25.4"},
      {"1", BVPressureUnitInchOfMercury, BVPressureUnitInchOfWater, "13.5951"},
      {"13.5951", BVPressureUnitInchOfWater, BVPressureUnitInchOfMercury, "1"},
      // Distinct rows of equal value.
      {"5", BVPressureUnitNewtonPerSquareMetre, BVPressureUnitPascal, "5"},
      {"5", BVPressureUnitPascal, BVPressureUnitNewtonPerSquareMetre, "5"},
  });
}

// The torr (1/760 atm) and the pounds per square foot and inch are quotients
// without a finite decimal form; the torr and the millimetre of mercury are
// two units, 0.000014 % apart.
TEST(PressureUnits, QuotientRowsConvertAsTheirFractions) {
  expectIdentities(BVPressureUnitConverter(), {
      {"1", BVPressureUnitStandardAtmosphere, "760", BVPressureUnitTorr},
      {"1", BVPressureUnitPoundPerSquareInch, "144", BVPressureUnitPoundPerSquareFoot},
  });
  // 101325 mmHg is 760 × 133.322387415 torr.
  expectIdentities(BVPressureUnitConverter(), {
      {"101325", BVPressureUnitMillimetreOfMercury, "101325.0144354", BVPressureUnitTorr},
  });
}

// Pressure times area is force: a pound per square inch on a square inch is a
// pound-force, exactly.
TEST(PressureUnits, PoundPerSquareInchOnASquareInchIsAPoundForce) {
  EXPECT_EQ(BVPressureUnitConverter::multiplierForUnit(BVPressureUnitPoundPerSquareInch) *
                BVAreaUnitConverter::multiplierForUnit(BVAreaUnitSquareInch),
            BVForceUnitConverter::multiplierForUnit(BVForceUnitPoundForce));
  EXPECT_EQ(BVPressureUnitConverter::multiplierForUnit(BVPressureUnitPoundPerSquareFoot) *
                BVAreaUnitConverter::multiplierForUnit(BVAreaUnitSquareFoot),
            BVForceUnitConverter::multiplierForUnit(BVForceUnitPoundForce));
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
