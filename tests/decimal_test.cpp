// The decimal type: exact construction, one rounding to 38 digits (ties to
// even), range limits, text in and out, doubles, equality and hashing, and
// that none of the arithmetic or text conversion touches the heap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "core/internal/uint128.h"

// Every allocation of the program is counted, so a test can prove that a
// block of code allocates nothing.
namespace {
std::size_t gAllocations = 0;
// Out of line, so the compiler does not pair free() with operator new.
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace borvale {
namespace {

BVDecimalNumber D(std::string_view text) { return BVDecimalNumber::decimalNumberWithString(text); }

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

const std::string k38Nines = repeat('9', 38);
const std::string kPi =
    "3.1415926535897932384626433832795028841971693993751058209749445923078164062862089986280348253421170679";

// --- text in and out -------------------------------------------------------

struct TextCase {
  std::string text;
  std::string printed;
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DecimalTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalTextTest, ParsesAndPrintsInPlainNotation) {
  const auto& c = GetParam();
  EXPECT_EQ(D(c.text).stringValue(), c.printed) << c.text;
  BVDecimalNumber parsed;
  ASSERT_TRUE(BVDecimalNumber::parse(c.text, parsed)) << c.text;
  EXPECT_EQ(parsed.stringValue(), c.printed);
  // What is printed reads back as the same value.
  EXPECT_EQ(D(c.printed), parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTextTest,
    ::testing::Values(
        TextCase{"0", "0"}, TextCase{"-0", "0"}, TextCase{"-0.000e5", "0"}, TextCase{"+5", "5"},
        TextCase{"5.", "5"}, TextCase{".5", "0.5"}, TextCase{"1.5E-3", "0.0015"}, TextCase{"-40", "-40"},
        TextCase{"1e-19", "0.0000000000000000001"}, TextCase{"8e24", "8000000000000000000000000"},
        TextCase{"000123.4500", "123.45"}, TextCase{"1.000", "1"}, TextCase{"1e+3", "1000"},
        TextCase{"0.000000000000000000000000000000000000000000000000012", "0.000000000000000000000000000000000000000000000000012"},
        TextCase{"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        TextCase{"-1234567890123456789.0123456789012345678", "-1234567890123456789.0123456789012345678"},
        // The 39th significant digit decides: below half, above half, ties to even.
        TextCase{"1.00000000000000000000000000000000000004", "1"},
        TextCase{"1.00000000000000000000000000000000000006", "1.0000000000000000000000000000000000001"},
        TextCase{"1.00000000000000000000000000000000000005", "1"},
        TextCase{"1.00000000000000000000000000000000000015", "1.0000000000000000000000000000000000002"},
        TextCase{"1.000000000000000000000000000000000000050000000000000001", "1.0000000000000000000000000000000000001"},
        TextCase{"123456789012345678901234567890123456785", "123456789012345678901234567890123456780"},
        TextCase{"123456789012345678901234567890123456775", "123456789012345678901234567890123456780"},
        TextCase{repeat('9', 39), "1" + repeat('0', 39)},
        TextCase{"0." + repeat('0', 40) + repeat('9', 39), "0." + repeat('0', 39) + "1"},
        // Leading zeros are not significant, however many there are.
        TextCase{repeat('0', 3000) + "1.5", "1.5"}, TextCase{"0." + repeat('0', 100) + "25", "0." + repeat('0', 100) + "25"},
        // Thousands of digits round to 38.
        TextCase{"0." + repeat('3', 5000), "0." + repeat('3', 38)},
        TextCase{"2." + repeat('0', 4000) + "1", "2"}, TextCase{"0e99999999999", "0"},
        TextCase{"0.00e-99999999999999999999", "0"},
        // The ends of the range.
        TextCase{"1e-165", "0." + repeat('0', 164) + "1"}, TextCase{"10e-166", "0." + repeat('0', 164) + "1"},
        TextCase{k38Nines + "e127", k38Nines + repeat('0', 127)}, TextCase{"1e130", "1" + repeat('0', 130)},
        TextCase{"1000e-168", "0." + repeat('0', 164) + "1"}));

// Text that is not a number: what parse(text) reports, the message that
// says it, and the same message from the throwing form.
struct BadTextCase {
  std::string text;
  BVDecimalParseError error;
  std::size_t position;
  std::string reason;  // the message after `not a decimal number: "<text>": `
  std::string shown = text;  // the text as the message quotes it
  friend void PrintTo(const BadTextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class DecimalBadTextTest : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(DecimalBadTextTest, SaysWhatIsWrongAndWhere) {
  const auto& c = GetParam();
  const BVDecimalParseResult result = BVDecimalNumber::parse(c.text);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.position, c.position);
  const std::string message = "not a decimal number: \"" + c.shown + "\": " + c.reason;
  EXPECT_EQ(result.message(c.text), message);
  try {
    D(c.text);
    ADD_FAILURE() << "accepted \"" << c.text << "\"";
  } catch (const BVDecimalArgumentError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  BVDecimalNumber out = 7;
  EXPECT_FALSE(BVDecimalNumber::parse(c.text, out));
  EXPECT_EQ(out, BVDecimalNumber(7)) << "failed parse must leave the target alone";
}

using E = BVDecimalParseError;
INSTANTIATE_TEST_SUITE_P(
    BadText, DecimalBadTextTest,
    ::testing::Values(BadTextCase{"", E::empty, 0, "the text is empty"},
                      BadTextCase{"+", E::noDigits, 1, "no digits"}, BadTextCase{"-", E::noDigits, 1, "no digits"},
                      BadTextCase{".", E::noDigits, 1, "no digits"},
                      BadTextCase{"e5", E::unexpectedCharacter, 0, "unexpected \"e\" at character 1"},
                      BadTextCase{"1e", E::noExponentDigits, 2, "no digits in the exponent"},
                      BadTextCase{"1e+", E::noExponentDigits, 3, "no digits in the exponent"},
                      BadTextCase{"1e-", E::noExponentDigits, 3, "no digits in the exponent"},
                      BadTextCase{"1ex", E::noExponentDigits, 2, "no digits in the exponent, \"x\" at character 3"},
                      BadTextCase{"1.2.3", E::unexpectedCharacter, 3, "unexpected \".\" at character 4"},
                      BadTextCase{"1..5", E::unexpectedCharacter, 2, "unexpected \".\" at character 3"},
                      BadTextCase{" 1", E::unexpectedCharacter, 0, "unexpected \" \" at character 1"},
                      BadTextCase{"1 ", E::unexpectedCharacter, 1, "unexpected \" \" at character 2"},
                      BadTextCase{"\t1", E::unexpectedCharacter, 0, "unexpected \"\\x09\" at character 1", "\\x091"},
                      BadTextCase{"abc", E::unexpectedCharacter, 0, "unexpected \"a\" at character 1"},
                      BadTextCase{"1,5", E::unexpectedCharacter, 1, "unexpected \",\" at character 2"},
                      BadTextCase{"0x10", E::unexpectedCharacter, 1, "unexpected \"x\" at character 2"},
                      BadTextCase{"--1", E::unexpectedCharacter, 1, "unexpected \"-\" at character 2"},
                      BadTextCase{"1e1.5", E::unexpectedCharacter, 3, "unexpected \".\" at character 4"},
                      BadTextCase{"+.e1", E::unexpectedCharacter, 2, "unexpected \"e\" at character 3"},
                      BadTextCase{"inf", E::unexpectedCharacter, 0, "unexpected \"i\" at character 1"},
                      BadTextCase{"nan", E::unexpectedCharacter, 0, "unexpected \"n\" at character 1"},
                      // A character of several bytes is named whole.
                      BadTextCase{"\u0661", E::unexpectedCharacter, 0, "unexpected \"\u0661\" at character 1"},
                      BadTextCase{"1_000", E::unexpectedCharacter, 1, "unexpected \"_\" at character 2"},
                      BadTextCase{"1.5f", E::unexpectedCharacter, 3, "unexpected \"f\" at character 4"}));

TEST(DecimalText, ParseReportsNumbersAndTheRange) {
  const BVDecimalParseResult number = BVDecimalNumber::parse("-1.5e3");
  ASSERT_TRUE(number);
  EXPECT_EQ(number.value, BVDecimalNumber(-1500));
  EXPECT_EQ(number.message("-1.5e3"), "");
  const BVDecimalParseResult above = BVDecimalNumber::parse("1e200");
  EXPECT_EQ(above.error, BVDecimalParseError::overflow);
  EXPECT_EQ(above.message("1e200"), "not a decimal number: \"1e200\": above the range (38 digits × 10^127)");
  EXPECT_EQ(BVDecimalNumber::parse("1e-200").error, BVDecimalParseError::underflow);
  // Digits beyond the 38th are rounded, and said to be unless they are zeros.
  EXPECT_FALSE(number.rounded);
  const BVDecimalParseResult long39 = BVDecimalNumber::parse("123456789012345678901234567890123456789");
  EXPECT_TRUE(long39.rounded);
  EXPECT_EQ(long39.value.stringValue(), "123456789012345678901234567890123456790");
  EXPECT_TRUE(BVDecimalNumber::parse("1.000000000000000000000000000000000000001").rounded);
  EXPECT_FALSE(BVDecimalNumber::parse("1.000000000000000000000000000000000000000000").rounded);
  EXPECT_FALSE(BVDecimalNumber::parse("12345678901234567890123456789012345678000000").rounded);
}

TEST(DecimalText, ErrorMessageShortensVeryLongText) {
  try {
    D(repeat('1', 500) + "x");
    FAIL();
  } catch (const BVDecimalArgumentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "not a decimal number: \"" + repeat('1', 57) + "...\": unexpected \"x\" at character 501");
  }
}

TEST(DecimalText, ValuesOutsideTheRangeThrowOverflowOrUnderflow) {
  for (const char* text : {"1e99999999999", "1e99999999999999999999999999", "-1e200", "1e165",
                           "9.99999999999999999999999999999999999995e164"}) {
    EXPECT_THROW(D(text), BVDecimalOverflowError) << text;
    BVDecimalNumber out;
    EXPECT_FALSE(BVDecimalNumber::parse(text, out)) << text;
  }
  for (const char* text : {"1e-99999999999", "1e-166", "1.5e-165", "-3e-200"}) {
    EXPECT_THROW(D(text), BVDecimalUnderflowError) << text;
    BVDecimalNumber out;
    EXPECT_FALSE(BVDecimalNumber::parse(text, out)) << text;
  }
  try {
    D("1e200");
    FAIL();
  } catch (const BVDecimalOverflowError& e) {
    EXPECT_EQ(std::string(e.what()), "decimal overflow: the value of \"1e200\" exceeds 38 digits × 10^127");
  }
}

TEST(DecimalText, LongestTextFitsTheDocumentedLength) {
  const BVDecimalNumber tiny = -D("1." + repeat('1', 37) + "e-128");  // 38 digits ending at 10^-165
  const BVDecimalNumber huge = -D(k38Nines + "e127");
  EXPECT_EQ(tiny.stringValue().size(), BVDecimalNumber::kMaxStringLength);
  EXPECT_EQ(huge.stringValue().size(), 1u + 165u);

  char buf[BVDecimalNumber::kMaxStringLength];
  EXPECT_EQ(tiny.toChars(buf, buf + sizeof buf), buf + sizeof buf);
  EXPECT_EQ(tiny.toChars(buf, buf + sizeof buf - 1), nullptr);
  EXPECT_EQ(BVDecimalNumber(0).toChars(buf, buf), nullptr);
}

TEST(DecimalText, StreamsTheSameText) {
  std::ostringstream os;
  os << D("-12.50") << ' ' << BVDecimalNumber() << ' ' << D("1e3");
  EXPECT_EQ(os.str(), "-12.5 0 1000");
}

TEST(DecimalText, ReadsTheLongestNumberFromAStream) {
  struct Case {
    std::string input;
    std::string read;  // empty: the read fails and the value stays 7
    std::string rest;  // what is left in the stream
  };
  const std::vector<Case> cases = {
      {"  12.5kg", "12.5", "kg"}, {"1e3 -2", "1000", " -2"}, {".5", "0.5", ""},      {"5.", "5", ""},
      {"1e+2x", "100", "x"},      {"1.2.3", "1.2", ".3"},   {"-0.0", "0", ""},      {"-", "", ""},
      {"1e", "", ""},             {"1ex", "", "x"},         {"1e999", "", ""},     {"", "", ""},
      {"abc", "", "abc"},         {".e1", "", "e1"}};
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    BVDecimalNumber value = 7;
    in >> value;
    if (c.read.empty()) {
      EXPECT_TRUE(in.fail()) << c.input;
      EXPECT_EQ(value, BVDecimalNumber(7)) << c.input;
    } else {
      EXPECT_FALSE(in.fail()) << c.input;
      EXPECT_EQ(value.stringValue(), c.read) << c.input;
    }
    in.clear();
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.rest) << c.input;
  }
  std::istringstream numbers("3 1.5e1\n-2");
  BVDecimalNumber a, b, c;
  EXPECT_TRUE(numbers >> a >> b >> c);
  EXPECT_EQ(a + b + c, BVDecimalNumber(16));
}

// --- construction ------------------------------------------------------------

TEST(DecimalConstruction, IntegersAreExact) {
  EXPECT_EQ(BVDecimalNumber(std::numeric_limits<std::int64_t>::min()).stringValue(), "-9223372036854775808");
  EXPECT_EQ(BVDecimalNumber(std::numeric_limits<std::uint64_t>::max()).stringValue(), "18446744073709551615");
  EXPECT_EQ(BVDecimalNumber(-40).stringValue(), "-40");
  EXPECT_FALSE(BVDecimalNumber(0).isNegative());
  EXPECT_EQ(BVDecimalNumber::one(), D("1"));
  EXPECT_TRUE(BVDecimalNumber::zero().isZero());
}

struct MantissaCase {
  std::uint64_t mantissa;
  std::int16_t exponent;
  bool negative;
  std::string printed;  // empty: overflow; "-": underflow
  friend void PrintTo(const MantissaCase& c, std::ostream* os) {
    *os << (c.negative ? "-" : "") << c.mantissa << "e" << c.exponent;
  }
};

class DecimalMantissaTest : public ::testing::TestWithParam<MantissaCase> {};

TEST_P(DecimalMantissaTest, BuildsExactlyOrReportsTheRange) {
  const auto& c = GetParam();
  if (c.printed.empty()) {
    EXPECT_THROW(BVDecimalNumber::decimalNumberWithMantissa(c.mantissa, c.exponent, c.negative), BVDecimalOverflowError);
  } else if (c.printed == "-") {
    EXPECT_THROW(BVDecimalNumber::decimalNumberWithMantissa(c.mantissa, c.exponent, c.negative),
                 BVDecimalUnderflowError);
  } else {
    EXPECT_EQ(BVDecimalNumber::decimalNumberWithMantissa(c.mantissa, c.exponent, c.negative).stringValue(), c.printed);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mantissas, DecimalMantissaTest,
    ::testing::Values(MantissaCase{9223372036854775808ULL, 0, false, "9223372036854775808"},
                      MantissaCase{18446744073709551615ULL, 0, false, "18446744073709551615"},
                      MantissaCase{18446744073709551615ULL, -20, true, "-0.18446744073709551615"},
                      MantissaCase{1609344, -3, false, "1609.344"},
                      MantissaCase{147867647813, -16, false, "0.0000147867647813"},
                      MantissaCase{0, 32767, true, "0"}, MantissaCase{0, -32768, false, "0"},
                      MantissaCase{1, 130, false, "1" + repeat('0', 130)},
                      MantissaCase{1, 164, false, "1" + repeat('0', 164)},
                      MantissaCase{10, -166, false, "0." + repeat('0', 164) + "1"},
                      MantissaCase{1, 165, false, ""}, MantissaCase{18446744073709551615ULL, 146, false, ""},
                      MantissaCase{1, 200, false, ""}, MantissaCase{1, 32767, true, ""},
                      MantissaCase{1, -166, false, "-"}, MantissaCase{15, -167, false, "-"},
                      MantissaCase{1, -32768, false, "-"}));

TEST(DecimalConstruction, MantissaOutOfRangeMessageNamesTheValue) {
  try {
    BVDecimalNumber::decimalNumberWithMantissa(1, 200, false);
    FAIL();
  } catch (const BVDecimalOverflowError& e) {
    EXPECT_EQ(std::string(e.what()), "decimal overflow: 1 × 10^200 exceeds 38 digits × 10^127");
  }
}

// A coefficient of up to 38 digits in two halves, as coefficientHigh() and
// coefficientLow() give it back; 10^38 and more is not a coefficient.
TEST(DecimalConstruction, WideCoefficientsBuildExactly) {
  const BVDecimalNumber third = D("0.27777777777777777777777777777777777778");
  const BVDecimalNumber rebuilt = BVDecimalNumber::decimalNumberWithCoefficient(
      third.coefficientHigh(), third.coefficientLow(), static_cast<std::int16_t>(third.exponent()), false);
  EXPECT_EQ(rebuilt.stringValue(), "0.27777777777777777777777777777777777778");
  EXPECT_EQ(BVDecimalNumber::decimalNumberWithCoefficient(third.coefficientHigh(), third.coefficientLow(), 0, true),
            -D("27777777777777777777777777777777777778"));
  EXPECT_EQ(BVDecimalNumber::decimalNumberWithCoefficient(0, 1609344, -3, false), D("1609.344"));
  const BVDecimalNumber largest = D("99999999999999999999999999999999999999");
  EXPECT_EQ(BVDecimalNumber::decimalNumberWithCoefficient(largest.coefficientHigh(), largest.coefficientLow(), 127,
                                                          false),
            D("99999999999999999999999999999999999999e127"));
  // 10^38 = 0x4B3B4CA85A86C47A × 2^64 + 0x098A224000000000.
  EXPECT_THROW(BVDecimalNumber::decimalNumberWithCoefficient(0x4B3B4CA85A86C47A, 0x098A224000000000, 0, false),
               BVDecimalArgumentError);
  EXPECT_THROW(BVDecimalNumber::decimalNumberWithCoefficient(largest.coefficientHigh(), largest.coefficientLow(), 128,
                                                             false),
               BVDecimalOverflowError);
  // Below the range, trailing zeros are traded for exponent where there are any.
  const BVDecimalNumber tens = D("10000000000000000000000000000000000000");
  EXPECT_EQ(BVDecimalNumber::decimalNumberWithCoefficient(tens.coefficientHigh(), tens.coefficientLow(), -200, false),
            D("1e-163"));
  EXPECT_THROW(BVDecimalNumber::decimalNumberWithCoefficient(third.coefficientHigh(), third.coefficientLow(), -200,
                                                             false),
               BVDecimalUnderflowError);
}

TEST(DecimalConstruction, DoublesTakeTheirShortestRoundTripDigits) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.1, "0.1"},        {-2.5, "-2.5"},      {123456.789, "123456.789"}, {1e-5, "0.00001"},
      {0.0, "0"},          {-0.0, "0"},         {1e22, "10000000000000000000000"},
      {1.0 / 3.0, "0.3333333333333333"},        {9007199254740993.0, "9007199254740992"},
      {1e-160, "0." + repeat('0', 159) + "1"},
      // Integral doubles of 2^53 and more: their shortest digits, not every
      // binary digit.
      {18446744073709551616.0, "18446744073709552000"}, {9223372036854775808.0, "9223372036854776000"},
      {9007199254740994.0, "9007199254740994"},         {1e23, "100000000000000000000000"},
      {-1180591620717411303424.0, "-1180591620717411300000"},
      {1267650600228229401496703205376.0, "1267650600228229400000000000000"}};
  for (const auto& [value, printed] : cases) {
    EXPECT_EQ(BVDecimalNumber(value).stringValue(), printed) << value;
    EXPECT_EQ(BVDecimalNumber::decimalNumberWithDouble(value).doubleValue(), value) << value;
  }
  EXPECT_FALSE(BVDecimalNumber(-0.0).isNegative());
}

// Digits of a decimal in scientific notation, without sign and exponent.
int significantDigits(const BVDecimalNumber& x) {
  const std::string text = x.scientificStringValue();  // "-1.25E+3"
  int n = 0;
  for (const char c : text.substr(0, text.find('E'))) n += c >= '0' && c <= '9';
  return n;
}

TEST(DecimalConstruction, EveryDoubleTakesTheFewestDigitsThatReadBackAsIt) {
  // Random doubles of every magnitude the type holds: the decimal reads back
  // as the double, and no decimal of one digit fewer does (neither the
  // rounded one nor its two neighbours at that many digits).
  std::mt19937_64 rng(12);
  // About 10^-147 to 10^160: below that, 17 digits reach past 10^-165.
  std::uniform_int_distribution<int> binaryExponent(-490, 530);
  for (int i = 0; i < 20000; ++i) {
    const double value = std::ldexp(static_cast<double>(rng() >> 11) / 9007199254740992.0 + 1.0, binaryExponent(rng)) *
                         (i % 2 != 0 ? -1 : 1);
    const BVDecimalNumber x(value);
    ASSERT_EQ(x.doubleValue(), value) << x;
    const int n = significantDigits(x);
    ASSERT_LE(n, 17) << x;
    if (n == 1) continue;
    const BVDecimalNumber shorter = x.roundedToSignificantDigits(n - 1);
    const std::string scientific = shorter.scientificStringValue();
    const int leading = std::stoi(scientific.substr(scientific.find('E') + 1));
    const BVDecimalNumber unit =
        BVDecimalNumber::decimalNumberWithMantissa(1, static_cast<std::int16_t>(leading - (n - 2)), false);
    for (const BVDecimalNumber& candidate : {shorter - unit, shorter, shorter + unit}) {
      ASSERT_NE(candidate.doubleValue(), value) << x << " has a shorter form " << candidate;
    }
  }
}

TEST(DecimalConstruction, NoImplicitNumberFromIntegersWiderThan64Bits) {
  static_assert(std::is_convertible_v<std::int64_t, BVDecimalNumber>);
  static_assert(std::is_convertible_v<std::uint64_t, BVDecimalNumber>);
  static_assert(!std::is_convertible_v<bool, BVDecimalNumber>);
#if defined(__SIZEOF_INT128__)
  // Neither implicitly nor through the explicit double constructor.
  static_assert(!std::is_constructible_v<BVDecimalNumber, internal::int128>);
  static_assert(!std::is_constructible_v<BVDecimalNumber, internal::uint128>);
#endif
}

TEST(DecimalConstruction, NonFiniteOrOutOfRangeDoublesThrow) {
  const std::vector<std::pair<double, std::string>> bad = {
      {std::numeric_limits<double>::quiet_NaN(), "not a finite number: nan"},
      {std::numeric_limits<double>::infinity(), "not a finite number: inf"},
      {-std::numeric_limits<double>::infinity(), "not a finite number: -inf"}};
  for (const auto& [value, message] : bad) {
    try {
      (void)BVDecimalNumber(value);
      ADD_FAILURE() << "accepted " << value;
    } catch (const BVDecimalArgumentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  EXPECT_THROW(BVDecimalNumber(1e300), BVDecimalOverflowError);
  EXPECT_THROW(BVDecimalNumber(5e-324), BVDecimalUnderflowError);
}

TEST(DecimalConversion, DoubleValueIsTheNearestDouble) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"0.1", 0.1},
      {"1e-165", 1e-165},
      {k38Nines + "e127", 1e165},
      {"12345678901234567890123456789012345678", 1.2345678901234568e37},
      {"0.33333333333333333333333333333333333333", 1.0 / 3.0},
      {"-1609.344", -1609.344},
      {"9007199254740993", 9007199254740992.0},  // tie between two doubles: even
      {"9007199254740993.0000000000000000001", 9007199254740994.0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(D(text).doubleValue(), expected) << text;
  }
}

// --- arithmetic --------------------------------------------------------------

enum class Op { add, sub, mul, div };
enum class Outcome { value, overflow, underflow, divideByZero };

struct ArithmeticCase {
  std::string a;
  Op op;
  std::string b;
  std::string expected;  // plain notation when the outcome is a value
  Outcome outcome = Outcome::value;
  friend void PrintTo(const ArithmeticCase& c, std::ostream* os) {
    *os << c.a << " " << "+-*/"[static_cast<int>(c.op)] << " " << c.b;
  }
};

BVDecimalNumber apply(const BVDecimalNumber& a, Op op, const BVDecimalNumber& b) {
  switch (op) {
    case Op::add: return a + b;
    case Op::sub: return a - b;
    case Op::mul: return a * b;
    case Op::div: break;
  }
  return a / b;
}

class DecimalArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmeticTest, RoundsTheExactResultOnce) {
  const auto& c = GetParam();
  const BVDecimalNumber a = D(c.a), b = D(c.b);
  switch (c.outcome) {
    case Outcome::value: EXPECT_EQ(apply(a, c.op, b).stringValue(), c.expected) << c.a << " op " << c.b; break;
    case Outcome::overflow: EXPECT_THROW(apply(a, c.op, b), BVDecimalOverflowError); break;
    case Outcome::underflow: EXPECT_THROW(apply(a, c.op, b), BVDecimalUnderflowError); break;
    case Outcome::divideByZero: EXPECT_THROW(apply(a, c.op, b), BVDecimalDivideByZeroError); break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sums, DecimalArithmeticTest,
    ::testing::Values(
        // A carry into a 39th digit.
        ArithmeticCase{k38Nines, Op::add, "1", "1" + repeat('0', 38)},
        ArithmeticCase{k38Nines, Op::add, "0.5", "1" + repeat('0', 38)},  // tie, odd: up
        ArithmeticCase{repeat('9', 37) + "8", Op::add, "0.5", repeat('9', 37) + "8"},  // tie, even: stays
        ArithmeticCase{"1", Op::add, "1e-38", "1"}, ArithmeticCase{"1", Op::add, "5e-38", "1"},
        ArithmeticCase{"1", Op::add, "5.0000001e-38", "1.0000000000000000000000000000000000001"},
        ArithmeticCase{"1", Op::add, "1.5e-37", "1.0000000000000000000000000000000000002"},
        ArithmeticCase{"1e-125", Op::add, "1e-165", "0." + repeat('0', 124) + "1"},
        ArithmeticCase{"-5", Op::add, "5", "0"}, ArithmeticCase{"0", Op::add, "-7.25", "-7.25"},
        ArithmeticCase{"-9.5", Op::add, "1e-41", "-9.5"},
        ArithmeticCase{"-9.5", Op::add, "6e-38", "-9.4999999999999999999999999999999999999"},
        // Cancellation, exact and with digits far below the result.
        ArithmeticCase{"1", Op::sub, "0." + k38Nines, "0.00000000000000000000000000000000000001"},
        ArithmeticCase{"1234567890123456789012345678901234567.8", Op::sub, "1234567890123456789012345678901234567.3",
                       "0.5"},
        // Operands are rounded to 38 digits when built: the .5 here rounds up.
        ArithmeticCase{"12345678901234567890123456789012345678", Op::sub, "12345678901234567890123456789012345677.5",
                       "0"},
        ArithmeticCase{"1", Op::sub, "1e-100", "1"}, ArithmeticCase{"1", Op::sub, "5e-39", "1"},
        ArithmeticCase{"1", Op::sub, "5.1e-39", "0." + k38Nines}, ArithmeticCase{"1", Op::sub, "4.9e-39", "1"},
        ArithmeticCase{"1e38", Op::sub, "0.5", "1" + repeat('0', 38)},
        ArithmeticCase{"1e38", Op::sub, "1.5", repeat('9', 37) + "8"},
        ArithmeticCase{"3", Op::sub, "5", "-2"}, ArithmeticCase{"-3", Op::sub, "-3", "0"},
        ArithmeticCase{k38Nines + "e127", Op::add, "1e127", "", Outcome::overflow},
        ArithmeticCase{k38Nines + "e127", Op::add, "4e126", k38Nines + repeat('0', 127)},
        ArithmeticCase{"1e-165", Op::sub, "2e-165", "-0." + repeat('0', 164) + "1"}));

INSTANTIATE_TEST_SUITE_P(
    Products, DecimalArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"9223372036854775808", Op::mul, "18446744073709551615", "170141183460469231722463931679029329920"},
        ArithmeticCase{"12345678901234567890123456789012345678", Op::mul, "12345678901234567890123456789012345678",
                       "15241578753238836750495351562566681943" + repeat('0', 37)},
        ArithmeticCase{"123456.789", Op::mul, "0.0000147867647813", "1.8255264995975852457"},
        ArithmeticCase{k38Nines, Op::mul, "18446744073709551615", "18446744073709551615000000000000000000" + repeat('0', 20)},
        ArithmeticCase{k38Nines, Op::mul, "9999999999999999999", "99999999999999999989999999999999999999" + repeat('0', 19)},
        ArithmeticCase{"-2", Op::mul, "-3", "6"}, ArithmeticCase{"-2", Op::mul, "0", "0"},
        ArithmeticCase{"0", Op::mul, "1e-165", "0"},
        ArithmeticCase{"1e24", Op::mul, "1e24", "1" + repeat('0', 48)},
        ArithmeticCase{"1e-24", Op::mul, "1e-24", "0." + repeat('0', 47) + "1"},
        ArithmeticCase{"1e100", Op::mul, "1e64", "1" + repeat('0', 164)},
        ArithmeticCase{"1e100", Op::mul, "1e100", "", Outcome::overflow},
        ArithmeticCase{"1e-100", Op::mul, "1e-65", "0." + repeat('0', 164) + "1"},
        ArithmeticCase{"1e-100", Op::mul, "1e-100", "", Outcome::underflow},
        ArithmeticCase{"1.5e-100", Op::mul, "1e-65", "", Outcome::underflow}));

