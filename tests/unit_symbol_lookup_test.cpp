// The unit names of these categories as BVUnitCatalog::find reads them: every
// name leads to its own unit, case tells bits from bytes and prefixes apart,
// and a name that fits two units is reported as ambiguous.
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
#include "support/unit_names.h"

namespace borvale {
namespace {

using testing::registeredCategory;
using testing::tableNames;
using testing::unitSymbols;

TEST(UnitSymbolLookup, EveryNameFindsItsOwnUnitOrIsReportedAmbiguous) {
  for (const std::string_view categoryName : tableNames()) {
    const BVCategory* category = registeredCategory(categoryName);
    ASSERT_NE(category, nullptr);
    const BVUnitCatalog& catalog = category->catalog();
    for (std::uint64_t unit = 0; unit < catalog.size(); ++unit) {
      std::vector<std::string_view> names = unitSymbols(catalog[unit]);
      names.push_back(catalog[unit].identifier);
      for (const std::string_view name : names) {
        SCOPED_TRACE(::testing::Message() << categoryName << " '" << name << "'");
        const BVUnitLookup lookup = catalog.find(name);
        if (lookup.found) {
          EXPECT_EQ(lookup.index, unit);
        } else {
          // The one name given to two units on purpose: both are offered.
          EXPECT_EQ(name, "gradian");
          EXPECT_TRUE(lookup.ambiguous);
          EXPECT_NE(std::find(lookup.candidates.begin(), lookup.candidates.end(), unit), lookup.candidates.end());
        }
      }
    }
  }
}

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
      {BVByteUnitConverter::unitCatalog(), "MBIT", BVByteUnitMegabit},  // one unit when case is ignored
      {BVMagnitudeUnitConverter::unitCatalog(), "m", BVMagnitudeUnitMilli},
      {BVMagnitudeUnitConverter::unitCatalog(), "M", BVMagnitudeUnitMega},
      {BVMagnitudeUnitConverter::unitCatalog(), "\u00B5", BVMagnitudeUnitMicro},  // micro sign
      {BVMagnitudeUnitConverter::unitCatalog(), "\u03BC", BVMagnitudeUnitMicro},  // Greek mu
      {BVMagnitudeUnitConverter::unitCatalog(), "u", BVMagnitudeUnitMicro},
      {BVInductanceUnitConverter::unitCatalog(), "\u03BCH", BVInductanceUnitMicrohenry},
      {BVEnergyUnitConverter::unitCatalog(), "N\u00B7m", BVEnergyUnitNewtonMetre},
      {BVTorqueUnitConverter::unitCatalog(), "N\u00B7m", BVTorqueUnitNewtonMetre},
      {BVEnergyUnitConverter::unitCatalog(), "kwh", BVEnergyUnitKilowattHour},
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
  const struct {
    const BVUnitCatalog& catalog;
    const char* text;
  } cases[] = {
      {BVByteUnitConverter::unitCatalog(), "mb"},        // megabit or megabyte, ignoring case
      {BVByteUnitConverter::unitCatalog(), "KB"},        // kilobit or kilobyte, ignoring case
      {BVByteUnitConverter::unitCatalog(), "mib"},       // mebibit or mebibyte, ignoring case
      {BVAngleUnitConverter::unitCatalog(), "gradian"},  // the gon and the grad
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.catalog.name() << " '" << c.text << "'");
    const BVUnitLookup lookup = c.catalog.find(c.text);
    EXPECT_FALSE(lookup.found);
    EXPECT_TRUE(lookup.ambiguous);
    EXPECT_GE(lookup.candidates.size(), 2u);
  }
}

}  // namespace
}  // namespace borvale
