#include "support/unit_conversion.h"

#include <gtest/gtest.h>

#include <exception>
#include <sstream>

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

}  // namespace borvale::testing
