// Every row of every category table against the declaration it shows: the
// same names, the definition, the multiplier the declaration's exact factor
// gives in the table's base unit, rounded once; one dimension per table; the
// prefixes; the temperature scales and the library's constants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVConstants.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVTemperatureUnitConverter.h"
#include "support/unit_names.h"
#include "units/BVUnits.h"

namespace borvale {
namespace {

using internal::BVDeclaredUnit;
using internal::BVExactFactor;
using internal::BVPrefixes;
using internal::BVUnitKind;
using internal::findDeclaredUnit;

// The declaration a row shows, its symbols and names checked against the
// row's; nullptr, failing the test, when there is none.
const BVDeclaredUnit* shownDeclaration(const BVUnitDescription& row) {
  const BVDeclaredUnit* unit = findDeclaredUnit(row.identifier);
  EXPECT_NE(unit, nullptr) << row.identifier << " has no declaration";
  if (unit == nullptr) return nullptr;
  EXPECT_EQ(row.symbols, unit->declaration->symbols) << row.identifier;
  EXPECT_EQ(row.names, unit->declaration->names) << row.identifier;
  return unit;
}

// |a − b| at most `units` units of the 38th digit of `scale`.
bool within(const BVDecimalNumber& a, const BVDecimalNumber& b, const BVDecimalNumber& scale, int units = 1) {
  const std::string scientific = scale.scientificStringValue();  // "1.7453…E-2"
  const int leading = std::stoi(scientific.substr(scientific.find('E') + 1));
  const BVDecimalNumber unit =
      BVDecimalNumber::decimalNumberWithMantissa(1, leading - (BVDecimalNumber::kPrecision - 1), false) * units;
  const BVDecimalNumber difference = a > b ? a - b : b - a;
  return difference <= unit;
}

// The rows that show a definition of their own: the angle table counts in
// degrees, so its radian is 180°/π there rather than the SI's base unit.
bool showsItsOwnDefinition(std::string_view category, std::string_view identifier) {
  return category == "angle" && identifier == "radian";
}

TEST(UnitViews, EveryRowIsItsDeclaration) {
  for (const std::string_view name : testing::linearTableNames()) {
    SCOPED_TRACE(name);
    const BVUnitCatalog& catalog = testing::registeredCategory(name)->catalog();
    // The base row: the one the table shows as "base unit".
    const BVUnitDescription* base = nullptr;
    for (const BVUnitDescription& row : catalog.units())
      if (row.definition == "base unit") {
        EXPECT_EQ(base, nullptr) << "a second base row, " << row.identifier;
        base = &row;
      }
    ASSERT_NE(base, nullptr);
    const BVDeclaredUnit* baseDeclared = shownDeclaration(*base);
    ASSERT_NE(baseDeclared, nullptr);
    const BVDeclaredUnit& baseUnit = *baseDeclared;
    for (const BVUnitDescription& row : catalog.units()) {
      SCOPED_TRACE(row.identifier);
      const BVDeclaredUnit* declared = shownDeclaration(row);
      if (declared == nullptr) continue;
      const BVDeclaredUnit& unit = *declared;
      if (&row != base && !showsItsOwnDefinition(name, row.identifier)) {
        EXPECT_EQ(row.definition, unit.declaration->definition);
      }
      EXPECT_EQ(unit.dimension, baseUnit.dimension) << unit.dimension.words();
      // Linear; the magnitude table's rows but one are the SI prefixes.
      EXPECT_EQ(unit.declaration->kind,
                name == "magnitude" && row.identifier != "one" ? BVUnitKind::prefix : BVUnitKind::linear);
      // The multiplier as the table gives it, its constant asked for where
      // it has one, against the exact factor in the base unit rounded once.
      const BVExactFactor exact = unit.factor / baseUnit.factor;
      const BVDecimalNumber expected = exact.rounded(), got = row.multiplier.value();
      if (exact.isRational()) {
        EXPECT_EQ(got.scientificStringValue(), expected.scientificStringValue()) << exact.text();
        if (!exact.terminates() && row.multiplier.ratioDenominator != 0) {
          const BVUnitMultiplier m = exact.multiplier();
          EXPECT_EQ(row.multiplier.ratioNumerator, m.ratioNumerator);
          EXPECT_EQ(row.multiplier.ratioDenominator, m.ratioDenominator);
          EXPECT_EQ(row.multiplier.ratioExponent, m.ratioExponent);
        }
      } else {
        // A quotient of constants rounded twice (the angle table's 180 ÷ π).
        EXPECT_TRUE(within(got, expected, expected)) << got.scientificStringValue() << " for " << exact.text();
      }
    }
  }
}

// A table's prefixed units are the rows whose declarations take prefixes.
TEST(UnitViews, PrefixesAreTheDeclarations) {
  for (const std::string_view name : testing::tableNames()) {
    SCOPED_TRACE(name);
    const BVUnitCatalog& catalog = testing::registeredCategory(name)->catalog();
    std::vector<std::string_view> si, multiples, binary;
    for (const BVUnitDescription& row : catalog.units()) {
      const BVDeclaredUnit* unit = shownDeclaration(row);
      if (unit == nullptr) continue;
      const BVPrefixes p = unit->declaration->prefixes;
      if (p == BVPrefixes::si) si.push_back(row.identifier);
      if (p == BVPrefixes::siMultiples || p == BVPrefixes::siMultiplesAndBinary) multiples.push_back(row.identifier);
      if (p == BVPrefixes::siMultiplesAndBinary) binary.push_back(row.identifier);
    }
    const auto sortedWords = [](std::string_view list) {
      std::vector<std::string_view> words;
      for (const std::string_view word : BVWords(list)) words.push_back(word);
      std::sort(words.begin(), words.end());
      return words;
    };
    const auto sorted = [](std::vector<std::string_view> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(sortedWords(catalog.prefixed().si), sorted(si));
    EXPECT_EQ(sortedWords(catalog.prefixed().siMultiples), sorted(multiples));
    EXPECT_EQ(sortedWords(catalog.prefixed().binary), sorted(binary));
  }
}

// The temperature table converts by its own constants, through Celsius, each
// step rounded; every scale agrees with its declaration, kelvins = reading ×
// degree + zero, to within what those steps round away: a unit of the last
// digit of the largest step (100 °Ra is 55.5…56 K with one digit less).
TEST(UnitViews, TemperatureScalesAreTheirDeclarations) {
  const BVUnitCatalog& catalog = BVTemperatureUnitConverter::unitCatalog();
  const auto converter = temperatureUnitConverter();
  for (const BVUnitDescription& row : catalog.units()) {
    SCOPED_TRACE(row.identifier);
    const BVDeclaredUnit* declared = shownDeclaration(row);
    if (declared == nullptr) continue;
    const BVDeclaredUnit& unit = *declared;
    EXPECT_EQ(row.definition, unit.declaration->definition);
    EXPECT_EQ(unit.declaration->kind, BVUnitKind::absoluteTemperature);
    EXPECT_EQ(unit.dimension, BVDimension::temperature());
    for (const char* reading : {"0", "100", "37.5", "1000000"}) {
      SCOPED_TRACE(reading);
      const BVExactFactor kelvins = BVExactFactor::decimal(reading) * unit.factor + unit.zero;
      const BVDecimalNumber got =
          converter->convertNumber(BVDecimalNumber::decimalNumberWithString(reading), row.unit, BVTemperatureUnitKelvin)
              .decimalValue();
      if (kelvins.isZero()) {
        EXPECT_TRUE(got.isZero()) << got.stringValue();
      } else {
        const BVDecimalNumber largestStep = BVDecimalNumber::decimalNumberWithString(reading) * 2 + 1000;
        EXPECT_TRUE(within(got, kelvins.rounded(), largestStep, 2)) << got.stringValue() << " for " << kelvins.text();
      }
    }
  }
  // The differences: a degree of each scale, as a linear unit.
  for (const auto& [scale, difference] : {std::pair{"celsius", "delta-celsius"}, {"fahrenheit", "delta-fahrenheit"},
                                          {"reaumur", "delta-reaumur"}, {"rankine", "delta-rankine"}}) {
    SCOPED_TRACE(difference);
    ASSERT_NE(findDeclaredUnit(difference), nullptr);
    EXPECT_EQ(findDeclaredUnit(difference)->factor, findDeclaredUnit(scale)->factor);
    EXPECT_EQ(findDeclaredUnit(difference)->declaration->kind, BVUnitKind::linear);
    EXPECT_EQ(findDeclaredUnit(difference)->zero, BVExactFactor(0));
  }
}

TEST(UnitViews, CurrenciesAreTheirDeclarations) {
  for (const BVUnitDescription& row : BVCurrencyUnitConverter::unitCatalog().units()) {
    SCOPED_TRACE(row.identifier);
    const BVDeclaredUnit* unit = shownDeclaration(row);
    if (unit == nullptr) continue;
    EXPECT_EQ(unit->declaration->kind, BVUnitKind::currency);
    EXPECT_EQ(unit->dimension, BVDimension::currency());
  }
}

// The library's physical constants are the values the declarations define.
TEST(UnitViews, ConstantsAreTheDeclarations) {
  const struct {
    BVDecimalNumber (*constant)();
    const char* unit;
  } cases[] = {
      {BVConstants::cConstant_bv, "speed-of-light"},
      {BVConstants::gConstant_bv, "standard-gravity"},
      {BVConstants::electronChargeConstant_bv, "electronvolt"},  // 1 eV in J is e in C
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ASSERT_NE(findDeclaredUnit(c.unit), nullptr);
    EXPECT_EQ(c.constant().scientificStringValue(), findDeclaredUnit(c.unit)->factor.rounded().scientificStringValue());
  }
}

}  // namespace
}  // namespace borvale
