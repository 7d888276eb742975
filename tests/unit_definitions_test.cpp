// The compile-time arithmetic that derives the multipliers from their
// relations.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/internal/BVExact.h"

namespace borvale {
namespace {

using internal::decimal;
using internal::Exact;

struct Derivation {
  BVUnitMultiplier derived;
  const char* value;  // scientificStringValue() of the result
};

// Rounded once, ties to even, and the coefficient kept short: a terminating
// value keeps its own digits (0.3048 stays 3048 × 10^-4, the fast 64-bit
// case), 38 nines and a 5 carry into a 39th digit and come back as 10.
TEST(UnitDefinitions, CompileTimeDerivationsRoundOnceToEven) {
  const Derivation cases[] = {
      {decimal("0.3048"), "3.048E-1"},
      {Exact(231) * decimal("0.0254") * decimal("0.0254") * decimal("0.0254"), "3.785411784E-3"},
      {decimal("1.602176634E-19"), "1.602176634E-19"},
      {Exact(7000) / 16, "4.375E+2"},
      {decimal("1.00000000000000000000000000000000000005"), "1E+0"},
      {decimal("1.00000000000000000000000000000000000015"), "1.0000000000000000000000000000000000002E+0"},
      {decimal("9.99999999999999999999999999999999999995"), "1E+1"},
      {decimal("123456789012345678901234567890123456785E100"), "1.2345678901234567890123456789012345678E+138"},
  };
  for (const Derivation& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.derived.value().scientificStringValue(), c.value);
    EXPECT_EQ(c.derived.compute, nullptr);
  }
  const BVUnitMultiplier foot = decimal("0.3048");
  EXPECT_EQ(foot.mantissa, 3048u);
  EXPECT_EQ(foot.mantissaHigh, 0u);
  EXPECT_EQ(foot.exponent, -4);
}

// Quotients come out as the decimal type's own division gives them, which is
// correctly rounded.
TEST(UnitDefinitions, CompileTimeQuotientsAgreeWithDecimalDivision) {
  struct Case {
    BVUnitMultiplier derived;
    std::uint64_t numerator, denominator;
  } const cases[] = {
      {Exact(1) / 3, 1, 3},
      {Exact(2) / 3, 2, 3},
      {Exact(1000) / 3600, 1000, 3600},
      {Exact(1) / 9192631770, 1, 9192631770},
      {Exact(101325) / 760, 101325, 760},
      {Exact(392040000) / 15499969, 392040000, 15499969},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.numerator << " / " << c.denominator);
    EXPECT_EQ(c.derived.value().scientificStringValue(),
              (BVDecimalNumber(c.numerator) / BVDecimalNumber(c.denominator)).scientificStringValue());
  }
}

}  // namespace
}  // namespace borvale
