// Customary names: a name that the US and the imperial (or dry) unit share is
// the US unit, liquid for volumes, and nmi the international nautical mile,
// with a note that names the others, and is refused as before in strict
// resolution; qualifiers in front ("US gallon", "UK ton") and two-word names;
// conversions through them, checked against the units' definitions
// (1 US gal = 231 in³, 1 bushel = 2150.42 in³, 1 ton = 2000 lb, 1 nmi = 1852 m).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitNames.h"

namespace borvale {
namespace {

BVDecimalNumber decimal(std::string_view text) { return BVDecimalNumber::decimalNumberWithString(text); }

BVUnitResolution resolve(std::string_view category, std::string_view text, BVNameDefaults defaults) {
  if (category.empty()) return resolveUnit(text, defaults);
  const BVCategory* found = BVFindCategory(category);
  if (found == nullptr) throw std::invalid_argument("no category " + std::string(category));
  return resolveUnit(*found, text, defaults);
}

struct DefaultCase {
  const char* category;  // "": any category
  const char* text;
  const char* unit;    // the default's identifier
  const char* note;    // exactly
  const char* strict;  // the refusal without defaults, exactly
  friend void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.category << " \"" << c.text << '"'; }
};

class CustomaryDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(CustomaryDefault, IsTheCustomaryUnitWithANoteAndRefusedWhenStrict) {
  const DefaultCase& c = GetParam();
  const BVUnitResolution taken = resolve(c.category, c.text, BVNameDefaults::customary);
  ASSERT_TRUE(taken) << taken.reason;
  EXPECT_EQ(taken.unit.identifier(), c.unit);
  EXPECT_EQ(taken.note, c.note);
  EXPECT_EQ(taken.reason, "");
  // The forms without an argument take the defaults too.
  const BVUnitResolution plain = *c.category != '\0' ? resolveUnit(*BVFindCategory(c.category), c.text) : resolveUnit(c.text);
  EXPECT_EQ(plain.unit, taken.unit);
  EXPECT_EQ(plain.note, taken.note);