INSTANTIATE_TEST_SUITE_P(
    Quotients, DecimalArithmeticTest,
    ::testing::Values(
        ArithmeticCase{"1", Op::div, "3", "0." + repeat('3', 38)},
        ArithmeticCase{"2", Op::div, "3", "0." + repeat('6', 37) + "7"},
        ArithmeticCase{"-1", Op::div, "3", "-0." + repeat('3', 38)},
        ArithmeticCase{"1609.344", Op::div, "1000", "1.609344"},
        ArithmeticCase{"0.3048", Op::div, "0.0254", "12"},
        ArithmeticCase{"1", Op::div, "7e-3", "142.85714285714285714285714285714285714"},
        ArithmeticCase{"36", Op::div, "1609.344", "0.022369362920544022906227630637079455977"},
        ArithmeticCase{"180", Op::div, kPi, "57.295779513082320876798154814105170332"},
        ArithmeticCase{"1", Op::div, kPi, "0.31830988618379067153776752674502872407"},
        ArithmeticCase{"12345678901234567890123456789012345678", Op::div, "98765432109876543210987654321098765432",
                       "0.12499999886093750001423828124982202148"},
        ArithmeticCase{"1e24", Op::div, "1e-24", "1" + repeat('0', 48)},
        ArithmeticCase{"1e-24", Op::div, "1e24", "0." + repeat('0', 47) + "1"},
        ArithmeticCase{"0", Op::div, "7", "0"},
        ArithmeticCase{"1e-165", Op::div, "1", "0." + repeat('0', 164) + "1"},
        ArithmeticCase{"1e-165", Op::div, "2", "", Outcome::underflow},
        // Rounded to 38 digits first: a result that then fits the range is no underflow.
        ArithmeticCase{"1e-140", Op::div, "0." + k38Nines, "0." + repeat('0', 139) + "1"},
        ArithmeticCase{"1e-140", Op::div, "0.9999999999999999999999999999999999999", "", Outcome::underflow},
        ArithmeticCase{"1e100", Op::div, "1e-100", "", Outcome::overflow},
        ArithmeticCase{"1", Op::div, "0", "", Outcome::divideByZero},
        ArithmeticCase{"0", Op::div, "0", "", Outcome::divideByZero}));

