#include "support/unit_table_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "support/unit_names.h"

namespace borvale::testing {
namespace {

bool listsName(const BVUnitDescription& unit, std::string_view name) {
  const std::vector<std::string_view> symbols = unitSymbols(unit);
  return unit.identifier == name || std::find(symbols.begin(), symbols.end(), name) != symbols.end();
}

}  // namespace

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
