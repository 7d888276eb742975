// Conversions at the edges of the decimal range, through every category and
// every pair of its units: each gives a result or the documented range
// exception, never a wrong number; a NaN or infinite double gives the
// documented argument error (or comes back untouched between equal units).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVMagnitudeUnitConverter.h"
#include "borvale/BVTemperatureUnitConverter.h"
#include "support/paths.h"
#include "support/unit_conversion.h"

namespace borvale {
namespace {

BVDecimalNumber decimal(const char* text) { return BVDecimalNumber::decimalNumberWithString(text); }

// The largest and smallest magnitudes the type holds, a few values beside
// them, and their negatives.
std::vector<BVDecimalNumber> edgeValues() {
  std::vector<BVDecimalNumber> values = {
      decimal("99999999999999999999999999999999999999e127"),  // the largest
      decimal("1e127"),
      decimal("1e-128"),
      decimal("1e-165"),                                      // the smallest
      decimal("12345678901234567890123456789012345678e-165"),
  };
  const std::size_t positives = values.size();
  for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
  return values;
}

// |a - b| <= |b| × 10^-34: four roundings to 38 digits (there and back) stay
// far inside this.
bool nearlyEqual(const BVDecimalNumber& a, const BVDecimalNumber& b) {
  BVDecimalNumber difference = a - b;
  if (difference.isNegative()) difference = -difference;
  const BVDecimalNumber magnitude = b.isNegative() ? -b : b;
  // Scale whichever side stays inside the range: the bound for large values,
  // the difference for tiny ones.
  try {
    return difference <= magnitude.decimalNumberByMultiplyingByPowerOf10(-34);
  } catch (const BVDecimalUnderflowError&) {
    return difference.decimalNumberByMultiplyingByPowerOf10(34) <= magnitude;
  }
}

enum class Outcome { result, rangeError };

// Converts and reports a result or a range error; any other exception fails
// the test through gtest's handler.
Outcome convert(const BVUnitConverter& converter, const BVDecimalNumber& value, std::uint64_t from,
                std::uint64_t to, BVDecimalNumber& result) {
  try {
    result = converter.convertNumber(value, from, to).decimalValue();
    return Outcome::result;
  } catch (const BVDecimalOverflowError&) {
    return Outcome::rangeError;
  } catch (const BVDecimalUnderflowError&) {
    return Outcome::rangeError;
  }
}

class ConversionEdges : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Currency rates come from the shared fixture, stored before the first
    // use of the class, so no download starts; should one start anyway, it
    // goes nowhere.
    setenv("BORVALE_EXCHANGE_RATES_URL", "http://127.0.0.1:1/", 1);
    std::ifstream in(testing::fixturePath("imf-rms-five-current.tsv"), std::ios::binary);
    ASSERT_TRUE(in) << "missing fixture imf-rms-five-current.tsv";
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(BVCurrencyUnitConverter::loadReportText(report), std::nullopt);
  }

  // The units of a category worth converting: for currency only those with
  // a rate (the others convert as one SDR and log each time, by design).
  static std::vector<std::uint64_t> unitsOf(const BVCategory& category) {
    std::vector<std::uint64_t> units;
    const bool currency = category.catalog().name() == "currency";
    for (std::uint64_t unit = 0; unit < category.catalog().size(); ++unit) {
      if (!currency || BVCurrencyUnitConverter::hasRateForUnit(static_cast<std::int64_t>(unit))) {
        units.push_back(unit);
      }
    }
    return units;
  }
};

TEST_F(ConversionEdges, LinearCategoriesGiveTheRightNumberOrARangeErrorAtTheEdges) {
  const std::vector<BVDecimalNumber> values = edgeValues();
  for (const BVCategory& category : BVCategories()) {
    const std::string_view name = category.catalog().name();
    if (name == "temperature") continue;  // affine: its own test below
    const auto converter = category.makeConverter();
    const std::vector<std::uint64_t> units = unitsOf(category);
    std::size_t results = 0;
    for (const std::uint64_t from : units) {
      for (const std::uint64_t to : units) {
        if (from == to) continue;
        for (const BVDecimalNumber& value : values) {
          BVDecimalNumber there;
          if (convert(*converter, value, from, to, there) == Outcome::rangeError) continue;
          ++results;
          // Multipliers are positive: the sign stays and nothing vanishes.
          ASSERT_FALSE(there.isZero()) << name << ' ' << value << " from " << from << " to " << to;
          ASSERT_EQ(there.isNegative(), value.isNegative()) << name << ' ' << value << " from " << from
                                                             << " to " << to << " gave " << there;
          // And the way back, when it stays in range, lands where it began.
          BVDecimalNumber back;
          if (convert(*converter, there, to, from, back) == Outcome::rangeError) continue;
          ASSERT_TRUE(nearlyEqual(back, value)) << name << ' ' << value << " from " << from << " to "
                                                << to << " gave " << there << ", back " << back;
        }
      }
    }
    EXPECT_GT(results, 0u) << name << ": no edge value converted at all";
  }
}

