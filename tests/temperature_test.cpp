// Temperature: every scale through degrees Celsius, one rounded decimal step
// at a time, Fahrenheit and Rankine there by ÷ 1.8 and back by × 1.8.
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
      {"212", F, C, "100"},  // ÷ 1.8, the inverse of the × 1.8 back
      {"-40", F, C, "-40"},
      {"98.6", F, C, "37"},
      {"212", F, K, "373.15"},
      {"212", F, Ra, "671.67"},
      {"0", F, C, "-17.777777777777777777777777777777777778"},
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
      {"671.67", Ra, C, "100"},
      {"0", Ra, F, "-459.67"},
      {"459.67", Ra, F, "0"},
  });
}

// °F → °C → °F and °C → °F → °C, and the same with Rankine: exact where the
// Celsius value terminates, and otherwise within a unit or two of the 38th
// digit of the largest value on the way (the amount, the other scale's value
// or the scale's offset: 1 °Ra is −272.594444… °C).
TEST(Temperature, FahrenheitAndRankineRoundTripThroughCelsius) {
  const BVTemperatureUnitConverter temperature;
  const struct {
    const char* amount;
    int units;
  } cases[] = {
      {"212", 0}, {"98.6", 0}, {"-40", 0}, {"32", 0}, {"50", 0}, {"-459.67", 0}, {"1.8E+30", 0},
      {"0", 2},   {"1", 2},    {"451", 2}, {"0.1", 2}, {"-123.456", 2}, {"1E+30", 2},
  };
  for (const auto& c : cases) {
    for (const std::uint64_t scale : {F, Ra}) {
      SCOPED_TRACE(::testing::Message() << c.amount << " of scale " << scale);
      const std::string offset = scale == F ? "32" : "491.67";
      const auto largest = [&](const std::string& on) {
        BVDecimalNumber m = BVDecimalNumber::decimalNumberWithString(offset);
        for (const std::string& text : {std::string(c.amount), on}) {
          BVDecimalNumber v = BVDecimalNumber::decimalNumberWithString(text);
          if (v.isNegative()) v = -v;
          if (v > m) m = v;
        }
        return m.stringValue();
      };
      const std::string celsius = convertedText(temperature, c.amount, scale, C);
      EXPECT_TRUE(testing::withinLastDigits(convertedText(temperature, celsius, C, scale), c.amount, c.units,
                                            largest(celsius)))
          << "by way of " << celsius << " °C";
      const std::string degrees = convertedText(temperature, c.amount, C, scale);
      EXPECT_TRUE(testing::withinLastDigits(convertedText(temperature, degrees, scale, C), c.amount, c.units,
                                            largest(degrees)))
          << "by way of " << degrees;
    }
  }
}

TEST(Temperature, AbsentNumberWithDifferentScalesCountsAsZero) {
  const BVTemperatureUnitConverter temperature;
  const BVNumber fromFahrenheit = temperature.convertNumber(BVNumber(), F, C);
  ASSERT_EQ(fromFahrenheit.kind(), BVNumber::Kind::decimal);
  EXPECT_EQ(fromFahrenheit.decimalNumberValue().stringValue(), "-17.777777777777777777777777777777777778");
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
