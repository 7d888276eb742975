// The customary relations people count on, each exact both ways, by unit
// identifier: 1 acre = 160 rd² = 43560 ft² = 4840 yd², 1 mile = 8 furlongs =
// 80 chains = 320 rods, 1 US gal = 231 in³, 1 lb = 16 oz. Every customary
// length, area and volume is built on the international foot of 0.3048 m;
// the US survey foot of 1200/3937 m makes units of its own, which meet the
// customary ones only through their definitions.
#include <gtest/gtest.h>

#include "support/unit_relations.h"

namespace borvale {
namespace {

using testing::expectRelations;

TEST(CustomaryRelations, LengthsFollowTheInternationalFoot) {
  expectRelations({
      {"length", "1 mile", {"8 furlong", "80 chain", "320 rod", "1760 yard", "5280 foot", "63360 inch", "1.609344 kilometre"}},
      {"length", "1 furlong", {"10 chain", "40 rod", "220 yard", "660 foot"}},
      {"length", "1 chain", {"4 rod", "22 yard", "66 foot"}},
      {"length", "1 rod", {"5.5 yard", "16.5 foot", "5.0292 metre"}},
      {"length", "1 fathom", {"2 yard", "6 foot"}},
      {"length", "1 yard", {"3 foot", "36 inch", "0.9144 metre"}},
      {"length", "1 inch", {"2.54 centimetre"}},
  });
}

TEST(CustomaryRelations, AreasAreSquaresOfTheLengths) {
  expectRelations({
      {"area", "1 acre", {"160 square-rod", "43560 square-foot", "4840 square-yard", "4 rood", "4046.8564224 square-metre"}},
      {"area", "1 square-mile", {"640 acre", "102400 square-rod", "27878400 square-foot"}},
      {"area", "1 square-rod", {"30.25 square-yard", "272.25 square-foot", "25.29285264 square-metre"}},
      {"area", "1 square-yard", {"9 square-foot", "1296 square-inch"}},
  });
}

TEST(CustomaryRelations, VolumesFollowTheirGallonsAndTheBushel) {
  expectRelations({
      {"volume", "1 gallon-us", {"231 cubic-inch", "4 quart-us-liquid", "8 pint-us-liquid", "16 cup-us",
                                 "128 fluid-ounce-us", "256 tablespoon-us", "768 teaspoon-us", "3.785411784 litre"}},
      {"volume", "1 cubic-foot", {"1728 cubic-inch"}},
      {"volume", "1 cubic-yard", {"27 cubic-foot"}},
      {"volume", "1 barrel-oil", {"42 gallon-us"}},
      {"volume", "1 bushel-us", {"2150.42 cubic-inch", "4 peck-us", "32 quart-us-dry", "64 pint-us-dry"}},
      {"volume", "1 gallon-imperial", {"4.54609 litre", "4 quart-imperial", "8 pint-imperial", "160 fluid-ounce-imperial"}},
  });
}

TEST(CustomaryRelations, MassesFollowTheInternationalPound) {
  expectRelations({
      {"mass", "1 pound-avoirdupois", {"16 ounce-avoirdupois", "256 dram-avoirdupois", "7000 grain", "0.45359237 kilogram"}},
      {"mass", "1 short-ton", {"2000 pound-avoirdupois", "20 short-hundredweight"}},
      {"mass", "1 long-ton", {"2240 pound-avoirdupois", "20 long-hundredweight", "160 stone"}},
      {"mass", "1 stone", {"14 pound-avoirdupois"}},
      {"mass", "1 pound-apothecaries", {"12 ounce-apothecaries", "5760 grain"}},
      {"mass", "1 ounce-apothecaries", {"480 grain", "20 pennyweight"}},
  });
}

// The survey foot is 1200/3937 m, so 1 international foot is 0.999998 survey
// foot and 1 acre 0.999996000004 survey acre, exactly.
TEST(CustomaryRelations, SurveyUnitsAreTheirOwnAndMeetTheOthersByDefinition) {
  expectRelations({
      {"length", "3937 survey-foot", {"1200 metre"}},
      {"length", "1 survey-mile", {"5280 survey-foot"}},
      {"length", "3937 survey-mile", {"6336 kilometre"}},
      {"length", "1 foot", {"0.999998 survey-foot"}},
      {"length", "1 mile", {"0.999998 survey-mile"}},
      {"area", "15499969 survey-acre", {"62726400000 square-metre"}},
      {"area", "1 acre", {"0.999996000004 survey-acre"}},
  });
}

}  // namespace
}  // namespace borvale
