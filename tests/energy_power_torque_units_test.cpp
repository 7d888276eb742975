// Energy, power and torque: conversions between the tabled units, each row by
// its definition, and the rows built from standard gravity and the
// elementary charge.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVConstants.h"
#include "borvale/BVEnergyUnitConverter.h"
#include "borvale/BVForceUnitConverter.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVPowerUnitConverter.h"
#include "borvale/BVTorqueUnitConverter.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

using testing::convertedText;
using testing::expectConversions;

TEST(EnergyUnits, ConvertExactlyBetweenTabledUnits) {
  expectConversions(BVEnergyUnitConverter(), {
      {"1", BVEnergyUnitTherm, BVEnergyUnitJoule, "105506000"},
      {"1", BVEnergyUnitBritishThermalUnit, BVEnergyUnitJoule, "1055.05585262"},
      {"1", BVEnergyUnitKilowattHour, BVEnergyUnitWattHour, "1000"},
      {"1", BVEnergyUnitKilowattHour, BVEnergyUnitJoule, "3600000"},
      {"1", BVEnergyUnitErg, BVEnergyUnitJoule, "0.0000001"},
      {"1", BVEnergyUnitCalorie, BVEnergyUnitJoule, "4.1868"},
      {"1", BVEnergyUnitFootPound, BVEnergyUnitJoule, "1.3558179483314004"},
      {"1", BVEnergyUnitCalorie, BVEnergyUnitWattHour, "0.001163"},
      {"2.5", BVEnergyUnitWattHour, BVEnergyUnitCalorie, "2149.6130696474634565778159931212381771"},
      // Unlisted, but a unit of its own the size of the joule.
      {"7", BVEnergyUnitNewtonMetre, BVEnergyUnitJoule, "7"},
      {"7", BVEnergyUnitJoule, BVEnergyUnitNewtonMetre, "7"},
  });
}

TEST(EnergyUnits, ElectronvoltIsTheElementaryChargeTimesOneVolt) {
  const BVEnergyUnitConverter energy;
  EXPECT_EQ(convertedText(energy, "1", BVEnergyUnitElectronvolt, BVEnergyUnitJoule), "0.0000000000000000001602176634");
  EXPECT_EQ(convertedText(energy, "0.0000000000000000001602176634", BVEnergyUnitJoule, BVEnergyUnitElectronvolt), "1");
  EXPECT_EQ(BVEnergyUnitConverter::multiplierForUnit(BVEnergyUnitElectronvolt),
            BVConstants::electronChargeConstant_bv());
}

// A foot-pound of energy and a pound-force foot of torque are both a
// pound-force acting over a foot, exactly.
TEST(EnergyPowerTorqueUnits, FootPoundIsAPoundForceTimesAFoot) {
  const BVDecimalNumber poundForceFoot = BVForceUnitConverter::multiplierForUnit(BVForceUnitPoundForce) *
                                         BVLengthUnitConverter::multiplierForUnit(BVLengthUnitFoot);
  EXPECT_EQ(BVEnergyUnitConverter::multiplierForUnit(BVEnergyUnitFootPound), poundForceFoot);
  EXPECT_EQ(BVTorqueUnitConverter::multiplierForUnit(BVTorqueUnitPoundForceFoot), poundForceFoot);
  EXPECT_EQ(BVPowerUnitConverter::multiplierForUnit(BVPowerUnitFootPoundPerSecond), poundForceFoot);
}

TEST(EnergyPowerTorqueUnits, KilogramForceRowsFollowStandardGravity) {
  expectConversions(BVEnergyUnitConverter(), {{"1", BVEnergyUnitKilogramForceMetre, BVEnergyUnitJoule, "9.80665"}});
  expectConversions(BVPowerUnitConverter(),
                    {{"1", BVPowerUnitKilogramForceMetrePerSecond, BVPowerUnitWatt, "9.80665"}});
  // The two shifted rows only move the exponent of g: no rounding anywhere.
  expectConversions(BVTorqueUnitConverter(), {
      {"1", BVTorqueUnitKilogramForceMetre, BVTorqueUnitNewtonMetre, "9.80665"},
      {"1", BVTorqueUnitKilogramForceMetre, BVTorqueUnitKilogramForceCentimetre, "100"},
      {"1", BVTorqueUnitKilogramForceCentimetre, BVTorqueUnitGramForceCentimetre, "1000"},
      {"1", BVTorqueUnitGramForceCentimetre, BVTorqueUnitNewtonMetre, "0.0000980665"},
  });
  EXPECT_EQ(BVTorqueUnitConverter::multiplierForUnit(BVTorqueUnitGramForceCentimetre),
            BVDecimalNumber::decimalNumberWithMantissa(980665, -10, false));
  EXPECT_EQ(BVTorqueUnitConverter::multiplierForUnit(BVTorqueUnitKilogramForceCentimetre),
            BVDecimalNumber::decimalNumberWithMantissa(980665, -7, false));
}

TEST(PowerUnits, ConvertExactlyBetweenTabledUnits) {
  expectConversions(BVPowerUnitConverter(), {
      {"1", BVPowerUnitHorsepower, BVPowerUnitFootPoundPerSecond, "550"},
      {"550", BVPowerUnitFootPoundPerSecond, BVPowerUnitHorsepower, "1"},
      {"1", BVPowerUnitHorsepower, BVPowerUnitWatt, "745.69987158227022"},
      {"1", BVPowerUnitMetricHorsepower, BVPowerUnitKilogramForceMetrePerSecond, "75"},
      {"75", BVPowerUnitKilogramForceMetrePerSecond, BVPowerUnitMetricHorsepower, "1"},
      {"1", BVPowerUnitMetricHorsepower, BVPowerUnitKilowatt, "0.73549875"},
      {"1", BVPowerUnitKilowatt, BVPowerUnitWatt, "1000"},
      {"1", BVPowerUnitFootPoundPerSecond, BVPowerUnitWatt, "1.3558179483314004"},
      {"3", BVPowerUnitJoulePerSecond, BVPowerUnitWatt, "3"},
      {"3", BVPowerUnitWatt, BVPowerUnitJoulePerSecond, "3"},
  });
}

TEST(TorqueUnits, ConvertExactlyBetweenTabledUnits) {
  expectConversions(BVTorqueUnitConverter(), {
      {"1", BVTorqueUnitNewtonMetre, BVTorqueUnitDyneCentimetre, "10000000"},
      {"1", BVTorqueUnitNewtonMetre, BVTorqueUnitNewtonCentimetre, "100"},
      {"1", BVTorqueUnitPoundForceFoot, BVTorqueUnitNewtonMetre, "1.3558179483314004"},
      {"1", BVTorqueUnitPoundForceFoot, BVTorqueUnitPoundForceInch, "12"},
      {"12", BVTorqueUnitPoundForceInch, BVTorqueUnitPoundForceFoot, "1"},
      {"1", BVTorqueUnitPoundForceInch, BVTorqueUnitOunceForceInch, "16"},
      {"16", BVTorqueUnitOunceForceInch, BVTorqueUnitPoundForceInch, "1"},
      {"1", BVTorqueUnitPoundalFoot, BVTorqueUnitNewtonMetre, "0.0421401100938048"},
  });
}

}  // namespace
}  // namespace borvale