TEST(DecimalArithmetic, PowerOfTenMovesTheExponent) {
  const std::vector<std::tuple<std::string, std::int16_t, std::string>> cases = {
      {"1", 130, "1" + repeat('0', 130)},  {"1000", -168, "0." + repeat('0', 164) + "1"},
      {"-1.5", 3, "-1500"},                {"0", 32767, "0"},
      {"1609344", -3, "1609.344"},         {"1", 48, "1" + repeat('0', 48)},
  };
  for (const auto& [value, power, printed] : cases) {
    EXPECT_EQ(D(value).decimalNumberByMultiplyingByPowerOf10(power).stringValue(), printed);
  }
  EXPECT_THROW(D("1").decimalNumberByMultiplyingByPowerOf10(165), BVDecimalOverflowError);
  EXPECT_THROW(D("1").decimalNumberByMultiplyingByPowerOf10(32767), BVDecimalOverflowError);
  EXPECT_THROW(D("1").decimalNumberByMultiplyingByPowerOf10(-166), BVDecimalUnderflowError);
  EXPECT_THROW(D("1").decimalNumberByMultiplyingByPowerOf10(-32768), BVDecimalUnderflowError);
}

TEST(DecimalArithmetic, OverflowMessageNamesTheOperation) {
  try {
    D("1e100") * D("1e100");
    FAIL();
  } catch (const BVDecimalOverflowError& e) {
    EXPECT_EQ(std::string(e.what()), "decimal overflow: result of multiplication exceeds 38 digits × 10^127");
  }
  try {
    D("1") / D("0");
    FAIL();
  } catch (const BVDecimalDivideByZeroError& e) {
    EXPECT_EQ(std::string(e.what()), "decimal division by zero: 1 / 0");
  }
}

