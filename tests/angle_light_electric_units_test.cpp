// Angle, illumination, electric current, inductance and radiation: equal-size
// units, the three angle quotients and the foot-candle rounded to 38 digits,
// and the stathenry from the speed of light.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVAngleUnitConverter.h"
#include "borvale/BVAreaUnitConverter.h"
#include "borvale/BVConstants.h"
#include "borvale/BVCurrentUnitConverter.h"
#include "borvale/BVIlluminationUnitConverter.h"
#include "borvale/BVInductanceUnitConverter.h"
#include "borvale/BVRadiationUnitConverter.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

using testing::expectConversions;

TEST(AngleUnits, ConvertExactlyBetweenTabledUnits) {
  expectConversions(BVAngleUnitConverter(), {
      {"1", BVAngleUnitCircle, BVAngleUnitDegree, "360"},
      {"1", BVAngleUnitTurn, BVAngleUnitRevolution, "1"},
      {"1", BVAngleUnitCircle, BVAngleUnitTurn, "1"},
      {"1", BVAngleUnitGon, BVAngleUnitGrad, "1"},
      {"100", BVAngleUnitGrad, BVAngleUnitDegree, "90"},
      {"1", BVAngleUnitQuadrant, BVAngleUnitGon, "100"},
      {"1", BVAngleUnitCircle, BVAngleUnitMil, "6400"},
      {"1", BVAngleUnitCircle, BVAngleUnitPoint, "32"},
  });
}

// The quotient rows are computed on each call and rounded to 38 digits;
// conversions take the arcminute and arcsecond as the fractions they are.
TEST(AngleUnits, QuotientRowsAreRoundedTo38DigitsAndConvertExactly) {
  expectConversions(BVAngleUnitConverter(), {
      // 180 ÷ π with π held to 38 digits.
      {"1", BVAngleUnitRadian, BVAngleUnitDegree, "57.295779513082320876798154814105170332"},
      {"1", BVAngleUnitDegree, BVAngleUnitArcminute, "60"},
      {"1", BVAngleUnitArcminute, BVAngleUnitArcsecond, "60"},
      {"1", BVAngleUnitDegree, BVAngleUnitArcsecond, "3600"},
      {"60", BVAngleUnitArcminute, BVAngleUnitDegree, "1"},
  });
  EXPECT_EQ(BVAngleUnitConverter::multiplierForUnit(BVAngleUnitRadian),
            BVDecimalNumber(180) / BVConstants::piConstant_bv());
  EXPECT_EQ(BVAngleUnitConverter::multiplierForUnit(BVAngleUnitArcminute), BVDecimalNumber(1) / BVDecimalNumber(60));
}

TEST(IlluminationUnits, ConvertBetweenTabledUnits) {
  expectConversions(BVIlluminationUnitConverter(), {
      {"1", BVIlluminationUnitFootCandle, BVIlluminationUnitLumenPerSquareFoot, "1"},
      {"1", BVIlluminationUnitPhot, BVIlluminationUnitLumenPerSquareCentimetre, "1"},
      {"1000", BVIlluminationUnitNox, BVIlluminationUnitLux, "1"},
      {"1", BVIlluminationUnitHundredKilolux, BVIlluminationUnitPhot, "10"},
      {"10000", BVIlluminationUnitLux, BVIlluminationUnitLumenPerSquareCentimetre, "1"},
  });
  // A lumen per square foot is 1 ÷ 0.3048² lux, rounded once to 38 digits:
  // times a square foot it is a lux on a square metre, exactly.
  EXPECT_EQ(BVIlluminationUnitConverter::multiplierForUnit(BVIlluminationUnitFootCandle),
            BVDecimalNumber(1) / BVAreaUnitConverter::multiplierForUnit(BVAreaUnitSquareFoot));
  EXPECT_EQ(BVIlluminationUnitConverter::multiplierForUnit(BVIlluminationUnitFootCandle) *
                BVAreaUnitConverter::multiplierForUnit(BVAreaUnitSquareFoot),
            BVDecimalNumber(1));
  testing::expectIdentities(BVIlluminationUnitConverter(), {
      {"1", BVIlluminationUnitLux, "0.09290304", BVIlluminationUnitFootCandle},
  });
}

TEST(CurrentInductanceRadiationUnits, ConvertBetweenTabledUnits) {
  expectConversions(BVCurrentUnitConverter(), {
      {"1", BVCurrentUnitAbampere, BVCurrentUnitMilliampere, "10000"},
      {"1", BVCurrentUnitAmpere, BVCurrentUnitMilliampere, "1000"},
  });
  expectConversions(BVInductanceUnitConverter(), {
      {"1", BVInductanceUnitStathenry, BVInductanceUnitHenry, "898755178736.81764"},
      {"1", BVInductanceUnitHenry, BVInductanceUnitMillihenry, "1000"},
      {"1", BVInductanceUnitAbhenry, BVInductanceUnitMicrohenry, "0.001"},
  });
  // The stathenry is c² × 10^-9 H, with c in centimetres per second.
  const BVDecimalNumber cInCentimetresPerSecond = BVConstants::cConstant_bv().decimalNumberByMultiplyingByPowerOf10(2);
  EXPECT_EQ(BVInductanceUnitConverter::multiplierForUnit(BVInductanceUnitStathenry),
            (cInCentimetresPerSecond * cInCentimetresPerSecond).decimalNumberByMultiplyingByPowerOf10(-9));
  expectConversions(BVRadiationUnitConverter(), {
      {"1", BVRadiationUnitCurie, BVRadiationUnitBecquerel, "37000000000"},
      {"74000000000", BVRadiationUnitBecquerel, BVRadiationUnitCurie, "2"},
  });
}

}  // namespace
}  // namespace borvale
