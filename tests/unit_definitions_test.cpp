// Every multiplier against the definition the unit list shows for it; the
// arithmetic that derives the multipliers from their relations is
// tests/exact_factor_test.cpp's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "borvale/BVCategories.h"
#include "support/paths.h"
#include "support/subprocess.h"
#include "support/unit_names.h"

namespace borvale {
namespace {

// A row of every linear table, as tests/support/unit_definitions.py reads it:
// category, identifier, symbols, multiplier, definition.
std::string tableRows() {
  std::string rows;
  for (const std::string_view name : testing::linearTableNames()) {
    const BVCategory* category = testing::registeredCategory(name);
    const BVUnitCatalog& catalog = category->catalog();
    const auto converter = category->makeConverter();
    for (std::uint64_t unit = 0; unit < catalog.size(); ++unit) {
      const BVUnitDescription& row = catalog[unit];
      // The multiplier as a conversion gives it: one unit in the base unit,
      // which an index past the end stands for.
      const BVDecimalNumber multiplier = converter->convertNumber(1, unit, catalog.size()).decimalValue();
      ((((rows += name) += '\t') += row.identifier) += '\t') += row.symbols;
      (((rows += '\t') += multiplier.scientificStringValue()) += '\t') += row.definition;
      rows += '\n';
    }
  }
  return rows;
}

// Catches a wrong digit in any row, and any definition that the unit list
// shows wrongly, without a copy of either: each definition is evaluated
// exactly (Python's fractions, π to 100 digits), rounded once to 38 digits
// and compared with the multiplier.
TEST(UnitDefinitions, EveryMultiplierIsItsDefinitionRoundedOnce) {
  const testing::ProcessResult r = testing::runProcess(
      {testing::pythonPath(), testing::sourcePath("tests/support/unit_definitions.py")}, tableRows());
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

// Every conversion between two rows of a category, of a whole, a short and a
// 38-digit amount, against the same exact evaluation: correctly rounded, so
// exact wherever the result has 38 digits or fewer (60 mph is 96.56064 km/h,
// 1° is 60′), whichever rows are fractions without a decimal form.
TEST(UnitDefinitions, EveryConversionBetweenTwoRowsIsCorrectlyRounded) {
  std::string lines = tableRows();
  const char* const amounts[] = {"1", "0.3", "-7.0000000000000000000000000000000000001"};
  for (const std::string_view name : testing::linearTableNames()) {
    const BVCategory* category = testing::registeredCategory(name);
    const BVUnitCatalog& catalog = category->catalog();
    const auto converter = category->makeConverter();
    for (std::uint64_t from = 0; from < catalog.size(); ++from) {
      for (std::uint64_t to = 0; to < catalog.size(); ++to) {
        for (const char* amount : amounts) {
          const BVDecimalNumber result =
              converter->convertNumber(BVDecimalNumber::decimalNumberWithString(amount), from, to).decimalValue();
          ((((((lines += "=\t") += name) += '\t') += catalog[from].identifier) += '\t') += catalog[to].identifier) += '\t';
          (((lines += amount) += '\t') += result.scientificStringValue()) += '\n';
        }
      }
    }
  }
  const testing::ProcessResult r = testing::runProcess(
      {testing::pythonPath(), testing::sourcePath("tests/support/unit_definitions.py")}, lines);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace borvale
