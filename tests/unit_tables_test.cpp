// What every table of these categories shares: equal indices hand the number
// back untouched, an absent number counts as zero, an index a table does not
// list counts as the base unit, and each catalog names its units in a form
// people and programs can type.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "borvale/BVByteUnitConverter.h"
#include "borvale/BVCategories.h"
#include "borvale/BVCurrentUnitConverter.h"
#include "core/internal/BVUnitTable.h"
#include "support/unit_names.h"

namespace borvale {
namespace {

using testing::linearTableNames;
using testing::registeredCategory;
using testing::tableNames;
using testing::unitSymbols;

// The check every table carries: rows swapped, missing or doubled do not build.
constexpr BVUnitDescription kInOrder[] = {{0, "a", "", "", {}}, {1, "b", "", "", {}}, {2, "c", "", "", {}}};
constexpr BVUnitDescription kSwapped[] = {{0, "a", "", "", {}}, {2, "c", "", "", {}}, {1, "b", "", "", {}}};
constexpr BVUnitDescription kMissing[] = {{0, "a", "", "", {}}, {2, "c", "", "", {}}};
constexpr BVUnitDescription kDoubled[] = {{0, "a", "", "", {}}, {1, "b", "", "", {}}, {1, "b", "", "", {}}};
static_assert(internal::rowsFollowEnumeration(kInOrder, 2));
static_assert(!internal::rowsFollowEnumeration(kSwapped, 2));
static_assert(!internal::rowsFollowEnumeration(kMissing, 2));
static_assert(!internal::rowsFollowEnumeration(kDoubled, 2));
static_assert(!internal::rowsFollowEnumeration(kInOrder, 3));  // the last row left out

TEST(UnitTables, EqualIndicesReturnTheNumberUntouched) {
  const BVNumber numbers[] = {BVNumber(5), BVNumber(0.1), BVNumber(), BVNumber(std::uint64_t{7}),
                              BVNumber(BVDecimalNumber::decimalNumberWithMantissa(15, -1, false))};
  for (const std::string_view name : tableNames()) {
    const BVCategory* category = registeredCategory(name);
    ASSERT_NE(category, nullptr);
    const auto converter = category->makeConverter();
    const std::uint64_t size = category->catalog().size();
    for (const std::uint64_t unit : {std::uint64_t{0}, size - 1, size, UINT64_MAX}) {
      for (const BVNumber& number : numbers) {
        SCOPED_TRACE(::testing::Message() << name << ' ' << number << " at " << unit);
        EXPECT_EQ(converter->convertNumber(number, unit, unit), number);
      }
    }
  }
}

TEST(UnitTables, AbsentNumberBetweenDifferentUnitsIsDecimalZero) {
  for (const std::string_view name : linearTableNames()) {
    SCOPED_TRACE(name);
    const BVCategory* category = registeredCategory(name);
    ASSERT_NE(category, nullptr);
    const BVNumber result = category->makeConverter()->convertNumber(BVNumber(), 0, 1);
    ASSERT_EQ(result.kind(), BVNumber::Kind::decimal);
    EXPECT_TRUE(result.decimalNumberValue().isZero());
  }
}

TEST(UnitTables, EveryUnitIsAPositiveAmountOfTheBaseUnit) {
  for (const std::string_view name : linearTableNames()) {
    const BVCategory* category = registeredCategory(name);
    ASSERT_NE(category, nullptr);
    const auto converter = category->makeConverter();
    const BVUnitCatalog& catalog = category->catalog();
    for (std::uint64_t unit = 0; unit < catalog.size(); ++unit) {
      SCOPED_TRACE(::testing::Message() << name << ' ' << catalog[unit].identifier);
      // The index past the end converts as the base unit.
      const BVNumber inBase = converter->convertNumber(1, unit, catalog.size());
      ASSERT_EQ(inBase.kind(), BVNumber::Kind::decimal);
      EXPECT_GT(inBase.decimalNumberValue(), BVDecimalNumber::zero());
    }
  }
}

// An index a category does not list, past its end or negative (every index
// is read as unsigned), converts as the category's base unit, temperature's
// as Celsius: to and from every row.
TEST(UnitTables, UnlistedIndicesConvertAsTheBaseUnit) {
  const BVNumber three(3);
  for (const std::string_view name : tableNames()) {
    const BVCategory* category = registeredCategory(name);
    ASSERT_NE(category, nullptr);
    const auto converter = category->makeConverter();
    const BVUnitCatalog& catalog = category->catalog();
    std::uint64_t base = 0;  // Celsius: temperature has no multipliers
    int bases = 0;
    for (std::uint64_t unit = 0; unit < catalog.size(); ++unit)
      if (catalog[unit].definition == "base unit") base = unit, ++bases;
    EXPECT_EQ(bases, name == "temperature" ? 0 : 1) << name;
    const std::uint64_t size = catalog.size();
    for (const std::uint64_t unlisted : {size, size + 1, std::uint64_t{1} << 63, UINT64_MAX}) {
      SCOPED_TRACE(::testing::Message() << name << " index " << unlisted);
      EXPECT_EQ(converter->convertNumber(three, unlisted, base).decimalValue(), BVDecimalNumber(3));
      for (std::uint64_t unit = 0; unit < size; ++unit) {
        SCOPED_TRACE(catalog[unit].identifier);
        // The same value (equal indices hand back the integer itself).
        EXPECT_EQ(converter->convertNumber(three, unlisted, unit).decimalValue(),
                  converter->convertNumber(three, base, unit).decimalValue());
        EXPECT_EQ(converter->convertNumber(three, unit, unlisted).decimalValue(),
                  converter->convertNumber(three, unit, base).decimalValue());
      }
    }
  }
}

TEST(UnitCatalogs, IdentifiersAreUniqueLowerCaseWithHyphens) {
  const std::regex identifierForm("[a-z]+(-[a-z0-9]+)*");  // "quart-946-millilitres"
  for (const std::string_view name : tableNames()) {
    const BVCategory* category = registeredCategory(name);
    ASSERT_NE(category, nullptr);
    const BVUnitCatalog& catalog = category->catalog();
    EXPECT_EQ(catalog.name(), name);
    std::set<std::string_view> identifiers;
    for (const BVUnitDescription& unit : catalog.units()) {
      SCOPED_TRACE(::testing::Message() << name << ' ' << unit.identifier);
      EXPECT_TRUE(std::regex_match(std::string(unit.identifier), identifierForm));
      EXPECT_TRUE(identifiers.insert(unit.identifier).second);
      for (const std::string_view symbol : unitSymbols(unit)) {
        EXPECT_FALSE(symbol.empty()) << "doubled space in \"" << unit.symbols << "\" or \"" << unit.names << '"';
        EXPECT_NE(symbol, unit.identifier) << "a symbol repeats the identifier";
      }
    }
  }
}

TEST(UnitCatalogs, CategoriesAreFoundByTheirAliases) {
  const struct {
    const char* alias;
    const BVUnitCatalog& catalog;
  } cases[] = {
      {"data-size", BVByteUnitConverter::unitCatalog()},
      {"data", BVByteUnitConverter::unitCatalog()},
      {"electric-current", BVCurrentUnitConverter::unitCatalog()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alias);
    const BVCategory* found = BVFindCategory(c.alias);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->catalog(), &c.catalog);
  }
}

}  // namespace
}  // namespace borvale