  const BVUnitResolution strict = resolve(c.category, c.text, BVNameDefaults::strict);
  EXPECT_EQ(strict.status, BVNameStatus::ambiguous);
  EXPECT_EQ(strict.reason, c.strict);
  EXPECT_EQ(strict.note, "");
  EXPECT_GE(strict.candidates.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CustomaryDefault,
    ::testing::Values(
        DefaultCase{"", "gallon", "gallon-us", "gallon taken as gallon-us; gallon-imperial for the UK gallon",
                    "ambiguous volume unit \"gallon\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)"},
        DefaultCase{"volume", "gal", "gallon-us", "gal taken as gallon-us; gallon-imperial for the UK gallon",
                    "ambiguous volume unit \"gal\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)"},
        DefaultCase{"", "Gallons", "gallon-us", "Gallons taken as gallon-us; gallon-imperial for the UK gallon",
                    "ambiguous volume unit \"Gallons\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)"},
        DefaultCase{"", "pints", "pint-us-liquid",
                    "pints taken as pint-us-liquid; pint-imperial for the UK pint or pint-us-dry for the US dry pint",
                    "ambiguous volume unit \"pints\": pint-imperial (pt, pint), pint-us-dry (pt, pint) or "
                    "pint-us-liquid (pt, pint)"},
        DefaultCase{"volume", "qt", "quart-us-liquid",
                    "qt taken as quart-us-liquid; quart-imperial for the UK quart or quart-us-dry for the US dry quart",
                    "ambiguous volume unit \"qt\": quart-imperial (qt, quart), quart-us-dry (qt, quart) or "
                    "quart-us-liquid (qt, quart)"},
        DefaultCase{"", "fl oz", "fluid-ounce-us", "fl oz taken as fluid-ounce-us; fluid-ounce-imperial for the UK fluid ounce",
                    "ambiguous volume unit \"fl oz\": fluid-ounce-imperial (fl-oz, floz, fluid-ounce) or fluid-ounce-us "
                    "(fl-oz, floz, fluid-ounce)"},
        DefaultCase{"", "fluid ounces", "fluid-ounce-us",
                    "fluid ounces taken as fluid-ounce-us; fluid-ounce-imperial for the UK fluid ounce",
                    "ambiguous volume unit \"fluid ounces\": fluid-ounce-imperial (fl-oz, floz, fluid-ounce) or "
                    "fluid-ounce-us (fl-oz, floz, fluid-ounce)"},
        DefaultCase{"", "gill", "gill-us", "gill taken as gill-us; gill-imperial for the UK gill",
                    "ambiguous volume unit \"gill\": gill-imperial (gi, gill) or gill-us (gi, gill)"},
        DefaultCase{"", "fl-dr", "fluid-dram-us", "fl-dr taken as fluid-dram-us; fluid-dram-imperial for the UK fluid dram",
                    "ambiguous volume unit \"fl-dr\": fluid-dram-imperial (fl-dr, fluid-dram) or fluid-dram-us (fl-dr, "
                    "fluid-dram)"},
        DefaultCase{"", "minims", "minim-us", "minims taken as minim-us; minim-imperial for the UK minim",
                    "ambiguous volume unit \"minims\": minim-imperial (minim) or minim-us (minim)"},
        DefaultCase{"", "barrel", "barrel-oil", "barrel taken as barrel-oil; barrel-us-dry for the US dry barrel",
                    "ambiguous volume unit \"barrel\": barrel-us-dry (barrel) or barrel-oil (bbl, barrel)"},
        DefaultCase{"", "bu", "bushel-us", "bu taken as bushel-us; bushel-imperial for the UK bushel",
                    "ambiguous volume unit \"bu\": bushel-imperial (bu, bushel) or bushel-us (bu, bushel)"},
        DefaultCase{"", "peck", "peck-us", "peck taken as peck-us; peck-imperial for the UK peck",
                    "ambiguous volume unit \"peck\": peck-imperial (pk, peck) or peck-us (pk, peck)"},
        DefaultCase{"mass", "tons", "short-ton", "tons taken as short-ton; long-ton for the UK long ton",
                    "ambiguous mass unit \"tons\": short-ton (tn, ton) or long-ton (ton)"},
        DefaultCase{"", "ton", "short-ton", "ton taken as short-ton; long-ton for the UK long ton",
                    "ambiguous mass unit \"ton\": short-ton (tn, ton) or long-ton (ton)"},
        DefaultCase{"", "cwt", "short-hundredweight",
                    "cwt taken as short-hundredweight; long-hundredweight for the UK long hundredweight",
                    "ambiguous mass unit \"cwt\": long-hundredweight (cwt) or short-hundredweight (cwt)"},
        DefaultCase{"", "nmi", "nautical-mile",
                    "nmi taken as nautical-mile; nautical-mile-uk for the UK Admiralty mile",
                    "ambiguous length unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi)"},
        // A qualifier that leaves two units: the default among them.
        DefaultCase{"", "US pint", "pint-us-liquid", "US pint taken as pint-us-liquid; pint-us-dry for the US dry pint",
                    "ambiguous volume unit \"US pint\": pint-us-dry (pt, pint) or pint-us-liquid (pt, pint)"},
        DefaultCase{"", "US barrels", "barrel-oil", "US barrels taken as barrel-oil; barrel-us-dry for the US dry barrel",
                    "ambiguous volume unit \"US barrels\": barrel-us-dry (barrel) or barrel-oil (bbl, barrel)"}));

// Qualifiers in front and names of two words: one unit, so no note.
TEST(CustomaryNames, QualifiersAndTwoWordNamesNameOneUnit) {
  const struct {
    const char* text;
    const char* unit;  // "category identifier"
  } cases[] = {
      {"US gallon", "volume gallon-us"},
      {"US gallons", "volume gallon-us"},
      {"U.S. gallon", "volume gallon-us"},
      {"US_liquid_gallon", "volume gallon-us"},
      {"imperial gallon", "volume gallon-imperial"},
      {"UK gallon", "volume gallon-imperial"},
      {"imperial-gallons", "volume gallon-imperial"},
      {"British pints", "volume pint-imperial"},
      {"US dry pint", "volume pint-us-dry"},
      {"dry quarts", "volume quart-us-dry"},
      {"liquid pint", "volume pint-us-liquid"},
      {"US liquid quart", "volume quart-us-liquid"},
      {"imperial fl oz", "volume fluid-ounce-imperial"},
      {"UK fl-oz", "volume fluid-ounce-imperial"},
      {"US fluid ounces", "volume fluid-ounce-us"},
      {"dry barrel", "volume barrel-us-dry"},
      {"US cup", "volume cup-us"},
      {"US ton", "mass short-ton"},
      {"UK tons", "mass long-ton"},
      {"US cwt", "mass short-hundredweight"},
      {"short ton", "mass short-ton"},
      {"long tons", "mass long-ton"},
      {"nautical mile", "length nautical-mile"},
      {"nautical miles", "length nautical-mile"},
      {"square metre", "area square-metre"},
      {"square meters", "area square-metre"},
      {"cubic feet", "volume cubic-foot"},
      {"feet per second", "velocity foot-per-second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const BVNameDefaults defaults : {BVNameDefaults::customary, BVNameDefaults::strict}) {
      const BVUnitResolution r = resolveUnit(c.text, defaults);
      ASSERT_TRUE(r) << r.reason;
      EXPECT_EQ(std::string(r.unit.category->catalog().name()) + " " + r.unit.identifier(), c.unit);
      EXPECT_EQ(r.note, "");
    }
  }
}

// A qualifier never widens a name, and any other ambiguity is refused with
// every unit, defaults or not.
TEST(CustomaryNames, OtherNamesAreRefusedAsBefore) {
  const struct {
    const char* category;
    const char* text;
    BVNameStatus status;
    const char* reason;
  } cases[] = {
      {"", "US metre", BVNameStatus::unknown, "unknown unit \"US metre\""},
      {"", "imperial cup", BVNameStatus::unknown, "unknown unit \"imperial cup\""},
      {"", "liquid barrel", BVNameStatus::unknown, "unknown unit \"liquid barrel\""},  // 31.5 gal: no unit of ours
      {"", "dry gallon", BVNameStatus::unknown, "unknown unit \"dry gallon\""},
      {"mass", "dr", BVNameStatus::ambiguous,
       "ambiguous mass unit \"dr\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)"},
      {"", "dram", BVNameStatus::ambiguous,
       "ambiguous mass unit \"dram\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)"},
      {"", "m", BVNameStatus::ambiguous, "ambiguous unit \"m\": metre (m, meter) in length or milli (m) in magnitude"},
      {"length", "gallon", BVNameStatus::wrongCategory, "gallon is a volume unit, not a length unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const BVNameDefaults defaults : {BVNameDefaults::customary, BVNameDefaults::strict}) {
      const BVUnitResolution r = resolve(c.category, c.text, defaults);
      EXPECT_EQ(r.status, c.status);
      EXPECT_EQ(r.reason, c.reason);
      EXPECT_EQ(r.note, "");
    }
  }
}

// A name that one category finds outright is that category's, as without
// defaults: "gal" alone is the galileo; beside a volume it is the gallon.
TEST(CustomaryNames, AFoundNameOutranksADefault) {
  const BVUnitResolution alone = resolveUnit("gal");
  ASSERT_TRUE(alone) << alone.reason;
  EXPECT_EQ(alone.unit.category->catalog().name(), "acceleration");
  EXPECT_EQ(alone.note, "");
  const BVUnitPairResolution beside = resolveUnitPair("gal", "L");
  ASSERT_TRUE(beside) << beside.reason;
  EXPECT_EQ(beside.from.identifier(), "gallon-us");
  EXPECT_EQ(beside.note, "gal taken as gallon-us; gallon-imperial for the UK gallon");
  const BVUnitPairResolution strict = resolveUnitPair("gal", "L", BVNameDefaults::strict);
  EXPECT_EQ(strict.status, BVNameStatus::ambiguous);
  EXPECT_EQ(strict.reason, "ambiguous volume unit \"gal\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)");
}

// Values by the definitions: the US gallon is 231 in³, the imperial one
// 4.54609 L; the US bushel 2150.42 in³; the short ton 2000 lb, the long ton
// 2240 lb.
TEST(CustomaryNames, ConvertByTheirDefinitions) {
  const struct {
    const char* amount;
    const char* from;
    const char* to;
    BVDecimalNumber expected;
  } cases[] = {
      {"1", "gal", "in3", 231},
      {"1", "pint", "in3", decimal("28.875")},  // 231 / 8
      {"1", "quart", "pints", 2},
      {"1", "gill", "fl oz", 4},
      {"1", "fl oz", "minims", 480},
      {"1", "fluid dram", "minim", 60},
      {"1", "barrel", "gal", 42},
      {"1", "bushel", "in3", decimal("2150.42")},
      {"1", "peck", "bushel", decimal("0.25")},
      {"1", "US dry pint", "in3", decimal("2150.42") / 64},
      {"1", "ton", "lb", 2000},
      {"1", "cwt", "lb", 100},
      {"1", "UK ton", "US ton", decimal("1.12")},
      {"1", "US gallon", "imperial gallon", decimal("3.785411784") / decimal("4.54609")},
      {"1", "gal", "L", decimal("3.785411784")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.to);
    const BVNamedConversion r = convertNamed(c.amount, c.from, c.to);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.value, c.expected) << r.value;
  }
}

// nmi converts as the international nautical mile, 1852 m, with the note;
// strict refuses it; the UK Admiralty mile, 6080 ft, by its identifier.
TEST(CustomaryNames, NmiIsTheInternationalNauticalMile) {
  constexpr std::string_view kNote = "nmi taken as nautical-mile; nautical-mile-uk for the UK Admiralty mile";
  const struct {
    const char* category;  // "": inferred
    const char* from;
    const char* to;
    BVDecimalNumber expected;
    std::string_view note;  // empty: no default taken, so strict converts too
  } cases[] = {
      {"", "nmi", "km", decimal("1.852"), kNote},
      {"length", "nmi", "ft", decimal("1852") / decimal("0.3048"), kNote},
      {"", "nautical-mile-uk", "ft", 6080, ""},
      {"length", "nautical-mile-uk", "m", decimal("0.3048") * 6080, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + c.from + " " + c.to);
    const auto convert = [&](BVNameDefaults defaults) {
      return *c.category == '\0' ? convertNamed("1", c.from, c.to, defaults)
                                  : convertNamed(c.category, "1", c.from, c.to, defaults);
    };
    const BVNamedConversion r = convert(BVNameDefaults::customary);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.value, c.expected) << r.value;
    EXPECT_EQ(r.note, c.note);
    const BVNamedConversion strict = convert(BVNameDefaults::strict);
    if (c.note.empty()) {
      EXPECT_EQ(strict.value, c.expected) << strict.reason;
    } else {
      EXPECT_EQ(strict.status, BVConversionStatus::badUnit);
      EXPECT_EQ(strict.reason, "ambiguous length unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi)");
      EXPECT_EQ(strict.note, "");
    }
  }
}

