#include "support/unit_table_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVNumber.h"
#include "support/unit_names.h"

namespace borvale::testing {
namespace {

bool listsName(const BVUnitDescription& unit, std::string_view name) {
  const std::vector<std::string_view> symbols = unitSymbols(unit);
  return unit.identifier == name || std::find(symbols.begin(), symbols.end(), name) != symbols.end();
}

}  // namespace

void expectWellFormedCatalog(const BVUnitCatalog& catalog, std::uint64_t enumerationSize) {
  SCOPED_TRACE(catalog.name());
  EXPECT_EQ(catalog.size(), enumerationSize);
  const BVCategory* registered = BVFindCategory(catalog.name());
  ASSERT_NE(registered, nullptr) << "not in the category registry";
  EXPECT_EQ(&registered->catalog(), &catalog);
  const std::regex identifierForm("[a-z]+(-[a-z0-9]+)*");
  std::set<std::string_view> identifiers;
  for (const BVUnitDescription& unit : catalog.units()) {
    SCOPED_TRACE(unit.identifier);
    EXPECT_TRUE(std::regex_match(std::string(unit.identifier), identifierForm));
    EXPECT_TRUE(identifiers.insert(unit.identifier).second) << "identifier used twice";
    for (const std::string_view symbol : unitSymbols(unit)) {
      EXPECT_FALSE(symbol.empty()) << "stray space in \"" << unit.symbols << '"';
      EXPECT_NE(symbol, unit.identifier) << "a symbol repeats the identifier";
    }
  }
}

void expectEqualIndicesReturnTheNumberUntouched(const BVUnitConverter& converter, std::uint64_t enumerationSize) {
  const BVNumber numbers[] = {BVNumber(5), BVNumber(std::uint64_t{7}), BVNumber(0.1), BVNumber(),
                              BVNumber(BVDecimalNumber::decimalNumberWithMantissa(15, -1, false))};
  for (const std::uint64_t unit : {std::uint64_t{0}, enumerationSize - 1, enumerationSize, UINT64_MAX}) {
    for (const BVNumber& number : numbers) {
      SCOPED_TRACE(::testing::Message() << number << " at " << unit);
      EXPECT_EQ(converter.convertNumber(number, unit, unit), number);
    }
  }
}

void expectEveryNameLeadsToItsUnit(const BVUnitCatalog& catalog) {
  for (std::uint64_t unit = 0; unit < catalog.size(); ++unit) {
    std::vector<std::string_view> names = unitSymbols(catalog[unit]);
    names.push_back(catalog[unit].identifier);
    for (const std::string_view name : names) {
      SCOPED_TRACE(::testing::Message() << catalog.name() << " '" << name << "'");
      const BVUnitLookup lookup = catalog.find(name);
      if (lookup.found) {
        EXPECT_EQ(lookup.index, unit);
        continue;
      }
      ASSERT_TRUE(lookup.ambiguous);
      std::vector<std::uint64_t> listing;
      for (std::uint64_t other = 0; other < catalog.size(); ++other)
        if (listsName(catalog[other], name)) listing.push_back(other);
      EXPECT_GE(listing.size(), 2u);
      std::vector<std::uint64_t> candidates = lookup.candidates;
      std::sort(candidates.begin(), candidates.end());
      EXPECT_EQ(candidates, listing);
    }
  }
}

void expectLookups(const BVUnitCatalog& catalog, std::initializer_list<LookupCase> cases) {
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << catalog.name() << " '" << c.text << "'");
    const BVUnitLookup lookup = catalog.find(c.text);
    if (c.units.size() == 1) {
      ASSERT_TRUE(lookup.found);
      EXPECT_EQ(lookup.index, c.units.front());
      continue;
    }
    EXPECT_FALSE(lookup.found);
    EXPECT_TRUE(lookup.ambiguous);
    std::vector<std::uint64_t> candidates = lookup.candidates;
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::uint64_t> expected = c.units;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(candidates, expected);
  }
}

}  // namespace borvale::testing
