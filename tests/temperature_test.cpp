// Temperature: every scale through degrees Celsius, one rounded decimal step
// at a time, with the twelve-fives step from Fahrenheit and Rankine.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "borvale/BVTemperatureUnitConverter.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

using testing::convertedText;
using testing::expectConversions;

constexpr std::uint64_t C = BVTemperatureUnitCelsius;
constexpr std::uint64_t F = BVTemperatureUnitFahrenheit;
constexpr std::uint64_t K = BVTemperatureUnitKelvin;
constexpr std::uint64_t Re = BVTemperatureUnitReaumur;
constexpr std::uint64_t Ra = BVTemperatureUnitRankine;

TEST(Temperature, ConvertsThroughCelsiusOneRoundedStepAtATime) {
  expectConversions(BVTemperatureUnitConverter(), {
      {"100", C, F, "212"},
      {"37", C, F, "98.6"},
      {"-40", C, F, "-40"},
      {"32", F, C, "0"},
      {"212", F, C, "99.9999999999"},  // × 0.555555555555, not × 5/9
      {"-40", F, C, "-39.99999999996"},
      {"98.6", F, C, "36.999999999963"},
      {"212", F, K, "373.1499999999"},
      {"212", F, Ra, "671.66999999982"},  // through Celsius, not x + 459.67
      {"0", K, C, "-273.15"},
      {"0", K, F, "-459.67"},
      {"0", K, Ra, "0"},
      {"300", K, F, "80.33"},
      {"373.15", K, Ra, "671.67"},
      {"80", Re, C, "100"},
      {"100", C, Re, "80"},
      {"25", Re, K, "304.4"},
      {"1", Re, F, "34.25"},
      {"491.67", Ra, C, "0"},
      {"671.67", Ra, C, "99.9999999999"},
      {"0", Ra, F, "-459.66999999950833"},
      {"459.67", Ra, F, "0.000000000032"},
  });
}

TEST(Temperature, IndicesOutsideTheScalesCountAsCelsius) {
  expectConversions(BVTemperatureUnitConverter(), {
      {"25", C, 5, "25"},
      {"25", 5, F, "77"},
      {"25", F, 5, "-3.888888888885"},
      {"25", 7, 9, "25"},
      {"-3", UINT64_MAX, K, "270.15"},
  });
}

TEST(Temperature, AbsentNumberWithDifferentScalesCountsAsZero) {
  const BVTemperatureUnitConverter temperature;
  const BVNumber fromFahrenheit = temperature.convertNumber(BVNumber(), F, C);
  ASSERT_EQ(fromFahrenheit.kind(), BVNumber::Kind::decimal);
  EXPECT_EQ(fromFahrenheit.decimalNumberValue().stringValue(), "-17.77777777776");
  const BVNumber toFahrenheit = temperature.convertNumber(BVNumber(), C, F);
  ASSERT_EQ(toFahrenheit.kind(), BVNumber::Kind::decimal);
  EXPECT_EQ(toFahrenheit.decimalNumberValue().stringValue(), "32");
  // Two different indices outside the scales still give a new decimal.
  const BVNumber outside = temperature.convertNumber(25, 7, 9);
  ASSERT_EQ(outside.kind(), BVNumber::Kind::decimal);
  EXPECT_EQ(outside.decimalNumberValue(), BVDecimalNumber(25));
}

TEST(Temperature, EqualScalesReturnTheNumberUntouched) {
  const BVTemperatureUnitConverter temperature;
  const BVNumber numbers[] = {BVNumber(5), BVNumber(98.6), BVNumber(), BVNumber(std::uint64_t{7})};
  for (const std::uint64_t unit : {C, F, K, Re, Ra, std::uint64_t{5}, UINT64_MAX}) {
    for (const BVNumber& number : numbers) {
      SCOPED_TRACE(::testing::Message() << number << " at " << unit);
      EXPECT_EQ(temperature.convertNumber(number, unit, unit), number);
    }
  }
}

TEST(Temperature, HasNoMultipliers) {
  EXPECT_THROW(
      {
        try {
          BVTemperatureUnitConverter::multiplierForUnit(C);
        } catch (const std::invalid_argument& e) {
          EXPECT_STREQ(e.what(), "multiplierForUnit: must be overridden");
          throw;
        }
      },
      std::invalid_argument);
}

TEST(Temperature, FactoryReturnsANewConverterEachCall) {
  const auto first = temperatureUnitConverter();
  const auto second = temperatureUnitConverter();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(convertedText(*first, "0", K, C), "-273.15");
}

}  // namespace
}  // namespace borvale
