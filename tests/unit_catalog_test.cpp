// Looking units up by name: exact names first, then identifiers and names
// ignoring case and in the plural, symbols only with their case, never a
// guess when two units fit, and near names for the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "borvale/BVAngleUnitConverter.h"
#include "borvale/BVAreaUnitConverter.h"
#include "borvale/BVCategories.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVUnitCatalog.h"
#include "support/unit_table_checks.h"

namespace borvale {
namespace {

// Rows chosen to exercise the rules that the real tables may not all need.
constexpr BVUnitDescription kRows[] = {
    {0, "microsecond", "\u00B5s us", "", {}},  // micro sign
    {1, "micrometre", "\u03BCm um", "", {}},   // Greek mu
    {2, "megabit", "Mb", "", {}},
    {3, "megabyte", "MB", "", {}},
    {4, "nautical-mile", "nmi", "", {}},
    {5, "nautical-mile-uk", "nmi", "", {}},
    {6, "u.s.-dollar", "USD", "", {}},
    {7, "b", "bit", "", {}},  // an identifier that is another unit's symbol
    {8, "bit", "b", "", {}},
};
constexpr BVUnitCatalog kCatalog{"test", "", kRows};

struct FoundCase {
  const char* text;
  std::uint64_t index;
  friend void PrintTo(const FoundCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class FindsUnit : public ::testing::TestWithParam<FoundCase> {};

TEST_P(FindsUnit, ByExactOrRelaxedName) {
  const BVUnitLookup lookup = kCatalog.find(GetParam().text);
  ASSERT_TRUE(lookup.found) << kCatalog.describeFailure(GetParam().text, lookup);
  EXPECT_FALSE(lookup.ambiguous);
  EXPECT_EQ(lookup.index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindsUnit,
    ::testing::Values(FoundCase{"microsecond", 0}, FoundCase{"\u00B5s", 0}, FoundCase{"\u03BCs", 0},
                      FoundCase{"\u03BCm", 1}, FoundCase{"\u00B5m", 1}, FoundCase{"MICROMETRE", 1},
                      FoundCase{"micrometers", 1}, FoundCase{"Mb", 2}, FoundCase{"MB", 3},
                      FoundCase{"megabytes", 3}, FoundCase{"U.S. Dollar", 6}, FoundCase{"u.s._dollar", 6},
                      FoundCase{"USD", 6}, FoundCase{"Nautical Mile UK", 5}, FoundCase{"nautical-miles-uk", 5},
                      FoundCase{"bit", 8}, FoundCase{"b", 7}));

// Symbols keep their case: a symbol in another case is another unit, or none.
TEST(UnitCatalog, SymbolsInAnotherCaseFindNothing) {
  for (const char* text : {"\u00B5S", "mb", "usd"}) {
    SCOPED_TRACE(text);
    const BVUnitLookup lookup = kCatalog.find(text);
    EXPECT_FALSE(lookup.found);
    EXPECT_FALSE(lookup.ambiguous);
  }
  EXPECT_EQ(kCatalog.find("mb").candidates, (std::vector<std::uint64_t>{2, 3}));  // suggested, not taken
}

// Catalogs of codes (ISO 4217) match them in any case: case means nothing there.
constexpr BVUnitDescription kCodes[] = {{0, "euro", "EUR", "", {}}, {1, "u.s.-dollar", "USD", "", {}}};
constexpr BVUnitCatalog kCurrencies{"currency", "", kCodes};

TEST(UnitCatalog, CodesMatchInAnyCase) {
  static_assert(kCurrencies.symbolsAreCodes() && !kCatalog.symbolsAreCodes());
  EXPECT_EQ(kCurrencies.find("usd").index, 1u);
  EXPECT_EQ(kCurrencies.find("Eur").index, 0u);
}

TEST(UnitCatalog, ExactSymbolOfTwoUnitsIsAmbiguousAndNamesBoth) {
  const BVUnitLookup lookup = kCatalog.find("nmi");
  EXPECT_FALSE(lookup.found);
  EXPECT_TRUE(lookup.ambiguous);
  EXPECT_EQ(lookup.candidates, (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(kCatalog.describeFailure("nmi", lookup),
            "ambiguous test unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi)");
}

TEST(UnitCatalog, RelaxedMatchOfTwoUnitsIsAmbiguous) {
  const BVUnitLookup lookup = BVAngleUnitConverter::unitCatalog().find("Gradians");  // the gon and the grad
  EXPECT_FALSE(lookup.found);
  EXPECT_TRUE(lookup.ambiguous);
  EXPECT_EQ(lookup.candidates, (std::vector<std::uint64_t>{BVAngleUnitGon, BVAngleUnitGrad}));
}

TEST(UnitCatalog, UnknownNameSuggestsTheNearestUnits) {
  const auto& length = BVLengthUnitConverter::unitCatalog();
  const BVUnitLookup lookup = length.find("mlie");
  EXPECT_FALSE(lookup.found);
  EXPECT_FALSE(lookup.ambiguous);
  ASSERT_FALSE(lookup.candidates.empty());
  EXPECT_LE(lookup.candidates.size(), 3u);
  EXPECT_EQ(lookup.candidates[0], std::uint64_t{BVLengthUnitMile});
  EXPECT_EQ(length.describeFailure("mlie", lookup).rfind("unknown length unit \"mlie\"; did you mean mile (mi, miles)", 0), 0u)
      << length.describeFailure("mlie", lookup);

  const BVUnitLookup beginning = length.find("nautical");
  EXPECT_EQ(beginning.candidates,
            (std::vector<std::uint64_t>{BVLengthUnitNauticalMile, BVLengthUnitNauticalMileUK}));
}

TEST(UnitCatalog, NameFarFromEveryUnitHasNoSuggestion) {
  const auto& length = BVLengthUnitConverter::unitCatalog();
  const BVUnitLookup lookup = length.find("xyzzyq");
  EXPECT_FALSE(lookup.found);
  EXPECT_TRUE(lookup.candidates.empty());
  EXPECT_EQ(length.describeFailure("xyzzyq", lookup), "unknown length unit \"xyzzyq\"");
  EXPECT_FALSE(length.find("").found);
}

TEST(UnitCatalog, MessageKeepsControlCharactersOnOneLine) {
  const auto& length = BVLengthUnitConverter::unitCatalog();
  const std::string message = length.describeFailure("a\nb\"", length.find("a\nb\""));
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_NE(message.find("\"a\\x0Ab\\\"\""), std::string::npos) << message;
}

TEST(UnitCatalog, RealTablesFindUnitsAsPeopleWriteThem) {
  const auto& length = BVLengthUnitConverter::unitCatalog();
  const auto& area = BVAreaUnitConverter::unitCatalog();
  EXPECT_EQ(length.find("mi").index, std::uint64_t{BVLengthUnitMile});
  EXPECT_EQ(length.find("KILOMETRE").index, std::uint64_t{BVLengthUnitKilometre});
  EXPECT_EQ(length.find("Kilometer").index, std::uint64_t{BVLengthUnitKilometre});
  EXPECT_EQ(length.find("kilometers").index, std::uint64_t{BVLengthUnitKilometre});
  EXPECT_EQ(length.find("Feet").index, std::uint64_t{BVLengthUnitFoot});
  EXPECT_EQ(length.find("inches").index, std::uint64_t{BVLengthUnitInch});
  EXPECT_EQ(length.find("light_years").index, std::uint64_t{BVLengthUnitLightYear});
  EXPECT_EQ(area.find("Square Foot").index, std::uint64_t{BVAreaUnitSquareFoot});
  EXPECT_EQ(area.find("square_foot").index, std::uint64_t{BVAreaUnitSquareFoot});
  EXPECT_EQ(area.find("square-inches").index, std::uint64_t{BVAreaUnitSquareInch});
  EXPECT_FALSE(length.find("ft-").found);
  EXPECT_TRUE(length.find("nmi").ambiguous);
}

// Every identifier and symbol of every category finds its own unit, or, when
// it is listed on several units on purpose, is ambiguous naming exactly those:
// a table that repeats an identifier or hides a unit fails here.
TEST(UnitCatalog, EveryNameOfEveryCategoryLeadsBackToItsUnit) {
  for (const BVCategory& category : BVCategories()) testing::expectEveryNameLeadsToItsUnit(category.catalog());
}

TEST(UnitCatalog, DataSizeTellsMegabitFromMegabyteByCase) {
  const BVCategory* bytes = BVFindCategory("byte");
  if (bytes == nullptr) GTEST_SKIP() << "no data-size category in this build";
  const BVUnitCatalog& catalog = bytes->catalog();
  const BVUnitLookup megabit = catalog.find("megabit");
  const BVUnitLookup megabyte = catalog.find("megabyte");
  ASSERT_TRUE(megabit.found && megabyte.found);
  const BVUnitLookup mb = catalog.find("Mb");
  const BVUnitLookup bigMB = catalog.find("MB");
  ASSERT_TRUE(mb.found && bigMB.found);
  EXPECT_EQ(mb.index, megabit.index);
  EXPECT_EQ(bigMB.index, megabyte.index);
}

// What each category measures, from the quantities' definitions (velocity is
// length over time, pressure force over area), and a plain number for the
// prefixes.
TEST(UnitCatalog, EachCategoryMeasuresItsDimension) {
  using D = BVDimension;
  const D force = D::mass() * D::length() / D::time().power(2), energy = force * D::length();
  const std::pair<const char*, D> cases[] = {
      {"length", D::length()},
      {"area", D::length().power(2)},
      {"volume", D::length().power(3)},
      {"velocity", D::length() / D::time()},
      {"acceleration", D::length() / D::time().power(2)},
      {"force", force},
      {"pressure", force / D::length().power(2)},
      {"energy", energy},
      {"torque", energy},
      {"power", energy / D::time()},
      {"temperature", D::temperature()},
      {"byte", D::information()},
      {"magnitude", D::one()},
      {"currency", D::currency()},
  };
  for (const auto& [name, dimension] : cases) {
    const BVCategory* category = BVFindCategory(name);
    ASSERT_NE(category, nullptr) << name;
    EXPECT_EQ(BVCategoryDimension(*category), dimension) << name << ": " << BVCategoryDimension(*category).words();
  }
}

}  // namespace
}  // namespace borvale
