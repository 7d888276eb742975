// Mass and time: exact relations, the customary and astronomical rows that are
// rounded values (so their results are not round), the short ton as defined,
// and the names that troy and avoirdupois, long and short units share.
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

constexpr std::uint64_t kMassUnitCount = BVMassUnitFirkin + 1;
constexpr std::uint64_t kTimeUnitCount = BVTimeUnitMicrofortnight + 1;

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

TEST(MassUnits, RoundedRowsGiveResultsThatAreNotRound) {
  expectConversions(BVMassUnitConverter(), {
      {"1", BVMassUnitPoundAvoirdupois, BVMassUnitOunceAvoirdupois, "16.000013051376567487962750665796574896"},
      {"1", BVMassUnitStone, BVMassUnitPoundAvoirdupois, "13.999992989300062520892933009433117228"},
      {"1", BVMassUnitLongTon, BVMassUnitPoundAvoirdupois, "2240.0002010615831126083536193521068267"},
  });
}

// The short ton is defined as 0.0907185 kg, and converts with that value.
TEST(MassUnits, ShortTonConvertsAsDefined) {
  expectConversions(BVMassUnitConverter(), {
      {"1", BVMassUnitShortTon, BVMassUnitKilogram, "0.0907185"},
      {"1", BVMassUnitShortTon, BVMassUnitPoundAvoirdupois, "0.20000005732018816806817098797318834971"},
  });
}

// Each remaining row against a neighbour it is a simple multiple of.
TEST(MassUnits, CustomaryNeighboursAgreeToTheirHeldDigits) {
  expectConversions(BVMassUnitConverter(), {
      {"1", BVMassUnitLongHundredweight, BVMassUnitPoundAvoirdupois, "111.99989982194806319162731948070466882"},
      {"1", BVMassUnitShortHundredweight, BVMassUnitPoundAvoirdupois, "99.99991842896299159529513249969350234"},
      {"1", BVMassUnitQuarter, BVMassUnitPoundAvoirdupois, "28.000030071052562017302010613626503462"},
      {"1", BVMassUnitOunceApothecaries, BVMassUnitPennyweight, "20.000064301651909437553450748149719966"},
      {"1", BVMassUnitOunceApothecaries, BVMassUnitDramApothecaries, "8.0000154323766117188323863855573531416"},
      {"1", BVMassUnitDramApothecaries, BVMassUnitScruple, "2.9999922838315406101946017685458108921"},
      {"1", BVMassUnitOunceAvoirdupois, BVMassUnitDramAvoirdupois, "15.999943561813923300505121765386460479"},
      {"1", BVMassUnitOunceApothecaries, BVMassUnitGrain, "480.00035803071378824119109410945338432"},
      {"1", BVMassUnitSlug, BVMassUnitPoundAvoirdupois, "32.174042080998849253130073594491900294"},
      {"1", BVMassUnitAtomicMassUnit, BVMassUnitMilligram, "0.0000000000000000000016605"},
  });
}

TEST(MassUnits, UnlistedIndicesConvertAsTheKilogram) {
  expectConversions(BVMassUnitConverter(), {
      {"3", kMassUnitCount, BVMassUnitGram, "3000"},
      {"3", UINT64_MAX, BVMassUnitGram, "3000"},
      {"3000", BVMassUnitGram, kMassUnitCount, "3"},
  });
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
      {"oz", {BVMassUnitOunceApothecaries, BVMassUnitOunceAvoirdupois}},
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
      {"1", BVTimeUnitSiderealDay, BVTimeUnitSiderealHour, "24"},
      {"24", BVTimeUnitSiderealHour, BVTimeUnitSiderealDay, "1"},
      {"1", BVTimeUnitSiderealWeek, BVTimeUnitSiderealDay, "7"},
      {"7", BVTimeUnitSiderealDay, BVTimeUnitSiderealWeek, "1"},
  });
}

TEST(TimeUnits, RoundedRowsGiveResultsThatAreNotRound) {
  expectConversions(BVTimeUnitConverter(), {
      {"1", BVTimeUnitSiderealYear, BVTimeUnitSiderealDay, "365.24219340281197211573633079324349674"},
      {"1", BVTimeUnitMinute, BVTimeUnitThird, "3600.00000000014400000000000576"},
      {"1", BVTimeUnitSecond, BVTimeUnitCaesiumPeriod, "9192631769.9971823038711263370512177009"},
      {"1", BVTimeUnitLunarYear, BVTimeUnitLunarMonth, "12.000000000001569255190492248565318074"},
  });
}

// The rows not pinned above, each against a neighbour.
TEST(TimeUnits, NeighboursAgreeToTheirHeldDigits) {
  expectConversions(BVTimeUnitConverter(), {
      {"1", BVTimeUnitYear, BVTimeUnitDay, "365.24219340277777777777777777777777778"},
      {"1", BVTimeUnitLunarMonth, BVTimeUnitDay, "29.502082629259259259259259259259259259"},
      {"1", BVTimeUnitDay, BVTimeUnitSiderealDay, "1.0027379999999999444182326600000030809"},
      {"1", BVTimeUnitSiderealHour, BVTimeUnitSiderealMinute, "60.000000000000100273800000000162022406"},
      {"1", BVTimeUnitSiderealMinute, BVTimeUnitSiderealSecond, "60.000000000014038332000003307262559217"},
  });
}

TEST(TimeUnits, UnlistedIndicesConvertAsTheSecond) {
  expectConversions(BVTimeUnitConverter(), {
      {"120", kTimeUnitCount, BVTimeUnitMinute, "2"},
      {"120", UINT64_MAX, BVTimeUnitMinute, "2"},
      {"2", BVTimeUnitMinute, kTimeUnitCount, "120"},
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
