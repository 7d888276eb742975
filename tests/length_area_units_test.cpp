// Length and area: every row by the relation that defines it, the
// astronomical lengths, the US survey units, and the indices that count as
// the base unit.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVAreaUnitConverter.h"
#include "borvale/BVLengthUnitConverter.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

using testing::expectConversions;
using testing::expectIdentities;

TEST(LengthUnits, DefinitionsHoldExactlyBothWays) {
  expectIdentities(BVLengthUnitConverter(), {
      {"1", BVLengthUnitFoot, "0.3048", BVLengthUnitMetre},
      {"1", BVLengthUnitFoot, "12", BVLengthUnitInch},
      {"1", BVLengthUnitInch, "2.54", BVLengthUnitCentimetre},
      {"1", BVLengthUnitYard, "3", BVLengthUnitFoot},
      {"1", BVLengthUnitFathom, "6", BVLengthUnitFoot},
      {"1", BVLengthUnitChain, "22", BVLengthUnitYard},
      {"1", BVLengthUnitFurlong, "10", BVLengthUnitChain},
      {"1", BVLengthUnitMile, "8", BVLengthUnitFurlong},
      {"1", BVLengthUnitMile, "5280", BVLengthUnitFoot},
      {"1", BVLengthUnitMile, "1.609344", BVLengthUnitKilometre},
      {"1", BVLengthUnitNauticalMile, "1852", BVLengthUnitMetre},
      {"1", BVLengthUnitNauticalMileUK, "6080", BVLengthUnitFoot},
      {"1", BVLengthUnitKilometre, "1000000", BVLengthUnitMillimetre},
      {"1", BVLengthUnitAngstrom, "0.00000001", BVLengthUnitCentimetre},
      {"1", BVLengthUnitAstronomicalUnit, "149597870700", BVLengthUnitMetre},
      // The light travel of a Julian year: 365.25 × 86400 s × c.
      {"1", BVLengthUnitLightYear, "9460730472580800", BVLengthUnitMetre},
      {"4", BVLengthUnitRod, "1", BVLengthUnitChain},
      {"3937", BVLengthUnitSurveyFoot, "1200", BVLengthUnitMetre},
      {"1", BVLengthUnitSurveyMile, "5280", BVLengthUnitSurveyFoot},
  });
}

// 648000/π au has no finite decimal form: exact to its 38th digit, and a
// π-fold parsec is within a unit or two of 648000 au.
TEST(LengthUnits, ParsecIs648000OverPiAstronomicalUnits) {
  expectIdentities(BVLengthUnitConverter(), {
      {"3.1415926535897932384626433832795028842", BVLengthUnitParsec, "648000", BVLengthUnitAstronomicalUnit},
  }, 2);
}

TEST(AreaUnits, DefinitionsHoldExactlyBothWays) {
  expectIdentities(BVAreaUnitConverter(), {
      {"1", BVAreaUnitAcre, "43560", BVAreaUnitSquareFoot},
      {"1", BVAreaUnitAcre, "160", BVAreaUnitSquareRod},
      {"1", BVAreaUnitAcre, "4046.8564224", BVAreaUnitSquareMetre},
      {"1", BVAreaUnitRood, "0.25", BVAreaUnitAcre},
      {"1", BVAreaUnitSquareMile, "640", BVAreaUnitAcre},
      {"1", BVAreaUnitSquareFoot, "144", BVAreaUnitSquareInch},
      {"1", BVAreaUnitSquareYard, "9", BVAreaUnitSquareFoot},
      {"1", BVAreaUnitSquareInch, "6.4516", BVAreaUnitSquareCentimetre},
      {"1", BVAreaUnitHectare, "10000", BVAreaUnitSquareMetre},
      {"1", BVAreaUnitSquareKilometre, "100", BVAreaUnitHectare},
      {"1", BVAreaUnitSquareDecimetre, "10000", BVAreaUnitSquareMillimetre},
      {"1", BVAreaUnitBarn, "0.000000000000000000000001", BVAreaUnitSquareCentimetre},
  });
}

// The survey acre is 43560 square survey feet of 1200/3937 m: a quotient
// without a finite decimal form, which conversions take as the fraction it
// is. (The square rod was once the survey rod's, 15499969 of them
// 392040000 m², which put 159.99936000064 of them in an acre.)
TEST(AreaUnits, SurveyAcreIsThatOfTheUSSurveyFoot) {
  expectIdentities(BVAreaUnitConverter(), {
      {"15499969", BVAreaUnitSurveyAcre, "62726400000", BVAreaUnitSquareMetre},
      {"1", BVAreaUnitAcre, "0.999996000004", BVAreaUnitSurveyAcre},
  });
}

}  // namespace
}  // namespace borvale
