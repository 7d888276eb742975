// Quantities and questions: exact amounts (fractions, mixed numbers) kept
// exact until the one rounding at the end, sums of terms, results in parts
// with their carry, comparison, and questions as people type them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVQuantity.h"
#include "borvale/BVQuestion.h"
#include "support/unit_expressions.h"

namespace borvale::testing {
namespace {

// An answer as the tests write it: "177.8 cm", "6 ft + 0.5 in", or the reason.
std::string written(const BVAnswer& a) {
  if (!a) return a.reason;
  if (a.parts.empty()) return a.value.text();
  std::string out;
  for (const BVQuantity& part : a.parts) out += (out.empty() ? "" : " + ") + part.text();
  return out;
}

// ---- Exact amounts ---------------------------------------------------------------

struct Exactly {
  const char* quantity;
  const char* target;
  const char* result;  // the value in the target, or the reason
  friend void PrintTo(const Exactly& c, std::ostream* os) { *os << c.quantity << " -> " << c.target; }
};

class ConvertsQuantity : public ::testing::TestWithParam<Exactly> {};

TEST_P(ConvertsQuantity, RoundedOnceAtTheEnd) {
  const Exactly& c = GetParam();
  const BVQuantityParse parsed = parseQuantity(c.quantity);
  ASSERT_TRUE(parsed) << parsed.reason;
  const BVQuantityConversion converted = convert(parsed.quantity, c.target);
  EXPECT_EQ(converted ? converted.quantity.value().stringValue() : converted.reason, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, ConvertsQuantity,
    ::testing::Values(
        // A third of a foot is four inches, not 3.99…9: the fraction stays exact.
        Exactly{"1/3 ft", "in", "4"}, Exactly{"2/3 yd", "ft", "2"}, Exactly{"1/7 week", "d", "1"},
        Exactly{"1 1/2 tsp", "tsp", "1.5"}, Exactly{"1\u00BD cup", "Tbsp", "24"}, Exactly{"\u2153 h", "min", "20"},
        Exactly{"-2.5e3 m", "km", "-2.5"}, Exactly{"1/2 \u00B0C", "\u00B0F", "32.9"},
        Exactly{"1/3 \u00B0C", "K", "273.48333333333333333333333333333333333"},
        // Sums of one dimension, exact.
        Exactly{"5 ft 10 in", "cm", "177.8"}, Exactly{"5'10\"", "in", "70"}, Exactly{"3 h 20 min 15 s", "s", "12015"},
        Exactly{"2 cups 3 tbsp", "Tbsp", "35"}, Exactly{"11 st 4 lb", "lb", "158"}, Exactly{"-1 ft 6 in", "ft", "-1.5"},
        Exactly{"1 mile", "km", "1.609344"}, Exactly{"mile", "ft", "5280"},
        Exactly{"9.81 m/s^2", "kg", "m/s^2 is length/time^2, kg is mass"}),
    [](const ::testing::TestParamInfo<Exactly>& info) { return "case" + std::to_string(info.index); });

TEST(ConvertsQuantity, KeepsTheExactAmount) {
  const BVQuantity third = readQuantity("1/3 ft");
  EXPECT_FALSE(third.isExact());
  EXPECT_EQ(third.exactAmount(), "1/3");
  EXPECT_EQ(third.value().stringValue(), "0.33333333333333333333333333333333333333");
  EXPECT_EQ(third.text(), "1/3 ft");
  const BVQuantityParse fraction = BVQuantity::fraction("-1", "3", third.unit());
  ASSERT_TRUE(fraction);
  EXPECT_EQ(convert(fraction.quantity, "in").quantity.value().stringValue(), "-4");
  EXPECT_EQ(BVQuantity::fraction("1", "0", third.unit()).status, BVUnitStatus::badAmount);
}

TEST(ConvertsQuantity, ReadsAnAmountApartFromItsUnit) {
  const BVUnitExpression cup = parseUnit("cup").unit;
  EXPECT_EQ(convert(parseQuantity("1 1/2", cup).quantity, "Tbsp").quantity.value().stringValue(), "24");
  EXPECT_EQ(parseQuantity("-1/3", cup).quantity.exactAmount(), "-1/3");
  EXPECT_EQ(parseQuantity("2 ft", cup).status, BVUnitStatus::badExpression);
  EXPECT_EQ(convert(readQuantity("2*inch"), "cm").quantity.value().stringValue(), "5.08");
}

struct Unread {
  const char* text;
  const char* reason;
  friend void PrintTo(const Unread& c, std::ostream* os) { *os << c.text; }
};

class RefusesQuantity : public ::testing::TestWithParam<Unread> {};

TEST_P(RefusesQuantity, SayingWhy) { EXPECT_EQ(parseQuantity(GetParam().text).reason, GetParam().reason); }

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusesQuantity,
    ::testing::Values(
        Unread{"5 ft 10 kg", "the terms of a sum are of one kind: ft is length, kg is mass"},
        Unread{"10 \u00B0C 5 \u00B0C", "a sum of amounts adds lengths, times, masses and the like, not temperature "
                                       "scales or currencies: 10 \u00B0C 5 \u00B0C"},
        Unread{"1:45", "in \"1:45\" at character 1: \"1:45\" reads as hours and minutes only where the result is a time"},
        Unread{"5 mlie", "in \"5 mlie\" at character 3: unknown unit \"mlie\"; did you mean mile (mi, miles) in length?"}),
    [](const ::testing::TestParamInfo<Unread>& info) { return "case" + std::to_string(info.index); });

// ---- Parts -----------------------------------------------------------------------

struct InParts {
  const char* quantity;
  const char* units;
  int digits;
  const char* parts;
  friend void PrintTo(const InParts& c, std::ostream* os) { *os << c.quantity << " -> " << c.units; }
};

class ConvertsToParts : public ::testing::TestWithParam<InParts> {};

TEST_P(ConvertsToParts, WholeNumbersThenTheRest) {
  const InParts& c = GetParam();
  const BVMixedUnitParse units = parseMixedUnit(c.units);
  ASSERT_TRUE(units) << units.reason;
  BVAnswer a;
  BVQuantityParts parts = convertToParts(readQuantity(c.quantity), units.units, c.digits);
  static_cast<BVUnitOutcome&>(a) = parts;
  a.parts = parts.parts;
  EXPECT_EQ(written(a), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ConvertsToParts,
    ::testing::Values(
        InParts{"1.83 m", "ft;in", 38, "6 ft + 0.047244094488188976377952755905511811024 in"},
        InParts{"1.83 m", "ft+in", 3, "6 ft + 0.0472 in"}, InParts{"7.25 h", "h;min", 38, "7 h + 15 min"},
        InParts{"100000 s", "d;h;min;s", 38, "1 d + 3 h + 46 min + 40 s"},
        // Rounding that reaches the unit before carries into it: never 5 ft 12 in.
        InParts{"5.99999 ft", "ft;in", 3, "6 ft + 0 in"}, InParts{"1.99999 h", "h;min;s", 2, "2 h + 0 min + 0 s"},
        InParts{"-1.83 m", "foot-and-inch", 4, "-6 ft + -0.04724 in"}, InParts{"0.5 in", "ft;in", 38, "0 ft + 0.5 in"},
        InParts{"1 kg", "ft;in", 38, "kg is mass, in is length"}),
    [](const ::testing::TestParamInfo<InParts>& info) { return "case" + std::to_string(info.index); });

TEST(ConvertsToParts, RefusesAListOutOfOrderOrOfTwoKinds) {
  EXPECT_EQ(parseMixedUnit("in;ft").reason, "a list of units goes from the largest to the smallest: in before ft");
  EXPECT_EQ(parseMixedUnit("ft;kg").reason, "the units of a list are of one kind: ft is length, kg is mass");
  // A part beyond the decimal range is refused, not thrown (a fuzzer's find).
  EXPECT_EQ(parseMixedUnit("ft;9" + std::string(140, '0') + "m").status, BVUnitStatus::outOfRange);
}

// ---- Comparison ------------------------------------------------------------------

TEST(ComparesQuantities, ExactlyAcrossUnits) {
  EXPECT_EQ(compare(readQuantity("1 ft"), readQuantity("12 in")).order, std::strong_ordering::equal);
  EXPECT_EQ(compare(readQuantity("1/3 ft"), readQuantity("4 in")).order, std::strong_ordering::equal);
  EXPECT_EQ(compare(readQuantity("1 mile"), readQuantity("1.609344 km")).order, std::strong_ordering::equal);
  EXPECT_EQ(compare(readQuantity("1 mile"), readQuantity("1.609343 km")).order, std::strong_ordering::greater);
  EXPECT_EQ(compare(readQuantity("0 \u00B0F"), readQuantity("0 \u00B0C")).order, std::strong_ordering::less);
  EXPECT_EQ(compare(readQuantity("1 kg"), readQuantity("1 m")).status, BVUnitStatus::incompatible);
}

// ---- Questions -------------------------------------------------------------------

struct Asked {
  const char* question;
  const char* answer;  // as written() writes it
  friend void PrintTo(const Asked& c, std::ostream* os) { *os << c.question; }
};

class AnswersQuestion : public ::testing::TestWithParam<Asked> {};

TEST_P(AnswersQuestion, AsTyped) { EXPECT_EQ(written(answer(GetParam().question)), GetParam().answer); }

INSTANTIATE_TEST_SUITE_P(
    Questions, AnswersQuestion,
    ::testing::Values(
        Asked{"5 miles in km", "8.04672 km"}, Asked{"1 mile to km", "1.609344 km"},
        Asked{"1 1/2 cups as mL", "354.88235475 mL"}, Asked{"1 mile -> ft", "5280 ft"},
        Asked{"5 ft 10 in cm", "177.8 cm"}, Asked{"5 ft 10 in in cm", "177.8 cm"}, Asked{"1 in in cm", "2.54 cm"},
        Asked{"1 in cm", "2.54 cm"}, Asked{"1.83 m ft;in", "6 ft + 0.047244094488188976377952755905511811024 in"},
        Asked{"9.81 m/s^2 ft/s^2", "32.18503937007874015748031496062992126 ft/s^2"},
        Asked{"18 kWh/100 km Wh/mi", "289.68192 Wh/mi"}, Asked{"100 km/h m/s", "27.777777777777777777777777777777777778 m/s"},
        Asked{"1:45 min", "105 min"}, Asked{"1:45:30 h", "1.7583333333333333333333333333333333333 h"},
        Asked{"100 \u00B0C \u00B0F", "212 degF"}, Asked{"length 1 mile km", "1.609344 km"},
        Asked{"pressure 1 kPa psi", "0.1450377377302092151542410279511939767 psi"},
        Asked{"mile km", "1.609344 km"},
        // "point" the printer's, 1/72 in, in an expression; beside an angle the compass point, 1/32 circle.
        Asked{"12 points/s mm/s", "4.2333333333333333333333333333333333333 mm/s"}, Asked{"1 point deg", "11.25 deg"},
        // Refusals say why.
        Asked{"5 miles", "no unit to convert to in \"5 miles\"; write the question as 5 miles in km"},
        Asked{"5", "a question names an amount, its unit and the unit to convert to, as in 5 miles in km: \"5\""},
        Asked{"1 m kg", "1 m is length, kg is mass"},
        Asked{"5 mlie km", "in \"5 mlie\" at character 3: unknown unit \"mlie\"; did you mean mile (mi, miles) in length?"},
        Asked{"1 kg m/s lb ft/s", "the question reads two ways: 1 kg m/s lb in ft/s, or 1 kg m/s in lb ft/s; write \"to\" "
                                  "before the target"},
        Asked{"length 1 kg m", "kg is a mass unit, not a length unit"}),
    [](const ::testing::TestParamInfo<Asked>& info) { return "question" + std::to_string(info.index); });

TEST(AnswersQuestion, GivenInWordsKeepsEachWordWhole) {
  const std::vector<std::string_view> words = {"1", "kg m/s", "lb ft/s"};
  EXPECT_EQ(written(answer(words)), "7.2330138512098943806749934824483934992 lb*ft/s");
  const std::vector<std::string_view> fuel = {"18", "kWh/100 km", "Wh/mi"};
  EXPECT_EQ(written(answer(fuel)), "289.68192 Wh/mi");
}

// Two names read as by name: the category both know decides ("gal L" is the
// US gallon, a volume, with a note), and a name two tables share alone stays
// refused; strict refuses a name that needs a default.
TEST(AnswersQuestion, TwoNamesAsByName) {
  const BVAnswer gallon = answer("1 gal L");
  EXPECT_EQ(written(gallon), "3.785411784 L");
  EXPECT_EQ(gallon.notes, std::vector<std::string>{"gal taken as gallon-us; gallon-imperial for the UK gallon"});
  EXPECT_EQ(written(answer("1 gal L", {.strict = true})),
            "ambiguous volume unit \"gal\": gallon-us (gal, gallon) or gallon-imperial (gal, gallon)");
  EXPECT_EQ(written(answer("1 d h")), "24 h");  // magnitude and time alike by name; in an expression, a day
  EXPECT_EQ(written(answer("-2 pt mL")), "-946.352946 mL");
  EXPECT_EQ(answer("1 fl oz mL").notes,
            std::vector<std::string>{"fl oz taken as fluid-ounce-us; fluid-ounce-imperial for the UK fluid ounce"});
}

TEST(AnswersQuestion, NotesAReciprocalConversionAndRefusesItWhenStrict) {
  const BVAnswer a = answer("20 km/L L/(100 km)");
  ASSERT_TRUE(a) << a.reason;
  EXPECT_EQ(a.value.value().stringValue(), "5");
  EXPECT_TRUE(a.reciprocal);
  EXPECT_EQ(a.notes, std::vector<std::string>{"reciprocal conversion: km/L is 1/length^2, L/(100 km) is length^2"});
  EXPECT_EQ(answer("20 km/L L/(100 km)", {.strict = true}).status, BVUnitStatus::reciprocalRefused);
}

// ---- C and F read again ---------------------------------------------------------

// "C" and "F" are the Celsius and Fahrenheit scales; where that leaves a
// question's two sides of no one dimension, both sides are read again with
// them the coulomb and the farad, and a note says so. The answer is that of
// the question with the units written out: 1 C = 1 A·s, 1 F = 1 C/V (so
// 1 mAh = 10^-3 A × 3600 s = 3.6 C, and 1 F = 10^6 µF).
const std::string kCoulomb = "C taken as coulomb; \u00B0C or degC for the Celsius scale";
const std::string kFarad = "F taken as farad; \u00B0F or degF for the Fahrenheit scale";

struct ReadAgain {
  const char* question;
  const char* spelled;  // the same question, its units written out
  std::vector<std::string> notes;
  friend void PrintTo(const ReadAgain& c, std::ostream* os) { *os << c.question; }
};

class ReadsCAndFAgain : public ::testing::TestWithParam<ReadAgain> {};

TEST_P(ReadsCAndFAgain, AsTheCoulombAndTheFaradWhereATemperatureCannotFit) {
  const ReadAgain& c = GetParam();
  const BVAnswer again = answer(c.question), spelled = answer(c.spelled);
  ASSERT_TRUE(again) << again.reason;
  ASSERT_TRUE(spelled) << spelled.reason;
  EXPECT_EQ(again.value.value(), spelled.value.value());
  EXPECT_EQ(again.value.unit(), spelled.value.unit());
  EXPECT_EQ(again.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ReadsCAndFAgain,
    ::testing::Values(ReadAgain{"1 mAh C", "1 mA*h A*s", {kCoulomb}}, ReadAgain{"1 C mAh", "1 A*s mA*h", {kCoulomb}},
                      ReadAgain{"1 A*s C", "1 A*s coulomb", {kCoulomb}},
                      ReadAgain{"1 C/s A", "1 coulomb/s A", {kCoulomb}},
                      ReadAgain{"1 F \u00B5F", "1 coulomb/V \u00B5F", {kFarad}},
                      ReadAgain{"1 V*F C", "1 V*coulomb/V A*s", {kFarad, kCoulomb}},
                      ReadAgain{"1 mAh in C", "1 mA*h in A*s", {kCoulomb}}),
    [](const ::testing::TestParamInfo<ReadAgain>& info) { return "question" + std::to_string(info.index); });

TEST(ReadsCAndFAgain, ThroughTheLibrarysOtherWays) {
  EXPECT_EQ(answer("1 mAh C").value.value(), answer("1 mAh A*s").value.value());
  const BVQuantityConversion charge = convert(readQuantity("1 mAh"), "C");
  ASSERT_TRUE(charge) << charge.reason;
  EXPECT_EQ(charge.quantity.value(), convert(readQuantity("1 mAh"), "A*s").quantity.value());
  EXPECT_EQ(charge.quantity.unit(), readUnit("coulomb"));
  EXPECT_EQ(charge.notes, std::vector<std::string>{kCoulomb});
  const BVUnitConversionResult farads = BVUnitConversion::between(readUnit("F"), readUnit("\u00B5F"));
  ASSERT_TRUE(farads) << farads.reason;
  EXPECT_EQ(farads.conversion.from(), readUnit("farad"));
  EXPECT_EQ(farads.notes, std::vector<std::string>{kFarad});
  BVDecimalNumber microfarads;
  ASSERT_EQ(farads.conversion.convert(1, microfarads), BVUnitStatus::ok);
  EXPECT_EQ(microfarads, BVDecimalNumber::one() / readUnit("\u00B5F").factor());
}

// What fits as a temperature stays one, with no note; what fits neither
// way, or strictly, keeps the first reading's reason.
TEST(ReadsCAndFAgain, OnlyWhereTheFirstReadingIsRefused) {
  const BVAnswer scale = answer("100 C F");
  EXPECT_EQ(written(scale), "212 degF");
  EXPECT_TRUE(scale.notes.empty());
  const BVAnswer rate = answer("1 F/s K/s");
  EXPECT_EQ(rate.value.value(), answer("1 \u0394\u00B0F/s K/s").value.value());
  EXPECT_TRUE(rate.notes.empty());
  EXPECT_EQ(written(answer("1 mAh F")), "1 mAh is time\u00B7current, F is temperature");
  EXPECT_EQ(written(answer("1 C kg")), "1 C is temperature, kg is mass");
  EXPECT_EQ(written(answer("1 mAh C", {.strict = true})), "1 mAh is time\u00B7current, C is temperature");
  EXPECT_EQ(BVUnitConversion::between(readUnit("mAh"), readUnit("C"), {.strict = true}).reason,
            "mAh is time\u00B7current, C is temperature");
}

}  // namespace
}  // namespace borvale::testing