TEST(DecimalArithmetic, ExactQuotientsOfWholeNumbersAndPowersOfTenStayShort) {
  // Stored short, a result takes the 64-bit paths in the next operation.
  const std::vector<std::tuple<std::string, std::string, std::uint64_t, int>> cases = {
      {"10.9728", "0.0254", 432, 0},  // 36 ft in inches
      {"7200", "60", 120, 0},
      {"1609344", "1e3", 1609344, -3},
      {"-5", "1", 5, 0},
  };
  for (const auto& [a, b, coefficient, exponent] : cases) {
    const BVDecimalNumber q = D(a) / D(b);
    EXPECT_EQ(q.coefficientHigh(), 0u) << a << " / " << b;
    EXPECT_EQ(q.coefficientLow(), coefficient) << a << " / " << b;
    EXPECT_EQ(q.exponent(), exponent) << a << " / " << b;
  }
}

TEST(DecimalArithmetic, YottaToYoctoAndBack) {
  const auto yotta = BVDecimalNumber::decimalNumberWithMantissa(1, 24, false);
  const auto yocto = BVDecimalNumber::decimalNumberWithMantissa(1, -24, false);
  const auto up = yotta / yocto;
  EXPECT_EQ(up, BVDecimalNumber::decimalNumberWithMantissa(1, 48, false));
  EXPECT_EQ(yocto / yotta, BVDecimalNumber::decimalNumberWithMantissa(1, -48, false));
  EXPECT_EQ((BVDecimalNumber(36) * yotta / yocto) * yocto / yotta, BVDecimalNumber(36));
}

