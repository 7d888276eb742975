// The root converter class on its own, the category classes as bases of a
// caller's own classes, and the library's version symbols.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVTemperatureUnitConverter.h"
#include "borvale/BVUnitConverter.h"
#include "borvale/BVVersion.h"

namespace borvale {
namespace {

// A plain BVUnitConverter has no multipliers: two different units ask for
// one and are refused with the reason the class documents; equal units hand
// the number back without asking.
TEST(UnitConverter, APlainConverterRefusesTwoDifferentUnits) {
  const BVUnitConverter plain;
  for (const BVNumber& number : {BVNumber(5), BVNumber(2.5), BVNumber(), BVNumber(BVDecimalNumber(7))}) {
    try {
      (void)plain.convertNumber(number, 0, 1);
      ADD_FAILURE() << number << " was converted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "multiplierForUnit: must be overridden");
    }
    EXPECT_EQ(plain.convertNumber(number, 3, 3), number);
  }
  EXPECT_THROW(BVUnitConverter::multiplierForUnit(0), std::invalid_argument);
}

// The category classes may be subclassed, as in the first version: a
// subclass converts as its category, and one that supplies multipliers of
// its own through the class-level operation, as the first version's
// categories did, converts with those.
class CountingLength : public BVLengthUnitConverter {
 public:
  BVNumber convertNumber(const BVNumber& number, std::uint64_t from, std::uint64_t to) const override {
    ++calls;
    return BVLengthUnitConverter::convertNumber(number, from, to);
  }
  mutable int calls = 0;
};

class Leagues : public BVLengthUnitConverter {
 public:
  // 0: the metre, 1: the league of 3 miles; no table of rows.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit) {
    return unit == 1 ? BVDecimalNumber(3) * BVLengthUnitConverter::multiplierForUnit(BVLengthUnitMile)
                     : BVDecimalNumber::one();
  }

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
  std::span<const BVUnitDescription> classUnits() const noexcept override { return {}; }
};

class Celsius : public BVTemperatureUnitConverter {};

TEST(UnitConverter, CategoryClassesAreBasesForACallersClasses) {
  const CountingLength counting;
  const BVUnitConverter& converter = counting;
  EXPECT_EQ(converter.convertNumber(1, BVLengthUnitMile, BVLengthUnitKilometre).decimalValue().stringValue(),
            "1.609344");
  EXPECT_EQ(counting.calls, 1);

  const Leagues leagues;
  EXPECT_EQ(leagues.convertNumber(2, 1, 0).decimalValue().stringValue(), "9656.064");  // 2 × 3 × 1609.344 m
  EXPECT_EQ(leagues.convertNumber(9656.064, 0, 1).decimalValue().stringValue(), "2");

  EXPECT_EQ(Celsius().convertNumber(100, BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit)
                .decimalValue()
                .stringValue(),
            "212");
}

// BorvaleVersionNumber is major.minor; BorvaleVersionString the what(1)
// string of the library linked in, "@(#)PROGRAM:Borvale  PROJECT:Borvale-"
// and the major version, a line feed and its terminating zero.
TEST(Version, SymbolsNameTheLibraryLinkedIn) {
  EXPECT_EQ(BorvaleVersionNumber, BORVALE_VERSION_MAJOR + BORVALE_VERSION_MINOR / 10.0);
  EXPECT_EQ(BorvaleVersionNumber, 1.1);
  const std::string expected = "@(#)PROGRAM:Borvale  PROJECT:Borvale-" + std::to_string(BORVALE_VERSION_MAJOR) + "\n";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(BorvaleVersionString)), expected);
  EXPECT_EQ(std::string(BORVALE_VERSION),
            std::to_string(BORVALE_VERSION_MAJOR) + "." + std::to_string(BORVALE_VERSION_MINOR) + "." +
                std::to_string(BORVALE_VERSION_PATCH));
}

}  // namespace
}  // namespace borvale
