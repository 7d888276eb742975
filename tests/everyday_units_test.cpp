// The everyday units of the category tables, each against the relation that
// defines it, by the names people write: 1 Cal = 1000 cal_th, 1 pt = 1/72 in,
// 1 px = 1/96 in, 1 TR = 12000 BTU/h, 1 at = 1 kgf/cm², 12 months = 1
// Gregorian year. Where a relation has no finite decimal form it is written
// as whole numbers (72 pt = 1 in).
#include <gtest/gtest.h>

#include "support/unit_relations.h"

namespace borvale {
namespace {

using testing::expectRelations;

// The food Calorie is the thermochemical kilocalorie of nutrition labelling;
// the calorie (cal) stays the International Table one. "therm" is the US
// therm unless the EC one is asked for.
TEST(EverydayUnits, EnergyUnitsFollowTheirDefinitions) {
  expectRelations({
      {"energy", "1 Cal", {"1000 cal_th", "4184 J", "4.184 kJ"}},
      {"energy", "2000 Cal", {"8368 kJ"}},
      {"energy", "1 cal_th", {"4.184 J"}},
      {"energy", "1 cal", {"4.1868 J"}},
      {"energy", "1 therm-us", {"105480400 J"}},
      {"energy", "1 therm", {"105480400 J"}},  // the US therm, by default
      {"energy", "1 therm-ec", {"105506000 J"}},
      {"energy", "1 EU therm", {"105506000 J"}},
      {"energy", "1 litre-atmosphere", {"101.325 J"}},
  });
}

TEST(EverydayUnits, PowerAndPressureUnitsFollowTheirDefinitions) {
  expectRelations({
      {"power", "1 TR", {"12000 BTU/h"}},
      {"power", "3 ton-of-refrigeration", {"10550.5585262 W"}},
      {"power", "3600 BTU/h", {"1055.05585262 W"}},
      {"pressure", "1 at", {"98066.5 Pa"}},
      {"pressure", "1 technical-atmosphere", {"0.980665 bar"}},
  });
}

TEST(EverydayUnits, MassAndTimeUnitsFollowTheirDefinitions) {
  expectRelations({
      {"mass", "1 ct", {"200 mg", "0.2 g"}},
      {"mass", "5 carat", {"1 g"}},
      {"time", "12 month", {"1 gregorian-year"}},
      {"time", "1 month", {"30.436875 d", "2629746 s"}},
      {"time", "400 gregorian-year", {"146097 d"}},
  });
}

// Typographic lengths from the inch: 72 points, 6 picas, 96 CSS pixels and
// 1440 twips to the inch.
TEST(EverydayUnits, LengthsFollowTheInch) {
  expectRelations({
      {"length", "72 pt", {"1 in", "6 pica", "96 px", "1440 twip"}},
      {"length", "1 pica", {"12 point", "16 css-pixel"}},
      {"length", "1 point", {"20 twip"}},
      {"length", "3 pt", {"4 px"}},
      {"length", "1 thou", {"0.001 in", "25.4 µm"}},
      {"length", "1 hand", {"4 in"}},
      {"length", "1 light-second", {"299792458 m"}},
  });
}

TEST(EverydayUnits, VolumesFollowTheirDefinitions) {
  expectRelations({
      {"volume", "1 board-foot", {"144 in³"}},
      {"volume", "12 board-foot", {"1 ft³"}},
      {"volume", "1 acre-foot", {"43560 ft³", "1233.48183754752 m³"}},
      {"volume", "4 cup-metric", {"1 L", "1000 mL"}},
  });
}

}  // namespace
}  // namespace borvale
