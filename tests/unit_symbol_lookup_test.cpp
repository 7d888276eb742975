// Unit names of the tables as BVUnitCatalog::find reads them: case tells bits
// from bytes and prefixes apart, a symbol in another case is no unit, and a
// name that fits two units is ambiguous.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "borvale/BVAngleUnitConverter.h"
#include "borvale/BVByteUnitConverter.h"
#include "borvale/BVEnergyUnitConverter.h"
#include "borvale/BVInductanceUnitConverter.h"
#include "borvale/BVMagnitudeUnitConverter.h"
#include "borvale/BVTemperatureUnitConverter.h"
#include "borvale/BVTorqueUnitConverter.h"

namespace borvale {
namespace {

TEST(UnitSymbolLookup, CaseTellsBitsFromBytesAndPrefixesApart) {
  const struct {
    const BVUnitCatalog& catalog;
    const char* text;
    std::uint64_t index;
  } cases[] = {
      {BVByteUnitConverter::unitCatalog(), "MiB", BVByteUnitMebibyte},
      {BVByteUnitConverter::unitCatalog(), "Mib", BVByteUnitMebibit},
      {BVByteUnitConverter::unitCatalog(), "Mb", BVByteUnitMegabit},
      {BVByteUnitConverter::unitCatalog(), "MB", BVByteUnitMegabyte},
      {BVByteUnitConverter::unitCatalog(), "b", BVByteUnitBit},
      {BVByteUnitConverter::unitCatalog(), "B", BVByteUnitByte},
      {BVByteUnitConverter::unitCatalog(), "MEGABIT", BVByteUnitMegabit},  // an identifier, any case
      {BVMagnitudeUnitConverter::unitCatalog(), "m", BVMagnitudeUnitMilli},
      {BVMagnitudeUnitConverter::unitCatalog(), "M", BVMagnitudeUnitMega},
      {BVMagnitudeUnitConverter::unitCatalog(), "\u00B5", BVMagnitudeUnitMicro},  // micro sign
      {BVMagnitudeUnitConverter::unitCatalog(), "\u03BC", BVMagnitudeUnitMicro},  // Greek mu
      {BVMagnitudeUnitConverter::unitCatalog(), "u", BVMagnitudeUnitMicro},
      {BVInductanceUnitConverter::unitCatalog(), "\u03BCH", BVInductanceUnitMicrohenry},
      {BVEnergyUnitConverter::unitCatalog(), "N\u00B7m", BVEnergyUnitNewtonMetre},
      {BVTorqueUnitConverter::unitCatalog(), "N\u00B7m", BVTorqueUnitNewtonMetre},
      {BVEnergyUnitConverter::unitCatalog(), "kWh", BVEnergyUnitKilowattHour},
      {BVAngleUnitConverter::unitCatalog(), "\u00B0", BVAngleUnitDegree},
      {BVTemperatureUnitConverter::unitCatalog(), "\u00B0F", BVTemperatureUnitFahrenheit},
      {BVTemperatureUnitConverter::unitCatalog(), "degRe", BVTemperatureUnitReaumur},
      {BVTemperatureUnitConverter::unitCatalog(), "R", BVTemperatureUnitRankine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.catalog.name() << " '" << c.text << "'");
    const BVUnitLookup lookup = c.catalog.find(c.text);
    ASSERT_TRUE(lookup.found);
    EXPECT_EQ(lookup.index, c.index);
  }
}

TEST(UnitSymbolLookup, NamesThatFitTwoUnitsAreAmbiguous) {
  const BVUnitLookup lookup = BVAngleUnitConverter::unitCatalog().find("gradian");  // the gon and the grad
  EXPECT_FALSE(lookup.found);
  EXPECT_TRUE(lookup.ambiguous);
  EXPECT_EQ(lookup.candidates.size(), 2u);
}

// A symbol in the wrong case would be a guess, and often a wrong one ("Mg" is
// a megagram, not a milligram): it finds nothing, and the units it resembles
// are suggested.
TEST(UnitSymbolLookup, SymbolsInAnotherCaseAreSuggestedNotTaken) {
  const struct {
    const BVUnitCatalog& catalog;
    const char* text;
    std::vector<std::uint64_t> suggested;
  } cases[] = {
      {BVByteUnitConverter::unitCatalog(), "mb", {BVByteUnitMegabit, BVByteUnitMegabyte}},
      {BVByteUnitConverter::unitCatalog(), "KB", {BVByteUnitKilobit, BVByteUnitKilobyte}},
      {BVByteUnitConverter::unitCatalog(), "mib", {BVByteUnitMebibit, BVByteUnitMebibyte}},
      {BVByteUnitConverter::unitCatalog(), "MBIT", {BVByteUnitMegabit}},
      {BVEnergyUnitConverter::unitCatalog(), "KWH", {BVEnergyUnitKilowattHour}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.catalog.name() << " '" << c.text << "'");
    const BVUnitLookup lookup = c.catalog.find(c.text);
    EXPECT_FALSE(lookup.found);
    EXPECT_FALSE(lookup.ambiguous);
    for (const std::uint64_t unit : c.suggested)
      EXPECT_NE(std::find(lookup.candidates.begin(), lookup.candidates.end(), unit), lookup.candidates.end()) << unit;
  }
}

}  // namespace
}  // namespace borvale