// --- rounding and scientific text -------------------------------------------

TEST(DecimalRounding, SignificantDigitsAndDecimalPlacesTieToEven) {
  const struct {
    const char* value;
    int digits;  // significant digits, or decimal places when `places`
    bool places;
    const char* rounded;
  } cases[] = {
      {"2.5", 1, false, "2"},        {"3.5", 1, false, "4"},         {"-2.5", 1, false, "-2"},
      {"1234.5", 2, false, "1200"},  {"9.96", 2, false, "10"},       {"0.00012345", 3, false, "0.000123"},
      {"12.25", 3, false, "12.2"},   {"12.2500001", 3, false, "12.3"}, {"7", 5, false, "7"},
      {"2.345", 2, true, "2.34"},    {"2.355", 2, true, "2.36"},     {"1250", -2, true, "1200"},
      {"1350", -2, true, "1400"},    {"0.004", 2, true, "0"},        {"0.005", 2, true, "0"},
      {"0.0051", 2, true, "0.01"},   {"0.0000001", 2, true, "0"},    {"-0.995", 2, true, "-1"},
      {"11.662", 0, true, "12"},     {"5", 3, true, "5"},            {"0", 1, false, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << (c.places ? " to places " : " to digits ") << c.digits);
    const BVDecimalNumber v = D(c.value);
    const BVDecimalNumber r = c.places ? v.roundedToDecimalPlaces(c.digits) : v.roundedToSignificantDigits(c.digits);
    EXPECT_EQ(r.stringValue(), c.rounded);
  }
  EXPECT_THROW(D("1").roundedToSignificantDigits(0), BVDecimalArgumentError);
  const BVDecimalNumber largest = D(k38Nines + "e127");
  EXPECT_THROW(largest.roundedToSignificantDigits(1), BVDecimalOverflowError);
}

