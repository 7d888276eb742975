// Formatted output of decimal numbers through fmt (and std::format where the
// standard library has it): the format options of floating-point numbers,
// rounding to nearest with ties to even on the decimal value.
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
