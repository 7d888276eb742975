#include "support/unit_conversion.h"

#include <gtest/gtest.h>

#include <exception>
#include <sstream>
#include <string>

namespace borvale::testing {

std::string convertedText(const BVUnitConverter& converter, std::string_view value, std::uint64_t fromUnit,
                          std::uint64_t toUnit) {
  try {
    const BVNumber result =
        converter.convertNumber(BVDecimalNumber::decimalNumberWithString(value), fromUnit, toUnit);
    if (result.kind() == BVNumber::Kind::decimal) return result.decimalNumberValue().stringValue();
    std::ostringstream out;
    out << "(not a decimal number: " << result << ')';
    return out.str();
  } catch (const std::exception& e) {
    return std::string("(threw: ") + e.what() + ')';
  }
}

void expectConversions(const BVUnitConverter& converter, std::initializer_list<ConversionCase> cases) {
  for (const ConversionCase& c : cases) {
    EXPECT_EQ(convertedText(converter, c.value, c.fromUnit, c.toUnit), c.expected)
        << c.value << " from unit " << c.fromUnit << " to unit " << c.toUnit;
  }
}

bool withinLastDigits(const std::string& got, const std::string& expected, int units, const std::string& scale) {
  BVDecimalNumber result;
  if (!BVDecimalNumber::parse(got, result)) return false;
  const BVDecimalNumber exact = BVDecimalNumber::decimalNumberWithString(expected);
  if (result == exact) return true;
  if (units == 0) return false;
  BVDecimalNumber difference = result - exact;
  if (difference.isNegative()) difference = -difference;
  // `units` units of the 38th digit of the scale, whose scientific text
  // ("1.609344E+0") gives the place of its leading digit.
  const std::string scientific =
      BVDecimalNumber::decimalNumberWithString(scale.empty() ? expected : scale).scientificStringValue();
  const int leading = std::stoi(scientific.substr(scientific.find('E') + 1));
  return difference <=
         BVDecimalNumber(units).decimalNumberByMultiplyingByPowerOf10(static_cast<std::int16_t>(leading - 37));
}

void expectIdentities(const BVUnitConverter& converter, std::initializer_list<Identity> identities, int units) {
  for (const Identity& i : identities) {
    const std::string there = convertedText(converter, i.amount, i.unit, i.otherUnit);
    EXPECT_TRUE(withinLastDigits(there, i.otherAmount, units))
        << i.amount << " of unit " << i.unit << " is " << i.otherAmount << " of unit " << i.otherUnit << ", not "
        << there;
    const std::string back = convertedText(converter, i.otherAmount, i.otherUnit, i.unit);
    EXPECT_TRUE(withinLastDigits(back, i.amount, units))
        << i.otherAmount << " of unit " << i.otherUnit << " is " << i.amount << " of unit " << i.unit << ", not "
        << back;
  }
}

}  // namespace borvale::testing
