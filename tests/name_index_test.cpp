// The index that resolution looks names up in finds what the catalogs' own
// comparisons find: every name of every unit, in the forms people write it,
// resolves in its category to the catalog's answer; and the corners where a
// lookup by key could part from a comparison give the answers they gave
// before there was an index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVNameLookup.h"
#include "units/BVUnits.h"

namespace borvale {
namespace {

// The forms of a name the rules read differently: as written, in upper and
// lower case, with separators swapped, in the plural.
std::vector<std::string> formsOf(std::string_view name) {
  std::vector<std::string> forms{std::string(name)};
  std::string upper(name), lower(name), spaced(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : spaced) c = c == '-' ? ' ' : c;
  for (const std::string& form : {upper, lower, spaced, std::string(name) + "s", std::string(name) + "es", spaced + "s"})
    forms.push_back(form);
  return forms;
}

// Without defaults a resolution within a category is the catalog's lookup
// wherever the catalog finds the name, listed or ambiguous alike.
TEST(NameIndex, FindsWhatEachCatalogFinds) {
  std::size_t compared = 0;
  for (const BVCategory& category : BVCategories()) {
    const BVUnitCatalog& catalog = category.catalog();
    for (const BVUnitDescription& row : catalog.units()) {
      std::vector<std::string_view> names{row.identifier};
      for (const std::string_view list : {row.symbols, row.names})
        for (const std::string_view name : BVWords(list)) names.push_back(name);
      for (const std::string_view name : names) {
        for (const std::string& text : formsOf(name)) {
          const BVUnitLookup lookup = catalog.find(text, BVSuggestions::none);
          if (!lookup.found && !lookup.ambiguous) continue;
          SCOPED_TRACE(std::string(catalog.name()) + " \"" + text + '"');
          ++compared;
          const BVUnitResolution r = resolveUnit(category, text, BVNameDefaults::strict);
          if (lookup.found) {
            ASSERT_TRUE(r) << r.reason;
            EXPECT_EQ(r.unit, (BVNamedUnit{&category, lookup.index, nullptr}));
          } else {
            ASSERT_EQ(r.status, BVNameStatus::ambiguous);
            ASSERT_EQ(r.candidates.size(), lookup.candidates.size());
            for (std::size_t k = 0; k < r.candidates.size(); ++k)
              EXPECT_EQ(r.candidates[k], (BVNamedUnit{&category, lookup.candidates[k], nullptr}));
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 1000u);  // the forms above reach the tables
}

struct CornerCase {
  const char* text;
  const char* result;  // "category identifier", or the reason exactly
  friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class NameCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(NameCorner, ResolvesAsBeforeTheIndex) {
  const CornerCase& c = GetParam();
  const BVUnitResolution r = resolveUnit(c.text);
  EXPECT_EQ(r ? std::string(r.unit.category->catalog().name()) + " " + r.unit.identifier() : r.reason, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, NameCorner,
    ::testing::Values(
        // A separator after a plural ends no word: it is read as the plural.
        CornerCase{"metres ", "length metre"}, CornerCase{"feet_", "length foot"},
        CornerCase{"kilometres-", "length kilometre"}, CornerCase{"Kilopascals ", "pressure kilopascal"},
        CornerCase{"metre ",
                   "unknown unit \"metre \"; did you mean metre (m, meter) in length, metre-per-second-squared (m/s², "
                   "m/s2, meter-per-second-squared) in acceleration or metre-per-hour (m/h, meter-per-hour) in velocity?"},
        CornerCase{"kilometres--", "unknown unit \"kilometres--\"; did you mean kilometre (km, kilometer) in length?"},
        // The micro sign and the Greek mu, as symbols and as prefixes.
        CornerCase{"\u03BCs", "time microsecond"}, CornerCase{"\u00B5s", "time microsecond"},
        CornerCase{"\u03BCg", "mass microgram"},
        // Codes in any case; symbols with a space for the hyphen.
        CornerCase{"usd", "currency u.s.-dollar"}, CornerCase{"fl dr", "volume fluid-dram-us"},
        // Suggestions: ties in table order, at most three, none two steps
        // behind the best; the empty name's nearest are the one-letter ones.
        CornerCase{"", "unknown unit \"\"; did you mean standard-gravity (g, g0, gn) in acceleration, barn (b) in area "
                       "or bit (b, bits) in byte?"},
        CornerCase{"zz", "unknown unit \"zz\"; did you mean zettabit (Zb, Zbit) in byte, zettabyte (ZB) in byte or "
                         "zepto (z) in magnitude?"},
        CornerCase{"KB", "unknown unit \"KB\"; did you mean kilobit (kb, kbit) in byte or kilobyte (kB) in byte?"},
        CornerCase{"gigabites", "unknown unit \"gigabites\"; did you mean gigabit (Gb, Gbit) in byte or gigabyte (GB) in byte?"},
        CornerCase{"nautical mils", "unknown unit \"nautical mils\"; did you mean nautical-mile (nmi) in length?"},
        CornerCase{"quixotic plugh of the zebra", "unknown unit \"quixotic plugh of the zebra\""},
        // Past the longest name a table may hold, nothing matches.
        CornerCase{"kmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
                   "unknown unit \"kmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"
                   "mmmmmmmmmm\""}));

// The lookup of one name that unit expressions make: resolveUnit's answer
// without its message, and the bare prefixes left out on request.
TEST(NameIndex, LookUpIsResolutionWithoutTheMessage) {
  for (const char* text :
       {"km", "kPa", "feet per second", "gallon", "US pint", "m", "gal", "nmi", "dram", "mlie", "", "\u00B5s"}) {
    SCOPED_TRACE(text);
    const internal::UnitName name = internal::lookUpUnitName(text);
    const BVUnitResolution resolution = resolveUnit(text);
    EXPECT_EQ(name.status, resolution.status);
    EXPECT_EQ(name.unit, resolution.unit);
    EXPECT_EQ(name.note(text), resolution.note);
    EXPECT_EQ(internal::describeUnitName(text).reason, resolution.reason);
  }
  const internal::UnitNameOptions units{.barePrefixes = false};
  const struct {
    const char* text;
    const char* unit;  // "category identifier", or "" for unknown
  } cases[] = {{"m", "length metre"}, {"h", "time hour"}, {"d", "time day"}, {"k", ""}, {"da", ""}, {"mm", "length millimetre"},
               {"Mm", "length megametre"}, {"kPa", "pressure kilopascal"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const internal::UnitName name = internal::lookUpUnitName(c.text, units);
    EXPECT_EQ(name ? std::string(name.unit.category->catalog().name()) + " " + name.unit.identifier() : "", c.unit);
  }
  EXPECT_EQ(internal::describeUnitName("k", units).reason,
            "unknown unit \"k\"; did you mean kelvin (K, kelvins) in temperature?");
  EXPECT_EQ(internal::lookUpUnitName("gal", {.defaults = BVNameDefaults::strict}).unit.category->catalog().name(),
            "acceleration");
}

// Every declared unit is found by its identifier, the declarations that no
// table shows too, each as the declaration it is; and by its symbols, unless
// another unit has the symbol as well.
TEST(NameIndex, LookUpFindsEveryDeclaredUnit) {
  std::size_t outside = 0;
  for (const internal::BVDeclaredUnit& unit : internal::declaredUnits()) {
    const internal::BVUnitDeclaration& declaration = *unit.declaration;
    if (declaration.kind == internal::BVUnitKind::prefix) continue;
    SCOPED_TRACE(std::string(declaration.identifier));
    const internal::UnitName named = internal::lookUpUnitName(declaration.identifier, {.defaults = BVNameDefaults::strict});
    if (!named) {
      // A name another category has as well ("mil": the angle's, and the
      // thou's word): ambiguous, this unit among the candidates.
      const BVUnitResolution why = internal::describeUnitName(declaration.identifier);
      ASSERT_EQ(why.status, BVNameStatus::ambiguous) << why.reason;
      EXPECT_TRUE(std::any_of(why.candidates.begin(), why.candidates.end(), [&](const BVNamedUnit& candidate) {
        return candidate.row().identifier == declaration.identifier && candidate.prefix == nullptr;
      })) << why.reason;
      continue;
    }
    EXPECT_EQ(named.declared, &unit);
    EXPECT_EQ(named.unit.prefix, nullptr);
    EXPECT_EQ(named.unit.row().identifier, declaration.identifier);
    if (!named.table) {
      ++outside;
      EXPECT_EQ(named.unit.category->catalog().name(), declaration.group);
      EXPECT_EQ(named.unit.category->makeConverter(), nullptr);
    }
  }
  EXPECT_GT(outside, 20u);  // hertz, volt, delta-celsius, mole…
}

TEST(NameIndex, DeclarationsOutsideTheTablesResolveByName) {
  const struct {
    const char* text;
    const char* unit;  // "group identifier, prefixed", or "" for unknown
  } cases[] = {
      {"Hz", "frequency hertz"},       {"kHz", "frequency kilohertz"},       {"rpm", "frequency revolution-per-minute"},
      {"V", "voltage volt"},           {"mV", "voltage millivolt"},          {"\u03A9", "electric-resistance ohm"},
      {"\u0394\u00B0C", "temperature delta-celsius"}, {"delta-degF", "temperature delta-fahrenheit"},
      {"mol", "amount mole"},          {"mmol", "amount millimole"},         {"%", "ratio percent"},
      {"mpg", "fuel-economy mile-per-gallon"}, {"volts", "voltage volt"},    {"Hzz", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const internal::UnitName name = internal::lookUpUnitName(c.text, {.barePrefixes = false});
    EXPECT_EQ(name ? std::string(name.unit.category->catalog().name()) + " " + name.unit.identifier() : "", c.unit);
    if (name) {
      EXPECT_FALSE(name.table);
    }
    // The public resolution holds to the tables, whose units it can convert.
    EXPECT_FALSE(internal::lookUpUnitName(c.text, {.declarations = false}));
  }
  EXPECT_EQ(internal::lookUpUnitName("kHz").declared, internal::findDeclaredUnit("hertz"));
  EXPECT_EQ(internal::describeUnitName("Hzz").reason, "unknown unit \"Hzz\"; did you mean hertz (Hz) in frequency?");
}

// Inside an expression the names that several categories have read as GNU
// units and Pint read them there.
TEST(NameIndex, ExpressionsReadSharedNamesAsPeersDo) {
  const internal::UnitNameOptions expression{.barePrefixes = false, .expression = true};
  const struct {
    const char* text;
    const char* alone;  // "category identifier" or "" for not found
    const char* inside;
    const char* note;   // inside
  } cases[] = {
      {"gal", "acceleration gal", "volume gallon-us", "gal taken as gallon-us; gallon-imperial for the UK gallon"},
      {"g", "", "mass gram", ""},
      {"C", "temperature celsius", "temperature celsius", ""},  // a table's, before the coulomb of none
      {"pt", "length typographic-point", "length typographic-point", ""},
      {"gallon", "volume gallon-us", "volume gallon-us", "gallon taken as gallon-us; gallon-imperial for the UK gallon"},
      {"km", "length kilometre", "length kilometre", ""},
      {"nmi", "length nautical-mile", "length nautical-mile",
       "nmi taken as nautical-mile; nautical-mile-uk for the UK Admiralty mile"},
      {"dram", "", "", ""},  // two masses alike
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto described = [](const internal::UnitName& name) {
      return name ? std::string(name.unit.category->catalog().name()) + " " + name.unit.identifier() : "";
    };
    EXPECT_EQ(described(internal::lookUpUnitName(c.text, {.barePrefixes = false})), c.alone);
    const internal::UnitName inside = internal::lookUpUnitName(c.text, expression);
    EXPECT_EQ(described(inside), c.inside);
    EXPECT_EQ(inside.note(c.text), c.note);
    EXPECT_FALSE(internal::lookUpUnitName(c.text, {.defaults = BVNameDefaults::strict, .expression = true}).taken);
  }
}

// Whether words apart matched as one name, which an expression then reads
// as one unit rather than a product.
TEST(NameIndex, WordsApartAreJoinedWhereTheyNameOneUnit) {
  const struct {
    const char* text;
    bool joined;
  } cases[] = {{"nautical mile", true}, {"fluid ounces", true}, {"US gallon", true}, {"square_metres", true},
               {"fl oz", true},         {"fl_dr", true},        {"lb ft", false},   {"cu ft", false},
               {"km", false},           {"fl-oz", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const internal::UnitName name = internal::lookUpUnitName(c.text);
    ASSERT_TRUE(name);
    EXPECT_EQ(name.wordsJoined, c.joined);
  }
}

}  // namespace
}  // namespace borvale