TEST(DecimalText, ScientificNotationKeepsEverySignificantDigit) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {
      {"0.000000000000000000000000010570008340246154637094605244851272334",
       "1.0570008340246154637094605244851272334E-26"},
      {"-40", "-4E+1"}, {"1", "1E+0"}, {"0", "0"}, {"123.4500", "1.2345E+2"}, {"0.5", "5E-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(D(c.value).scientificStringValue(), c.text) << c.value;
  const BVDecimalNumber longest = -D("1." + repeat('0', 36) + "1e-128");
  EXPECT_EQ(longest.scientificStringValue().size(), BVDecimalNumber::kMaxScientificLength);
  char small[4];
  EXPECT_EQ(D("1.5e10").toScientificChars(small, small + sizeof small), nullptr);
}

// --- equality, order, hashing -----------------------------------------------

TEST(DecimalEquality, EqualValuesCompareAndHashEqually) {
  const std::vector<BVDecimalNumber> ones = {
      D("1"), D("1.0"), D("1.000"), BVDecimalNumber::decimalNumberWithMantissa(1000, -3, false),
      BVDecimalNumber(7) / BVDecimalNumber(7), D("0.3048") / D("0.3048"), D("10e-1"), BVDecimalNumber(1.0)};
  for (const auto& x : ones) {
    EXPECT_EQ(x, BVDecimalNumber::one()) << x;
    EXPECT_TRUE(x.isEqual(BVDecimalNumber::one()));
    EXPECT_EQ(x.hash(), BVDecimalNumber::one().hash()) << x << " exponent " << x.exponent();
    EXPECT_EQ(std::hash<BVDecimalNumber>{}(x), BVDecimalNumber::one().hash());
  }
  const std::vector<BVDecimalNumber> zeros = {D("0"), D("0.000"), D("0e10"), D("5") - D("5"), -D("0"),
                                              D("-0.0"), BVDecimalNumber::decimalNumberWithMantissa(0, 99, true)};
  for (const auto& z : zeros) {
    EXPECT_EQ(z, BVDecimalNumber::zero());
    EXPECT_FALSE(z.isNegative());
    EXPECT_EQ(z.hash(), BVDecimalNumber::zero().hash());
  }
  EXPECT_NE(D("1"), D("1.0000000000000000000000000000000000001"));
  EXPECT_NE(D("1"), D("-1"));
  EXPECT_NE(D("1").hash(), D("-1").hash());
  EXPECT_NE(D("1").hash(), D("10").hash());
}

TEST(DecimalEquality, OrdersNumerically) {
  const std::vector<BVDecimalNumber> ascending = {
      -D(k38Nines + "e127"), D("-2"), D("-1.5"), D("-1e-165"), D("0"), D("1e-165"), D("0.5"), D("0.50000000001"),
      D("1"), D("10"), D("99.99"), D("100"), D(k38Nines + "e127")};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] <=> ascending[j], i <=> j) << ascending[i] << " vs " << ascending[j];
    }
  }
}