TEST(CustomaryNames, ConversionsCarryTheNotesAndStrictRefuses) {
  const BVNamedConversion one = convertNamed("1", "gal", "L");
  ASSERT_TRUE(one) << one.reason;
  EXPECT_EQ(one.note, "gal taken as gallon-us; gallon-imperial for the UK gallon");
  const BVNamedConversion two = convertNamed("volume", "1", "pint", "fl oz");
  ASSERT_TRUE(two) << two.reason;
  EXPECT_EQ(two.value, BVDecimalNumber(16));
  EXPECT_EQ(two.note,
            "pint taken as pint-us-liquid; pint-imperial for the UK pint or pint-us-dry for the US dry pint\n"
            "fl oz taken as fluid-ounce-us; fluid-ounce-imperial for the UK fluid ounce");
  const BVNamedConversion none = convertNamed("1", "gallon-us", "L");
  EXPECT_EQ(none.note, "");

  for (const BVNamedConversion& refused : {convertNamed("1", "gal", "L", BVNameDefaults::strict),
                                           convertNamed("volume", "1", "gal", "L", BVNameDefaults::strict)}) {
    EXPECT_EQ(refused.status, BVConversionStatus::badUnit);
    EXPECT_EQ(refused.reason, "ambiguous volume unit \"gal\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)");
    EXPECT_EQ(refused.note, "");
  }
}

}  // namespace
}  // namespace borvale
