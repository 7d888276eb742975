// Every multiplier against the definition the unit list shows for it, and the
// compile-time arithmetic that derives the multipliers from their relations.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "borvale/BVCategories.h"
#include "core/internal/BVExact.h"
#include "support/paths.h"
#include "support/subprocess.h"
#include "support/unit_names.h"

namespace borvale {
namespace {

using internal::decimal;
using internal::Exact;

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

struct Derivation {
  BVUnitMultiplier derived;
  const char* value;  // scientificStringValue() of the result
};

// Rounded once, ties to even, and the coefficient kept short: a terminating
// value keeps its own digits (0.3048 stays 3048 × 10^-4, the fast 64-bit
// case), 38 nines and a 5 carry into a 39th digit and come back as 10.
TEST(UnitDefinitions, CompileTimeDerivationsRoundOnceToEven) {
  const Derivation cases[] = {
      {decimal("0.3048"), "3.048E-1"},
      {Exact(231) * decimal("0.0254") * decimal("0.0254") * decimal("0.0254"), "3.785411784E-3"},
      {decimal("1.602176634E-19"), "1.602176634E-19"},
      {Exact(7000) / 16, "4.375E+2"},
      {decimal("1.00000000000000000000000000000000000005"), "1E+0"},
      {decimal("1.00000000000000000000000000000000000015"), "1.0000000000000000000000000000000000002E+0"},
      {decimal("9.99999999999999999999999999999999999995"), "1E+1"},
      {decimal("123456789012345678901234567890123456785E100"), "1.2345678901234567890123456789012345678E+138"},
  };
  for (const Derivation& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.derived.value().scientificStringValue(), c.value);
    EXPECT_EQ(c.derived.compute, nullptr);
  }
  const BVUnitMultiplier foot = decimal("0.3048");
  EXPECT_EQ(foot.mantissa, 3048u);
  EXPECT_EQ(foot.mantissaHigh, 0u);
  EXPECT_EQ(foot.exponent, -4);
}

// Quotients come out as the decimal type's own division gives them, which is
// correctly rounded.
TEST(UnitDefinitions, CompileTimeQuotientsAgreeWithDecimalDivision) {
  struct Case {
    BVUnitMultiplier derived;
    std::uint64_t numerator, denominator;
  } const cases[] = {
      {Exact(1) / 3, 1, 3},
      {Exact(2) / 3, 2, 3},
      {Exact(1000) / 3600, 1000, 3600},
      {Exact(1) / 9192631770, 1, 9192631770},
      {Exact(101325) / 760, 101325, 760},
      {Exact(392040000) / 15499969, 392040000, 15499969},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(c.derived.value().scientificStringValue(),
              (BVDecimalNumber(c.numerator) / BVDecimalNumber(c.denominator)).scientificStringValue());
  }
}

}  // namespace
}  // namespace borvale
