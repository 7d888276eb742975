// Formatted output of decimal numbers: the library's formatter in the tool's
// notations and money, and through fmt (and std::format where the standard
// library has it) the format options of floating-point numbers; rounding to
// nearest with ties to even on the decimal value everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "borvale/format.h"

namespace borvale {
namespace {

BVDecimalNumber D(const char* text) { return BVDecimalNumber::decimalNumberWithString(text); }

using Notation = BVNumberFormat::Notation;

struct NumberFormatCase {
  const char* value;
  BVNumberFormat format;
  const char* expected;
};

TEST(Format, TheToolsNotationsAndMoney) {
  const std::string largest = "99999999999999999999999999999999999999e127";
  const std::string smallest = "0." + std::string(164, '0') + "1";
  const NumberFormatCase cases[] = {
      // Automatic: plain up to six padding zeros, then scientific.
      {"1.609344", {}, "1.609344"},
      {"0.00062137119223733396961743418436331822159", {}, "0.00062137119223733396961743418436331822159"},
      {"0.0000001", {}, "0.0000001"},  // six zeros after the point
      {"0.00000001", {}, "1E-8"},
      {"1000000", {}, "1000000"},
      {"10000000", {}, "1E+7"},
      {"1000000.001", {}, "1000000.001"},  // zeros among the digits are digits
      {"37000000000", {}, "3.7E+10"},
      {"1.0570008340246154637094605244851272334E-26", {}, "1.0570008340246154637094605244851272334E-26"},
      {"-40", {}, "-40"},
      {"0", {}, "0"},
      {largest.c_str(), {}, "9.9999999999999999999999999999999999999E+164"},
      // Forced notations.
      {"37000000000", {Notation::plain}, "37000000000"},
      {"1e-165", {Notation::plain}, smallest.c_str()},
      {"1.609344", {Notation::scientific}, "1.609344E+0"},
      {"-40", {Notation::scientific}, "-4E+1"},
      {"0", {Notation::scientific}, "0"},
      // Significant digits, ties to even.
      {"0.00062137119223733396961743418436331822159", {.significantDigits = 3}, "0.000621"},
      {"2.5", {.significantDigits = 1}, "2"},
      {"3.5", {.significantDigits = 1}, "4"},
      {"9999999", {.significantDigits = 2}, "1E+7"},
      {"1.609344", {Notation::scientific, 3}, "1.61E+0"},
      // Money: the places rounded, ties to even, and written, zeros padded.
      {"15", BVNumberFormat::money(2), "15.00"},
      {"11.655", BVNumberFormat::money(2), "11.66"},
      {"11.645", BVNumberFormat::money(2), "11.64"},
      {"1234.5", BVNumberFormat::money(0), "1234"},
      {"3.5755", BVNumberFormat::money(3), "3.576"},
      {"0.004", BVNumberFormat::money(2), "0.00"},
      {"-0.004", BVNumberFormat::money(2), "0.00"},
      {"1e20", BVNumberFormat::money(2), "100000000000000000000.00"},
      {"1.5", {Notation::automatic, 0, 3}, "1.500"},
  };
  for (const NumberFormatCase& c : cases) {
    EXPECT_EQ(BVFormatted(D(c.value), c.format), c.expected) << c.value;
    char buf[BVNumberFormat::kMaxLength];
    const char* end = BVFormatToChars(buf, buf + sizeof buf, D(c.value), c.format);
    ASSERT_NE(end, nullptr) << c.value;
    EXPECT_EQ(std::string(static_cast<const char*>(buf), end), c.expected) << c.value;
  }
}

TEST(Format, WhatCannotBeWrittenIsSaid) {
  char buf[8];
  EXPECT_EQ(BVFormatToChars(buf, buf + sizeof buf, D("1.609344"), {}), buf + 8);  // fits exactly
  EXPECT_EQ(BVFormatToChars(buf, buf + 7, D("1.609344"), {}), nullptr);
  EXPECT_EQ(BVFormatToChars(buf, buf + 4, D("15"), BVNumberFormat::money(2)), nullptr);
  // The longest text of all fits kMaxLength.
  std::string longest(BVNumberFormat::kMaxLength, '\0');
  const char* end = BVFormatToChars(longest.data(), longest.data() + longest.size(),
                                    -D("99999999999999999999999999999999999999e127"), BVNumberFormat::money(165));
  EXPECT_EQ(end, longest.data() + longest.size());
  // Rounding past the top of the range, and digits or places out of range.
  EXPECT_THROW(BVFormatted(D("99999999999999999999999999999999999999e127"), {.significantDigits = 1}),
               BVDecimalOverflowError);
  EXPECT_THROW(BVFormatted(D("1"), {.significantDigits = 39}), BVDecimalArgumentError);
  EXPECT_THROW(BVFormatted(D("1"), {.significantDigits = -1}), BVDecimalArgumentError);
  EXPECT_THROW(BVFormatted(D("1"), BVNumberFormat::money(166)), BVDecimalArgumentError);
}

struct FormatCase {
  const char* value;
  const char* format;
  std::string expected;
};

const std::string kLargest = "99999999999999999999999999999999999999e127";

const std::vector<FormatCase>& decimalCases() {
  static const std::vector<FormatCase> cases = {
      // No type: every digit; a precision alone counts significant digits.
      {"1.609344", "{}", "1.609344"},
      {"1.609344", "{:.5}", "1.6093"},
      {"0.33333333333333333333333333333333333333", "{}", "0.33333333333333333333333333333333333333"},
      {"1e-20", "{}", "0.00000000000000000001"},
      // f: six places unless told; ties to even on the decimal itself.
      {"1.609344", "{:.2f}", "1.61"},
      {"1.609344", "{:f}", "1.609344"},
      {"2.675", "{:.2f}", "2.68"},
      {"2.665", "{:.2f}", "2.66"},
      {"0.5", "{:.0f}", "0"},
      {"1.5", "{:.0f}", "2"},
      {"1250", "{:.1f}", "1250.0"},
      {"-0.001", "{:.2f}", "-0.00"},
      {"0.33333333333333333333333333333333333333", "{:.40f}", "0.3333333333333333333333333333333333333300"},
      {"1e30", "{:.1F}", "1000000000000000000000000000000.0"},
      // e: at least two exponent digits; rounding may carry into the exponent.
      {"1.609344", "{:e}", "1.609344e+00"},
      {"1.609344", "{:.2E}", "1.61E+00"},
      {"9.9999", "{:.3e}", "1.000e+01"},
      {"123.456", "{:.0e}", "1e+02"},
      {"0", "{:e}", "0.000000e+00"},
      {"1e-165", "{:e}", "1.000000e-165"},
      // At the top of the range rounding up goes past it, and is still printed.
      {kLargest.c_str(), "{:.2e}", "1.00e+165"},
      {kLargest.c_str(), "{:.3}", "1e+165"},
      // g: %g's choice between the two, trailing zeros dropped.
      {"1.609344", "{:g}", "1.60934"},
      {"1234567.891", "{:.3g}", "1.23e+06"},
      {"100000", "{:g}", "100000"},
      {"1000000", "{:g}", "1e+06"},
      {"0.0001234", "{:g}", "0.0001234"},
      {"0.00001234", "{:G}", "1.234E-05"},
      {"0", "{:g}", "0"},
      {"2.5", "{:.0g}", "2"},
      // Sign, width, fill and alignment.
      {"40", "{:+}", "+40"},
      {"40", "{: }", " 40"},
      {"-40", "{:+.1f}", "-40.0"},
      {"3.5", "{:08.2f}", "00003.50"},
      {"-3.5", "{:08.2f}", "-0003.50"},
      {"3.5", "{:06}", "0003.5"},
      {"3.5", "{:<06}", "3.5   "},
      {"3.5", "{:>6}", "   3.5"},
      {"3.5", "{:6}", "   3.5"},
      {"3.5", "{:*^9}", "***3.5***"},
      {"-3.5", "{:*^8}", "**-3.5**"},
      {"3.5", "{:\u2192>6}", "\u2192\u2192\u21923.5"},
      {"1.609344", "{:10.3}", "      1.61"},
      {"123456789", "{:3}", "123456789"},
  };
  return cases;
}

TEST(Format, DecimalNumbersFollowTheFloatingPointSpec) {
  for (const FormatCase& c : decimalCases()) {
    EXPECT_EQ(fmt::format(fmt::runtime(c.format), D(c.value)), c.expected) << c.value << ' ' << c.format;
#if defined(BORVALE_HAS_STD_FORMAT)
    EXPECT_EQ(std::vformat(c.format, std::make_format_args(D(c.value))), c.expected) << c.value << ' ' << c.format;
#endif
  }
}

TEST(Format, CheckedFormatStringsAndTheDoneWhenExample) {
  const BVDecimalNumber km = D("1.609344");
  EXPECT_EQ(fmt::format("{:.5}", km), "1.6093");
  EXPECT_EQ(fmt::format("{} km = {:.3f} mi", km, km / D("1.609344")), "1.609344 km = 1.000 mi");
}

TEST(Format, NumbersFormatTheirValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    BVNumber value;
    const char* format;
    std::string expected;
  } cases[] = {
      {BVNumber(5), "{}", "5"},
      {BVNumber(5), "{:.2f}", "5.00"},
      {BVNumber(std::numeric_limits<std::uint64_t>::max()), "{}", "18446744073709551615"},
      {BVNumber(std::numeric_limits<std::int64_t>::min()), "{:.3e}", "-9.223e+18"},
      // A double through its shortest digits: 0.1 is 0.1, 2.675 a tie.
      {BVNumber(0.1), "{:.20f}", "0.10000000000000000000"},
      {BVNumber(2.675), "{:.2f}", "2.68"},
      {BVNumber(-0.0), "{}", "0"},
      // Beyond the decimal range, NaN and infinities: the double itself.
      {BVNumber(1e300), "{}", "1e+300"},
      {BVNumber(1e300), "{:.2E}", "1.00E+300"},
      {BVNumber(nan), "{}", "nan"},
      {BVNumber(nan), "{:F}", "NAN"},
      {BVNumber(-inf), "{:>6}", "  -inf"},
      {BVNumber(inf), "{:+}", "+inf"},
      {BVNumber(D("-1.25")), "{:.1f}", "-1.2"},
      {BVNumber(), "{}", "(absent)"},
      {BVNumber(), "{:>10}", "  (absent)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fmt::format(fmt::runtime(c.format), c.value), c.expected) << c.value << ' ' << c.format;
  }
}

TEST(Format, SpecsForOtherTypesAreRefusedWithAReason) {
  const struct {
    const char* format;
    const char* reason;
  } cases[] = {
      {"{:x}", "invalid type for a decimal number: use e, f or g (or E, F, G)"},
      {"{:d}", "invalid type for a decimal number: use e, f or g (or E, F, G)"},
      {"{:#}", "'#' is not supported for decimal numbers"},
      {"{:L}", "'L' is not supported for decimal numbers"},
      {"{:{}}", "width from an argument is not supported for decimal numbers"},
      {"{:.{}}", "precision from an argument is not supported for decimal numbers"},
      {"{:.}", "a precision needs digits after the '.'"},
      {"{:.2fz}", "unexpected characters at the end of the format options"},
      {"{:99999999999}", "the width is too large"},
  };
  for (const auto& c : cases) {
    try {
      (void)fmt::format(fmt::runtime(c.format), D("1"), 5);
      ADD_FAILURE() << c.format << " was accepted";
    } catch (const fmt::format_error& e) {
      EXPECT_STREQ(e.what(), c.reason) << c.format;
    }
  }
}

}  // namespace
}  // namespace borvale