TEST_F(ConversionEdges, TemperatureGivesAResultOrARangeErrorAtTheEdges) {
  const auto converter = BVFindCategory("temperature")->makeConverter();
  const std::size_t scales = BVFindCategory("temperature")->catalog().size();
  for (std::uint64_t from = 0; from < scales; ++from) {
    for (std::uint64_t to = 0; to < scales; ++to) {
      for (const BVDecimalNumber& value : edgeValues()) {
        BVDecimalNumber result;
        convert(*converter, value, from, to, result);  // any other exception fails the test
      }
    }
  }
  // The largest value gives a result out of range whenever a factor above
  // one applies: Celsius to Fahrenheit multiplies by 1.8.
  BVDecimalNumber result;
  EXPECT_EQ(convert(*converter, edgeValues().front(), BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit,
                    result),
            Outcome::rangeError);
}

// Steps may leave the decimal range as long as the result is back in it:
// each step is still rounded to 38 digits.
TEST(ConversionRange, OnlyTheResultHasToFitTheRange) {
  struct Case {
    const char* category;
    const char* value;
    std::uint64_t from, to;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // 1e150 × 1e24 = 1e174, ÷ 1e21
      {"magnitude", "1e150", BVMagnitudeUnitYotta, BVMagnitudeUnitZetta, "1" + std::string(153, '0')},
      // 1e-150 × 1e-24 = 1e-174, ÷ 1e-21
      {"magnitude", "1e-150", BVMagnitudeUnitYocto, BVMagnitudeUnitZepto, "0." + std::string(152, '0') + "1"},
      // 3e-165 × 1.8 = 5.4e-165, which the type cannot hold, + 32
      {"temperature", "3e-165", BVTemperatureUnitCelsius, BVTemperatureUnitFahrenheit, "32"},
      // 1e-165 ÷ 0.8 = 1.25e-165, × 1.8, + 32
      {"temperature", "1e-165", BVTemperatureUnitReaumur, BVTemperatureUnitFahrenheit, "32"},
  };
  for (const Case& c : cases) {
    const auto converter = BVFindCategory(c.category)->makeConverter();
    EXPECT_EQ(testing::convertedText(*converter, c.value, c.from, c.to), c.expected)
        << c.category << ' ' << c.value << " from " << c.from << " to " << c.to;
  }
  // A result outside the range is still an error, and says which operation.
  const auto magnitude = BVFindCategory("magnitude")->makeConverter();
  try {
    magnitude->convertNumber(decimal("1e150"), BVMagnitudeUnitYotta, BVMagnitudeUnitYocto);
    ADD_FAILURE() << "1e150 yotta in yocto (1e198) was converted";
  } catch (const BVDecimalOverflowError& e) {
    EXPECT_EQ(std::string(e.what()), "decimal overflow: result of conversion exceeds 38 digits × 10^127");
  }
  EXPECT_THROW(magnitude->convertNumber(decimal("1e-150"), BVMagnitudeUnitYocto, BVMagnitudeUnitYotta),
               BVDecimalUnderflowError);
}

TEST_F(ConversionEdges, NaNAndInfinitiesAreArgumentErrorsBetweenDifferentUnits) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (const BVCategory& category : BVCategories()) {
    const auto converter = category.makeConverter();
    const std::vector<std::uint64_t> units = unitsOf(category);
    ASSERT_GE(units.size(), 2u) << category.catalog().name();
    for (const double value : bad) {
      EXPECT_THROW(converter->convertNumber(value, units[0], units[1]), BVDecimalArgumentError)
          << category.catalog().name() << ' ' << value;
      // Between equal units the number comes back as it was given.
      const BVNumber same = converter->convertNumber(value, units[1], units[1]);
      EXPECT_EQ(same, BVNumber(value)) << category.catalog().name() << ' ' << value;
    }
  }
}

}  // namespace
}  // namespace borvale