// --- the wide integers underneath -------------------------------------------

using internal::u128;
using internal::U256;

TEST(DecimalWideIntegers, DigitCountIsExactAtEveryPowerOfTen) {
  for (int k = 1; k <= 77; ++k) {
    const U256 p = internal::kPow10.p256[k];
    EXPECT_EQ(internal::digitCount(p), k + 1) << "10^" << k;
    EXPECT_EQ(internal::digitCount(internal::sub(p, U256(1))), k) << "10^" << k << " - 1";
  }
  EXPECT_EQ(internal::digitCount(U256(0)), 1);
}

TEST(DecimalWideIntegers, DivisionReturnsQuotientAndRemainder) {
  // n = q·d + r is built from its parts, so the division must give them back,
  // including the limb patterns where a quotient estimate is too large.
  std::mt19937_64 rng(42);
  const u128 ones = ~u128{0};
  std::vector<std::pair<u128, u128>> cases = {  // {quotient, divisor}
      {ones, ones},
      {ones, (u128{1} << 64) + 1},
      {ones >> 1, u128{1} << 127},
      {1, (u128{1} << 64)},
      {0, ones},
      {internal::makeU128(0xFFFFFFFFFFFFFFFFULL, 0), internal::makeU128(0x8000000000000000ULL, 1)},
      {internal::makeU128(0x7FFFFFFFFFFFFFFFULL, ~0ULL), internal::makeU128(0x8000000000000000ULL, ~0ULL)}};
  for (int i = 0; i < 20000; ++i) {
    const int qbits = static_cast<int>(rng() % 128) + 1, dbits = static_cast<int>(rng() % 64) + 65;
    const u128 q = internal::makeU128(rng(), rng()) >> (128 - qbits);
    const u128 d = (internal::makeU128(rng(), rng()) >> (128 - dbits)) | (u128{1} << (dbits - 1));
    cases.emplace_back(q, d);
  }
  for (const auto& [q, d] : cases) {
    for (const u128 r : {u128{0}, d - 1, d / 2}) {
      const U256 n = internal::add(internal::mul128(q, d), U256(r));
      u128 rem = 0;
      ASSERT_TRUE(internal::divLarge(n, d, rem) == q);
      ASSERT_TRUE(rem == r);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t d = rng() >> (rng() % 63) | 1;
    const u128 q = internal::makeU128(rng(), rng());
    const std::uint64_t r = rng() % d;
    U256 n = internal::add(internal::mul128(q, d), U256(r));
    ASSERT_EQ(internal::divSmall(n, BVPreparedDivisor(d)), r);
    ASSERT_TRUE(n.low128() == q && n.fits128());
  }
}

// A prepared divisor divides through its reciprocal exactly as the divide
// instruction does: the reciprocal is the one defined for the normalised
// divisor, and quotient and remainder agree on random dividends, the
// extremes of every divisor width included.
TEST(DecimalWideIntegers, PreparedDivisorDividesAsTheHardwareDoes) {
  std::mt19937_64 rng(7);
  std::vector<std::uint64_t> divisors = {1, 2, 3, 10, 18, 1609344, 10000000000000000000ULL, 1ULL << 63,
                                         (1ULL << 63) + 1, ~0ULL, ~0ULL - 1};
  for (int bits = 1; bits <= 64; ++bits)
    for (int i = 0; i < 50; ++i) divisors.push_back((rng() >> (64 - bits)) | (1ULL << (bits - 1)));
  for (const std::uint64_t d : divisors) {
    const BVPreparedDivisor prepared(d);
    const std::uint64_t normalised = d << prepared.shift;
    ASSERT_EQ(normalised >> 63, 1u) << d;
    ASSERT_TRUE(prepared.reciprocal == static_cast<std::uint64_t>(~u128{0} / normalised)) << d;
    for (int i = 0; i < 40; ++i) {
      const std::uint64_t n2 = i == 0 ? d - 1 : rng() % d, n1 = i == 1 ? ~0ULL : rng(), n0 = i == 2 ? 0 : rng();
      std::uint64_t r1 = 0, r2 = 0;
      const std::uint64_t q1 = internal::div128by64(n2, n1, d, r1);
      const std::uint64_t q0 = internal::div128by64(r1, n0, d, r1);
      const u128 q = internal::reciprocalDivide192(n2, n1, n0, prepared, r2);
      ASSERT_TRUE(q == internal::makeU128(q1, q0) && r1 == r2) << d << " " << n2 << " " << n1 << " " << n0;
      ASSERT_EQ(internal::reciprocalDivide64(n0, prepared, r2), n0 / d);
      ASSERT_EQ(r2, n0 % d);
      U256 wide;
      wide.w[0] = n0;
      wide.w[1] = n1;
      wide.w[2] = n2;
      wide.w[3] = i % 2 == 0 ? 0 : n1;
      U256 expected = wide;
      const std::uint64_t remainder = internal::divSmall(expected, BVPreparedDivisor(d));
      ASSERT_EQ(internal::reciprocalDivSmall(wide, prepared), remainder);
      ASSERT_EQ(internal::compare(wide, expected), 0);
    }
  }
}

// --- no heap -----------------------------------------------------------------

TEST(DecimalAllocation, ArithmeticAndTextConversionNeverAllocate) {
  const std::string longText = "0." + repeat('7', 2000) + "e-5";  // built before counting
  const BVDecimalNumber pi = D(kPi);
  const BVDecimalNumber third = BVDecimalNumber(1) / 3;
  char buf[BVDecimalNumber::kMaxStringLength];
  BVDecimalNumber sink;
  std::size_t written = 0;

  const std::size_t before = gAllocations;
  for (int i = 0; i < 100; ++i) {
    const BVDecimalNumber x = BVDecimalNumber::decimalNumberWithMantissa(1609344 + i, -3, false);
    sink = x + third;
    sink = sink - pi;
    sink = sink * x;
    sink = sink / pi;
    sink = sink / BVDecimalNumber(7);
    sink = sink.decimalNumberByMultiplyingByPowerOf10(5);
    BVDecimalNumber parsed;
    (void)BVDecimalNumber::parse(longText, parsed);
    (void)BVDecimalNumber::parse("123456.789", parsed);
    (void)BVDecimalNumber::parse("1.2.3", parsed);
    sink = sink + parsed;
    written += static_cast<std::size_t>(sink.toChars(buf, buf + sizeof buf) - buf);
    written += static_cast<std::size_t>(pi.toChars(buf, buf + sizeof buf) - buf);
    (void)sink.hash();
    (void)sink.doubleValue();
    (void)(sink == pi);
  }
  EXPECT_EQ(gAllocations, before);
  EXPECT_GT(written, 0u);
}

}  // namespace
}  // namespace borvale
