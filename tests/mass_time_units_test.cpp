// Mass and time: every row by the relation that defines it, the rows rounded
// to 38 digits where that relation does not terminate, and the names that
// troy and avoirdupois, long and short units share.
#include <gtest/gtest.h>

#include <cstdint>

#include "borvale/BVCategories.h"
#include "borvale/BVMassUnitConverter.h"
#include "borvale/BVTimeUnitConverter.h"
#include "support/unit_conversion.h"
#include "support/unit_table_checks.h"

namespace borvale {
namespace {

using testing::expectConversions;
using testing::expectIdentities;

TEST(MassUnits, ExactRelationsHoldBothWays) {
  expectConversions(BVMassUnitConverter(), {
      {"1", BVMassUnitPoundAvoirdupois, BVMassUnitGrain, "7000"},
      {"7000", BVMassUnitGrain, BVMassUnitPoundAvoirdupois, "1"},
      {"1", BVMassUnitTonne, BVMassUnitKilogram, "1000"},
      {"1", BVMassUnitKilogram, BVMassUnitGram, "1000"},
      {"1", BVMassUnitGram, BVMassUnitMilligram, "1000"},
      {"1000", BVMassUnitMilligram, BVMassUnitGram, "1"},
      {"1", BVMassUnitFirkin, BVMassUnitPoundAvoirdupois, "90"},
      {"90", BVMassUnitPoundAvoirdupois, BVMassUnitFirkin, "1"},
      {"1", BVMassUnitPoundApothecaries, BVMassUnitOunceApothecaries, "12"},
      {"12", BVMassUnitOunceApothecaries, BVMassUnitPoundApothecaries, "1"},
      {"1", BVMassUnitGrain, BVMassUnitMilligram, "64.79891"},
  });
}

// Every row by the relation that defines it, exactly both ways: a wrong digit
// in either side shows.
TEST(MassUnits, DefinitionsHoldExactlyBothWays) {
  expectIdentities(BVMassUnitConverter(), {
      {"1", BVMassUnitPoundAvoirdupois, "0.45359237", BVMassUnitKilogram},
      {"1", BVMassUnitPoundAvoirdupois, "16", BVMassUnitOunceAvoirdupois},
      {"1", BVMassUnitOunceAvoirdupois, "16", BVMassUnitDramAvoirdupois},
      {"1", BVMassUnitOunceAvoirdupois, "437.5", BVMassUnitGrain},
      {"1", BVMassUnitStone, "14", BVMassUnitPoundAvoirdupois},
      {"1", BVMassUnitQuarter, "28", BVMassUnitPoundAvoirdupois},
      {"1", BVMassUnitLongHundredweight, "4", BVMassUnitQuarter},
      {"1", BVMassUnitShortHundredweight, "100", BVMassUnitPoundAvoirdupois},
      {"1", BVMassUnitShortTon, "2000", BVMassUnitPoundAvoirdupois},
      {"1", BVMassUnitShortTon, "907.18474", BVMassUnitKilogram},
      {"1", BVMassUnitLongTon, "2240", BVMassUnitPoundAvoirdupois},
      {"1", BVMassUnitLongTon, "20", BVMassUnitLongHundredweight},
      {"1", BVMassUnitOunceApothecaries, "480", BVMassUnitGrain},
      {"1", BVMassUnitOunceApothecaries, "20", BVMassUnitPennyweight},
      {"1", BVMassUnitOunceApothecaries, "8", BVMassUnitDramApothecaries},
      {"1", BVMassUnitDramApothecaries, "3", BVMassUnitScruple},
      {"1", BVMassUnitScruple, "20", BVMassUnitGrain},
      {"1", BVMassUnitPoundApothecaries, "5760", BVMassUnitGrain},
      {"1", BVMassUnitAtomicMassUnit, "0.00000000000000000000000166053906892", BVMassUnitGram},
  });
}

// The slug, lbf·s²/ft, is gn/ft pounds: 9.80665/0.3048 has no finite decimal
// form, and conversions take it as that fraction.
TEST(MassUnits, SlugIsStandardGravityOverAFootOfPounds) {
  expectIdentities(BVMassUnitConverter(), {{"0.3048", BVMassUnitSlug, "9.80665", BVMassUnitPoundAvoirdupois}});
}

TEST(MassUnits, IsAlsoCalledWeight) {
  EXPECT_EQ(BVFindCategory("weight"), BVFindCategory("mass"));
}

TEST(MassUnitLookup, SymbolsFindTheirUnitsAndSharedOnesAreAmbiguous) {
  const BVUnitCatalog& mass = BVMassUnitConverter::unitCatalog();
  testing::expectLookups(mass, {
      {"kg", {BVMassUnitKilogram}},
      {"g", {BVMassUnitGram}},
      {"t", {BVMassUnitTonne}},
      {"lb", {BVMassUnitPoundAvoirdupois}},
      {"lbs", {BVMassUnitPoundAvoirdupois}},
      {"st", {BVMassUnitStone}},
      {"ozt", {BVMassUnitOunceApothecaries}},
      {"oz", {BVMassUnitOunceAvoirdupois}},
      {"ounces", {BVMassUnitOunceAvoirdupois}},
      {"cwt", {BVMassUnitLongHundredweight, BVMassUnitShortHundredweight}},
      {"ton", {BVMassUnitShortTon, BVMassUnitLongTon}},
  });
}

TEST(TimeUnits, ExactRelationsHoldBothWays) {
  expectConversions(BVTimeUnitConverter(), {
      {"1", BVTimeUnitDay, BVTimeUnitHour, "24"},
      {"24", BVTimeUnitHour, BVTimeUnitDay, "1"},
      {"1", BVTimeUnitHour, BVTimeUnitMinute, "60"},
      {"1", BVTimeUnitMinute, BVTimeUnitSecond, "60"},
      {"1", BVTimeUnitWeek, BVTimeUnitDay, "7"},
      {"1", BVTimeUnitFortnight, BVTimeUnitWeek, "2"},
      {"1", BVTimeUnitSecond, BVTimeUnitMillisecond, "1000"},
      {"1", BVTimeUnitMillisecond, BVTimeUnitMicrosecond, "1000"},
      {"1", BVTimeUnitMicrosecond, BVTimeUnitNanosecond, "1000"},
      {"1", BVTimeUnitDecade, BVTimeUnitYear, "10"},
      {"1", BVTimeUnitCentury, BVTimeUnitYear, "100"},
      {"100", BVTimeUnitYear, BVTimeUnitCentury, "1"},
      {"1", BVTimeUnitMillennium, BVTimeUnitDecade, "100"},
      {"100000", BVTimeUnitBlink, BVTimeUnitDay, "1"},
      {"1", BVTimeUnitDay, BVTimeUnitBlink, "100000"},
      {"1", BVTimeUnitFortnight, BVTimeUnitMicrofortnight, "1000000"},
      {"1", BVTimeUnitMicrofortnight, BVTimeUnitSecond, "1.2096"},
  });
}

TEST(TimeUnits, DefinitionsHoldExactlyBothWays) {
  expectIdentities(BVTimeUnitConverter(), {
      {"1", BVTimeUnitYear, "365.2421934", BVTimeUnitDay},
      {"1", BVTimeUnitMillennium, "1000", BVTimeUnitYear},
      {"1", BVTimeUnitLunarMonth, "29.530588853", BVTimeUnitDay},
      {"1", BVTimeUnitLunarYear, "12", BVTimeUnitLunarMonth},
      {"1", BVTimeUnitSiderealYear, "365.256363004", BVTimeUnitDay},
  });
}

// The third, the caesium period and the sidereal second to week are
// quotients without a finite decimal form: their multipliers are rounded to
// 38 digits, but conversions take them as the fractions they are, so the
// relations between them hold exactly.
TEST(TimeUnits, QuotientRowsConvertAsTheirFractions) {
  expectIdentities(BVTimeUnitConverter(), {
      {"1", BVTimeUnitMinute, "3600", BVTimeUnitThird},
      {"1", BVTimeUnitSecond, "9192631770", BVTimeUnitCaesiumPeriod},
      {"1", BVTimeUnitDay, "1.002737909350795", BVTimeUnitSiderealDay},
      {"1", BVTimeUnitSecond, "1.002737909350795", BVTimeUnitSiderealSecond},
      {"1", BVTimeUnitSiderealMinute, "60", BVTimeUnitSiderealSecond},
      {"1", BVTimeUnitSiderealHour, "60", BVTimeUnitSiderealMinute},
      {"1", BVTimeUnitSiderealDay, "24", BVTimeUnitSiderealHour},
      {"1", BVTimeUnitSiderealWeek, "7", BVTimeUnitSiderealDay},
  });
}

TEST(TimeUnits, IsAlsoCalledDuration) {
  EXPECT_EQ(BVFindCategory("duration"), BVFindCategory("time"));
}

TEST(TimeUnitLookup, SymbolsFindTheirUnits) {
  const BVUnitCatalog& time = BVTimeUnitConverter::unitCatalog();
  testing::expectLookups(time, {
      {"s", {BVTimeUnitSecond}},
      {"min", {BVTimeUnitMinute}},
      {"h", {BVTimeUnitHour}},
      {"ms", {BVTimeUnitMillisecond}},
      {"\u00B5s", {BVTimeUnitMicrosecond}},
      {"\u03BCs", {BVTimeUnitMicrosecond}},
      {"us", {BVTimeUnitMicrosecond}},
      {"ns", {BVTimeUnitNanosecond}},
      {"sidereal day", {BVTimeUnitSiderealDay}},
  });
}

}  // namespace
}  // namespace borvale
