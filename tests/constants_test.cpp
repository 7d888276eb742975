// The seven constants: three exact values built from mantissa and exponent,
// four parsed from 101-digit texts and rounded to the 38 digits held.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "borvale/BVConstants.h"

namespace borvale {
namespace {

using Constant = BVDecimalNumber (*)();

TEST(Constants, PhysicalConstantsAreExact) {
  struct Case {
    Constant constant;
    std::uint64_t mantissa;
    std::int16_t exponent;
    const char* text;
  } const cases[] = {
      {BVConstants::cConstant_bv, 299792458, 0, "299792458"},
      {BVConstants::gConstant_bv, 980665, -5, "9.80665"},
      // The elementary charge, exact since the SI of 2019.
      {BVConstants::electronChargeConstant_bv, 1602176634, -28, "0.0000000000000000001602176634"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.constant(), BVDecimalNumber::decimalNumberWithMantissa(c.mantissa, c.exponent, false));
    EXPECT_EQ(c.constant().stringValue(), c.text);
  }
}

TEST(Constants, MathematicalConstantsKeepTheir38LeadingDigitsRounded) {
  struct Case {
    Constant constant;
    const char* prefix37;  // the first 37 significant digits
    const char* rounded38;
  } const cases[] = {
      {BVConstants::piConstant_bv, "3.141592653589793238462643383279502884", "3.1415926535897932384626433832795028842"},
      {BVConstants::tauConstant_bv, "6.283185307179586476925286766559005768", "6.2831853071795864769252867665590057684"},
      {BVConstants::eConstant_bv, "2.718281828459045235360287471352662497", "2.7182818284590452353602874713526624978"},
      {BVConstants::phiConstant_bv, "1.618033988749894848204586834365638117", "1.6180339887498948482045868343656381177"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounded38);
    const std::string text = c.constant().stringValue();
    EXPECT_EQ(text.substr(0, std::string(c.prefix37).size()), c.prefix37);
    EXPECT_EQ(text, c.rounded38);
  }
}

TEST(Constants, TauIsItsOwnTextNotTwicePi) {
  // τ's text rounds up in its 38th digit (…0057683|94…). At 38 digits twice
  // the rounded π happens to give the same value, so this pins the value τ
  // must have; it cannot tell by value alone how it was built.
  EXPECT_EQ(BVConstants::tauConstant_bv(),
            BVDecimalNumber::decimalNumberWithString(
                "6.2831853071795864769252867665590057683943387987502116419498891846156328125724179972560696506842341358"));
  EXPECT_EQ(BVConstants::tauConstant_bv().stringValue(), "6.2831853071795864769252867665590057684");
}

TEST(Constants, EveryCallGivesAnEqualFreshValue) {
  for (const Constant constant :
       {BVConstants::piConstant_bv, BVConstants::tauConstant_bv, BVConstants::eConstant_bv,
        BVConstants::phiConstant_bv, BVConstants::cConstant_bv, BVConstants::electronChargeConstant_bv,
        BVConstants::gConstant_bv}) {
    const BVDecimalNumber first = constant();
    const BVDecimalNumber second = constant();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.stringValue(), second.stringValue());
  }
}

}  // namespace
}  // namespace borvale
