// Conversions written as text, for table-driven tests of the unit tables:
//
//   convertedText(BVTorqueUnitConverter(), "1", BVTorqueUnitPoundForceInch,
//                 BVTorqueUnitOunceForceInch)   // "16.000000000001274507443362988414967117"
//
// The value goes in as a decimal number parsed from its text; the result comes
// back as its plain decimal text, or a description of what came back instead
// (a number of another kind, an exception), so a failing case prints clearly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "borvale/BVUnitConverter.h"

namespace borvale::testing {

std::string convertedText(const BVUnitConverter& converter, std::string_view value, std::uint64_t fromUnit,
                          std::uint64_t toUnit);

struct ConversionCase {
  const char* value;
  std::uint64_t fromUnit;
  std::uint64_t toUnit;
  const char* expected;  // exact text of the result
};

// One EXPECT per case, each failure naming its case.
void expectConversions(const BVUnitConverter& converter, std::initializer_list<ConversionCase> cases);

}  // namespace borvale::testing
