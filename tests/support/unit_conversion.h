// Conversions written as text, for table-driven tests of the unit tables:
//
//   convertedText(BVTorqueUnitConverter(), "1", BVTorqueUnitPoundForceInch,
//                 BVTorqueUnitOunceForceInch)   // "16": 1 lbf·in is exactly 16 ozf·in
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

// True when the decimal text `got` has the value of `expected`, or with
// `units` above zero lies within that many units of the 38th significant
// digit of `scale` (by default `expected` itself).
bool withinLastDigits(const std::string& got, const std::string& expected, int units, const std::string& scale = {});

// A definitional identity, "amount of unit is otherAmount of otherUnit":
//   {"1", BVMassUnitPoundAvoirdupois, "16", BVMassUnitOunceAvoirdupois}
struct Identity {
  const char* amount;
  std::uint64_t unit;
  const char* otherAmount;
  std::uint64_t otherUnit;
};

// Each identity converted both ways. With `units` 0 both results are exactly
// the other side; otherwise each may differ from it by that many units of
// its 38th significant digit, for identities through a row that no fraction
// holds (one built on π, such as the parsec).
void expectIdentities(const BVUnitConverter& converter, std::initializer_list<Identity> identities, int units = 0);

}  // namespace borvale::testing
