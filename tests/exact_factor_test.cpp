// The exact factors every unit table is computed from: reduced fractions
// times powers of π, rounded once to the decimal type, ties to even.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "borvale/BVDecimalNumber.h"
#include "units/BVExactFactor.h"

namespace borvale {
namespace {

using internal::BVExactFactor;

BVExactFactor decimal(const char* text) { return BVExactFactor::decimal(text); }

struct Rounding {
  BVExactFactor factor;
  const char* value;  // scientificStringValue() of the rounded factor
};

// Rounded once, ties to even, and the coefficient kept short: a terminating
// value keeps its own digits (0.3048 stays 3048 × 10^-4, the fast 64-bit
// case), 38 nines and a 5 carry into a 39th digit and come back as 10.
TEST(ExactFactor, RoundsOnceToEven) {
  const Rounding cases[] = {
      {decimal("0.3048"), "3.048E-1"},
      {231 * decimal("0.0254") * decimal("0.0254") * decimal("0.0254"), "3.785411784E-3"},
      {decimal("1.602176634E-19"), "1.602176634E-19"},
      {BVExactFactor(7000) / 16, "4.375E+2"},
      {decimal("1.00000000000000000000000000000000000005"), "1E+0"},
      {decimal("1.00000000000000000000000000000000000015"), "1.0000000000000000000000000000000000002E+0"},
      {decimal("9.99999999999999999999999999999999999995"), "1E+1"},
      {decimal("123456789012345678901234567890123456785E100"), "1.2345678901234567890123456789012345678E+138"},
      // π against 100 digits of it: the degree, the parsec, a square degree.
      {BVExactFactor::pi() / 180, "1.7453292519943295769236907684886127134E-2"},
      {648000 * BVExactFactor(149597870700) / BVExactFactor::pi(), "3.0856775814913672789139379577964716107E+16"},
      {BVExactFactor::pi(2) / 32400, "3.0461741978670859934674354937889355356E-4"},
      // Powers of π whose bounds outgrow fixed-width terms: a turn and a
      // degree to high powers, π in the denominator, a long numerator.
      {BVExactFactor(32) * BVExactFactor::pi(5), "9.7926299131290065044077219213899394074E+3"},
      {(BVExactFactor::pi() / 180).power(7), "4.9333459702553347152061278731108913338E-13"},
      {BVExactFactor(7) / BVExactFactor::pi(12), "7.5735512337029863448900272329961488062E-6"},
      {BVExactFactor(2).power(90) * BVExactFactor::pi(99), "2.0442641214789353007414289493642543468E+76"},
  };
  for (const Rounding& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.factor.rounded().scientificStringValue(), c.value);
    EXPECT_EQ(c.factor.multiplier().compute, nullptr);
  }
  const BVUnitMultiplier foot = decimal("0.3048").multiplier();
  EXPECT_EQ(foot.mantissa, 3048u);
  EXPECT_EQ(foot.mantissaHigh, 0u);
  EXPECT_EQ(foot.exponent, -4);
  EXPECT_EQ(foot.ratioDenominator, 0u);  // it terminates: no fraction beside it
}

// Quotients come out as the decimal type's own division gives them, which is
// correctly rounded, with the exact fraction beside them (its factors of ten
// in the exponent) where that has terms of 64 bits; a value with π has none.
TEST(ExactFactor, QuotientsCarryTheirFractions) {
  struct Case {
    BVExactFactor factor;
    std::uint64_t numerator, denominator;
    std::uint64_t ratioNumerator, ratioDenominator;
    int ratioExponent;
  } const cases[] = {
      {BVExactFactor(1) / 3, 1, 3, 1, 3, 0},
      {BVExactFactor(2) / 3, 2, 3, 2, 3, 0},
      {BVExactFactor(1000) / 3600, 1000, 3600, 5, 18, 0},
      {BVExactFactor(1) / 60, 1, 60, 1, 6, -1},
      {BVExactFactor(1) / 9192631770, 1, 9192631770, 1, 919263177, -1},
      {BVExactFactor(101325) / 760, 101325, 760, 20265, 152, 0},
      {BVExactFactor(392040000) / 15499969, 392040000, 15499969, 39204, 15499969, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.numerator << " / " << c.denominator);
    const BVUnitMultiplier m = c.factor.multiplier();
    EXPECT_EQ(m.value().scientificStringValue(),
              (BVDecimalNumber(c.numerator) / BVDecimalNumber(c.denominator)).scientificStringValue());
    EXPECT_EQ(m.ratioNumerator, c.ratioNumerator);
    EXPECT_EQ(m.ratioDenominator, c.ratioDenominator);
    EXPECT_EQ(m.ratioExponent, c.ratioExponent);
  }
  EXPECT_EQ((BVExactFactor::pi() / 180).multiplier().ratioDenominator, 0u);
}

// Lowest terms always, so equal values compare equal however they were
// reached, and π cancels.
TEST(ExactFactor, ArithmeticStaysExactAndReduced) {
  const BVExactFactor foot = decimal("0.3048"), inch = foot / 12;
  EXPECT_EQ(inch, decimal("0.0254"));
  EXPECT_EQ(inch.text(), "127/5000");
  EXPECT_EQ((231 * inch.power(3)).text(), "473176473/125000000000");
  EXPECT_EQ(inch.power(-2), (1 / inch) * (1 / inch));
  EXPECT_EQ(inch.power(0), BVExactFactor(1));
  const BVExactFactor degree = BVExactFactor::pi() / 180, circle = 360 * degree;
  EXPECT_EQ(circle / degree, BVExactFactor(360));
  EXPECT_TRUE((circle / degree).isRational());
  EXPECT_EQ(circle.text(), "2\u03C0");
  EXPECT_EQ(degree.text(), "\u03C0/180");
  EXPECT_EQ(degree.reciprocal().text(), "180/\u03C0");
  EXPECT_EQ(BVExactFactor::pi(2).text(), "\u03C0^2");
  EXPECT_EQ(decimal("273.15") + BVExactFactor(32) * 5 / 9 - BVExactFactor(32) * 5 / 9, decimal("273.15"));
  EXPECT_TRUE(decimal("0.3048").terminates());
  EXPECT_FALSE((BVExactFactor(5) / 18).terminates());
  EXPECT_FALSE(degree.terminates());
}

// A value through a factor, rounded once: exactly where the result has 38
// digits or fewer, correctly rounded otherwise, π included, the sign kept.
TEST(ExactFactor, AppliesToDecimalsRoundingOnce) {
  const struct {
    BVExactFactor factor;
    const char* value;
    const char* result;
  } cases[] = {
      {BVExactFactor(1000) / 3600, "100", "27.777777777777777777777777777777777778"},
      {BVExactFactor(1000) / 3600, "-36", "-10"},
      {BVExactFactor::pi() / 180, "90", "1.5707963267948966192313216916397514421"},
      {BVExactFactor::pi() / 180, "180", "3.1415926535897932384626433832795028842"},
      {180 / BVExactFactor::pi(), "3.1415926535897932384626433832795028842", "180.00000000000000000000000000000000000"},
      {decimal("0.3048"), "1E-100", "3.048E-101"},
      {BVExactFactor(1) / 3, "0", "0"},
      {BVExactFactor(1) / 3, "12345678901234567890123456789012345678", "4115226300411522630041152263004115226"},
      {(BVExactFactor::pi() / 180).power(6), "12345678901234567890123456789012345678",
       "3.4896284003649840062267360186829978190E+26"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " × " << c.factor.text());
    EXPECT_EQ(c.factor.applyTo(BVDecimalNumber::decimalNumberWithString(c.value)),
              BVDecimalNumber::decimalNumberWithString(c.result));
  }
  EXPECT_THROW(decimal("1E100").applyTo(BVDecimalNumber::decimalNumberWithString("1E100")), BVDecimalOverflowError);
}

// What a factor cannot be: a malformed decimal, zero where it divides,
// negative, too long for its terms, or a multiplier the decimal type cannot
// hold.
TEST(ExactFactor, RefusesWhatIsNotAFactor) {
  for (const char* text : {"", ".", "1.2.3", "-1", "1e", "1E+", "0x10", " 1", "1 "}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(BVExactFactor::decimal(text), std::invalid_argument);
  }
  EXPECT_THROW(BVExactFactor(1) / BVExactFactor(0), std::invalid_argument);
  EXPECT_THROW(BVExactFactor(-3), std::invalid_argument);
  EXPECT_THROW(BVExactFactor(1) - BVExactFactor(2), std::domain_error);
  EXPECT_THROW(BVExactFactor(2).power(600), std::overflow_error);
  EXPECT_THROW(decimal("1E150") * decimal("1E150"), std::overflow_error);
  EXPECT_THROW(BVExactFactor(0).multiplier(), std::domain_error);
  EXPECT_THROW((BVExactFactor(1) / 3 / decimal("1E140")).multiplier(), std::domain_error);  // 38 digits below 1E-165
}

// The same code runs in the compiler: a unit table's multipliers are
// constants.
TEST(ExactFactor, WorksInConstantExpressions) {
  constexpr BVUnitMultiplier gallon = (231 * (BVExactFactor::decimal("0.3048") / 12).power(3)).multiplier();
  static_assert(gallon.mantissa == 3785411784u && gallon.exponent == -12);
  constexpr BVUnitMultiplier kmh = (BVExactFactor(1000) / 3600).multiplier();
  static_assert(kmh.ratioNumerator == 5 && kmh.ratioDenominator == 18);
  EXPECT_EQ(gallon.value().stringValue(), "0.003785411784");
}

}  // namespace
}  // namespace borvale
