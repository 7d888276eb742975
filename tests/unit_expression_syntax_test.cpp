// The grammar of unit expressions over the library's own names: operators
// and their precedence, powers in every spelling, numbers, parentheses, runs
// of words that are one name, CLDR identifiers, and bad expressions with the
// token they name; then quantities: exact amounts, fractions, mixed numbers
// and sums of terms.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "quantity/internal/BVExpressionSyntax.h"
#include "quantity/internal/BVNameAtoms.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVQuestionSyntax.h"

namespace borvale::testing {
namespace {

using internal::NameAtoms;
using internal::SyntaxProblem;
using internal::UnitSyntax;

// Names as expressions read them, customary defaults taken.
const NameAtoms& atoms() { return NameAtoms::with(BVNameDefaults::customary); }

// The terms as the tests write them: "kilo+metre^2 100^-1".
std::string describe(const UnitSyntax& syntax) {
  std::string out;
  for (const internal::SyntaxTerm& term : syntax.terms) {
    if (!out.empty()) out += ' ';
    if (term.isNumber()) {
      out += term.number.stringValue();
    } else {
      // An atom of no table is its declaration ("hertz"), under its prefix.
      if (term.atom.prefix != nullptr) out.append(term.atom.prefix->identifier).append("+");
      out += term.atom.unit->declaration->identifier;
    }
    if (term.exponent != 1) out += "^" + std::to_string(term.exponent);
  }
  return out;
}

struct Case {
  const char* text;
  const char* terms;  // as describe() writes them
  bool lone = false;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ParsesExpression : public ::testing::TestWithParam<Case> {};

TEST_P(ParsesExpression, ToItsTerms) {
  const Case& c = GetParam();
  const UnitSyntax syntax = internal::parseUnitSyntax(c.text, atoms());
  ASSERT_TRUE(syntax) << syntax.failure.message;
  EXPECT_EQ(describe(syntax), c.terms);
  EXPECT_EQ(syntax.lone, c.lone);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, ParsesExpression,
    ::testing::Values(
        // Operators: a space binds tighter than "/"; "*" and "/" go left to right.
        Case{"W/m K", "watt metre^-1 kelvin^-1"}, Case{"W/(m*K)", "watt metre^-1 kelvin^-1"},
        Case{"m/s*s", "metre second^-1 second"}, Case{"kWh/100 km", "kilowatt-hour 100^-1 kilometre^-1"},
        Case{"kg\u00B7m/s", "kilogram metre second^-1"}, Case{"N\u00D7m", "newton metre"},
        Case{"N\u22C5m", "newton metre"}, Case{"kg m/s", "kilogram metre second^-1"},
        Case{"J/kg/K", "joule kilogram^-1 kelvin^-1"}, Case{"mile per hour s", "mile hour^-1 second^-1"},
        Case{"/s", "second^-1"}, Case{"per minute", "minute^-1"}, Case{"1/L", "1 litre^-1"},
        Case{"100Mm", "100 mega+metre"}, Case{"2.5e3 m", "2500 metre"}, Case{"  W  /  m  ", "watt metre^-1"},
        // Powers in every spelling, on groups too.
        Case{"km/h^2", "kilometre hour^-2"}, Case{"km**2", "kilometre^2"}, Case{"s^-1", "second^-1"},
        Case{"s^(-1)", "second^-1"}, Case{"s^\u22121", "second^-1"}, Case{"s\u207B\u00B9", "second^-1"},
        Case{"m\u00B7s\u207B\u00B2", "metre second^-2"}, Case{"W/m\u00B2", "watt metre^-2"},
        Case{"(m/s)^2", "metre^2 second^-2"}, Case{"(m/s)\u00B3", "metre^3 second^-3"},
        Case{"kg*m^2/s^2", "kilogram metre^2 second^-2"}, Case{"m^0 s", "second"},
        Case{"N/mm2", "newton square-millimetre^-1"}, Case{"N/µm2", "newton micro+metre^-2"}, Case{"W/s2", "watt second^-2"}, Case{"10^3 m", "10^3 metre"},
        // Whole names, words that are one name, words that multiply.
        Case{"km/h", "kilometre-per-hour", true}, Case{"miles per hour", "mile-per-hour", true},
        Case{"\u00B0C", "celsius", true}, Case{"lb ft", "pound-force-foot", true},
        Case{"W/(m\u00B7\u00B0C)", "watt metre^-1 celsius^-1"}, Case{"nautical mile/h", "nautical-mile hour^-1"},
        Case{"lb ft/s", "pound-avoirdupois foot second^-1"}, Case{"in Hg/s", "inch-of-mercury second^-1"},
        // CLDR identifiers.
        Case{"kilometer-per-hour", "kilometre-per-hour", true}, Case{"meter-per-square-second", "metre second^-2"},
        Case{"kilogram-square-meter-per-square-second", "kilogram square-metre second^-2"},
        Case{"liter-per-100-kilometer", "litre 100^-1 kilometre^-1"},
        Case{"pound-force-per-square-inch", "pound-force square-inch^-1"},
        Case{"mile-per-gallon-imperial", "mile-per-gallon-imperial", true}, Case{"cubic-foot", "cubic-foot", true},
        Case{"pow4-meter", "metre^4"}, Case{"kg-m/s", "kilogram metre second^-1"}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

struct BadCase {
  const char* text;
  SyntaxProblem problem;
  const char* message;  // for unknownName, the place only
  const char* token;    // the bytes the failure points at
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class RefusesExpression : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesExpression, NamingTheToken) {
  const BadCase& c = GetParam();
  const std::string_view text = c.text;
  const UnitSyntax syntax = internal::parseUnitSyntax(text, atoms());
  ASSERT_FALSE(syntax) << describe(syntax);
  EXPECT_EQ(syntax.failure.problem, c.problem);
  EXPECT_EQ(syntax.failure.message, c.message);
  EXPECT_EQ(text.substr(syntax.failure.begin, syntax.failure.end - syntax.failure.begin), c.token);
  EXPECT_TRUE(syntax.terms.empty() || syntax.failure.problem != SyntaxProblem::none);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, RefusesExpression,
    ::testing::Values(
        BadCase{"kg/m^x", SyntaxProblem::unexpected, "in \"kg/m^x\" at character 6: unexpected \"x\" after \"^\"", "x"},
        BadCase{"", SyntaxProblem::empty, "empty unit expression", ""},
        BadCase{"   ", SyntaxProblem::empty, "empty unit expression", ""},
        BadCase{"m/", SyntaxProblem::unexpected, "in \"m/\" at character 3: a unit must follow \"/\"", ""},
        BadCase{"m^", SyntaxProblem::unexpected, "in \"m^\" at character 3: a whole number must follow \"^\"", ""},
        BadCase{"(m/s", SyntaxProblem::unexpected, "in \"(m/s\" at character 1: \"(\" is not closed", "("},
        BadCase{"m)", SyntaxProblem::unexpected, "in \"m)\" at character 2: unexpected \")\" after \"m\"", ")"},
        BadCase{"m//s", SyntaxProblem::unexpected, "in \"m//s\" at character 3: unexpected \"/\" after \"/\"", "/"},
        BadCase{"*m", SyntaxProblem::unexpected, "in \"*m\" at character 1: unexpected \"*\"", "*"},
        BadCase{"m^1.5", SyntaxProblem::badExponent, "in \"m^1.5\" at character 3: the power \"1.5\" is not a whole number",
                "1.5"},
        BadCase{"m^100", SyntaxProblem::badExponent, "in \"m^100\" at character 3: a power beyond 99 (or -99)", "100"},
        BadCase{"(m^50)^2", SyntaxProblem::badExponent, "in \"(m^50)^2\" at character 2: a power beyond 99 (or -99)",
                "m"},
        BadCase{"m\u00B2^2", SyntaxProblem::unexpected, "in \"m\u00B2^2\" at character 3: unexpected \"^\" after \"\u00B2\"",
                "^"},
        BadCase{"0 m", SyntaxProblem::badNumber, "in \"0 m\" at character 1: a unit cannot be zero", "0"},
        BadCase{"1.00000000000000000000000000000000000001 m", SyntaxProblem::badNumber,
                "in \"1.00000000000000000000000000000000000001 m\" at character 1: the number "
                "\"1.00000000000000000000000000000000000001\" is not exact in 38 digits",
                "1.00000000000000000000000000000000000001"},
        // A byte that is no UTF-8 is shown escaped, as messages show controls.
        BadCase{"m\xFF", SyntaxProblem::unexpected, "in \"m\\xFF\" at character 2: unexpected \"\\xFF\" after \"m\"",
                "\xFF"},
        BadCase{"\u00B5m\u00B7x\u00B2", SyntaxProblem::unknownName, "in \"\u00B5m\u00B7x\u00B2\" at character 4", "x"},
        BadCase{"kg/mlie", SyntaxProblem::unknownName, "in \"kg/mlie\" at character 4", "mlie"},
        BadCase{"mlie", SyntaxProblem::unknownName, "", "mlie"},
        BadCase{"kilometer-per-hoor", SyntaxProblem::unknownName, "in \"kilometer-per-hoor\" at character 15", "hoor"},
        BadCase{"m-1", SyntaxProblem::unknownName, "", "m-1"},
        BadCase{"foot-and-inch", SyntaxProblem::mixedUnit,
                "in \"foot-and-inch\" at character 1: \"foot-and-inch\" is a list of units, for a result in parts",
                "foot-and-inch"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return "case" + std::to_string(info.index); });

TEST(ExpressionLimits, DeepAndLongTextIsRefused) {
  const std::string deep = std::string(40, '(') + "m" + std::string(40, ')');
  EXPECT_EQ(internal::parseUnitSyntax(deep, atoms()).failure.problem, SyntaxProblem::tooLong);
  const std::string wide(internal::kMaxExpressionLength + 1, 'm');
  EXPECT_EQ(internal::parseUnitSyntax(wide, atoms()).failure.problem, SyntaxProblem::tooLong);
}

// A quantity as the tests write it: "-5 foot + 10 inch", "1 1/2 cup-us".
std::string describe(const internal::QuantitySyntax& q) {
  std::string out = q.negative ? "-" : "";
  for (const internal::QuantityTermSyntax& term : q.terms) {
    if (&term != &q.terms.front()) out += " + ";
    const internal::AmountSyntax& a = term.amount;
    if (a.begin == a.end) {
      out += "(1)";
    } else {
      if (!a.whole.isZero()) out += a.whole.stringValue() + " ";
      out += a.numerator.stringValue();
      if (a.denominator != BVDecimalNumber::one()) out += "/" + a.denominator.stringValue();
    }
    if (!term.unit.terms.empty()) out += " " + describe(term.unit);
  }
  return out;
}

struct QuantityCase {
  const char* text;
  const char* reads;  // as describe() writes it, or the failure's message
  bool clockTimes = false;
  friend void PrintTo(const QuantityCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ReadsQuantity : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(ReadsQuantity, AsAmountsAndUnits) {
  const QuantityCase& c = GetParam();
  const internal::QuantitySyntax q = internal::parseQuantitySyntax(c.text, atoms(), c.clockTimes);
  EXPECT_EQ(q ? describe(q) : q.failure.message, c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, ReadsQuantity,
    ::testing::Values(
        QuantityCase{"9.81 m/s^2", "9.81 metre second^-2"}, QuantityCase{"18 kWh/100 km", "18 kilowatt-hour 100^-1 kilometre^-1"},
        QuantityCase{"-2.5e3 m", "-2500 metre"}, QuantityCase{".5 m", "0.5 metre"}, QuantityCase{"m/.5", "(1) metre 0.5^-1"}, QuantityCase{"\u22121 m", "-1 metre"}, QuantityCase{"5", "5"},
        QuantityCase{"mile", "(1) mile"}, QuantityCase{"1/L", "1 litre^-1"},
        // Fractions and mixed numbers, exact.
        QuantityCase{"1/3 ft", "1/3 foot"}, QuantityCase{"1 1/2 tsp", "1 1/2 teaspoon-us"},
        QuantityCase{"1\u00BD tsp", "1 1/2 teaspoon-us"}, QuantityCase{"\u00BE in", "3/4 inch"},
        QuantityCase{"2 3 m", "2 3 metre"},
        // Sums: a new term at each number after a unit, not after an operator.
        QuantityCase{"5 ft 10 in", "5 foot + 10 inch"}, QuantityCase{"5 ft + 10 in", "5 foot + 10 inch"}, QuantityCase{"5'10\"", "5 foot + 10 inch"},
        QuantityCase{"-5' 10\"", "-5 foot + 10 inch"}, QuantityCase{"3 h 20 min 15 s", "3 hour + 20 minute + 15 second"},
        QuantityCase{"1 m\u00B2 20 cm\u00B2", "1 square-metre + 20 square-centimetre"},
        QuantityCase{"1:45", "1 hour + 45 minute", true}, QuantityCase{"0:01:30", "0 hour + 1 minute + 30 second", true},
        // Refusals.
        QuantityCase{"", "empty quantity"},
        QuantityCase{"5 ft 10", "in \"5 ft 10\" at character 6: the amount \"10\" has no unit; a sum names a unit for each amount (5 ft 10 in)"},
        QuantityCase{"-", "in \"-\" at character 2: a number must follow \"-\""},
        QuantityCase{"1/0 ft", "in \"1/0 ft\" at character 3: a fraction cannot have zero below the line"},
        QuantityCase{"1:45", "in \"1:45\" at character 1: \"1:45\" reads as hours and minutes only where the result is a time"},
        QuantityCase{"1:75", "in \"1:75\" at character 3: a time of day is written h:mm or h:mm:ss, minutes and seconds from 00 to 59", true},
        QuantityCase{"5 kg/m^x", "in \"5 kg/m^x\" at character 8: unexpected \"x\" after \"^\""}),
    [](const ::testing::TestParamInfo<QuantityCase>& info) { return "case" + std::to_string(info.index); });

struct ListCase {
  const char* text;
  const char* parts;  // each as describe() writes it, "; " between, or the failure's message
  friend void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ReadsUnitList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ReadsUnitList, AsItsParts) {
  const std::string_view text = GetParam().text;
  const internal::MixedUnitSyntax list = internal::parseMixedUnitSyntax(text, 0, text.size(), atoms());
  std::string out;
  for (const UnitSyntax& part : list.parts) out += (out.empty() ? "" : "; ") + describe(part);
  EXPECT_EQ(list ? out : list.failure.message, GetParam().parts);
  EXPECT_EQ(internal::isMixedUnitList(text, 0, text.size()), text != "ft");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadsUnitList,
    ::testing::Values(ListCase{"ft;in", "foot; inch"}, ListCase{"ft+in", "foot; inch"},
                      ListCase{" h ; min ; s ", "hour; minute; second"}, ListCase{"foot-and-inch", "foot; inch"},
                      ListCase{"hour-and-minute-and-second", "hour; minute; second"},
                      ListCase{"m^+2;cm^2", "metre^2; centimetre^2"}, ListCase{"st;lb", "stone; pound-avoirdupois"},
                      ListCase{"ft", "a list of units is written ft;in, ft+in or foot-and-inch"},
                      ListCase{"ft;mlie", "in \"ft;mlie\" at character 4"}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return "case" + std::to_string(info.index); });

// The candidate splits of a question, best first, as "quantity | target",
// with "|>" where a separator stood between.
TEST(QuestionSplits, SeparatorsFirstThenWordBoundariesFromTheRight) {
  const auto splits = [](std::string_view text) {
    std::string out;
    for (const internal::QuestionSplit& s : internal::questionSplits(text, 0, text.size())) {
      if (!out.empty()) out += ", ";
      out.append(text.substr(s.quantityBegin, s.quantityEnd - s.quantityBegin));
      out += s.separated ? " |> " : " | ";
      out.append(text.substr(s.targetBegin, s.targetEnd - s.targetBegin));
    }
    return out;
  };
  EXPECT_EQ(splits("5 miles in km"), "5 miles |> km, 5 miles in | km, 5 miles | in km, 5 | miles in km");
  EXPECT_EQ(splits("1 mile -> km"), "1 mile |> km, 1 | mile -> km");
  EXPECT_EQ(splits("5 ft 10 in cm"), "5 ft 10 |> cm, 5 ft 10 in | cm, 5 ft 10 | in cm, 5 | ft 10 in cm");
  EXPECT_EQ(splits("18 kWh/100 km Wh/mi"), "18 kWh/100 km | Wh/mi, 18 | kWh/100 km Wh/mi");
  EXPECT_EQ(splits("30 mpg L/100 km"), "30 mpg | L/100 km, 30 | mpg L/100 km");
  EXPECT_EQ(splits("1 W/(m K) BTU/h"), "1 W/(m K) | BTU/h, 1 | W/(m K) BTU/h");
  EXPECT_EQ(splits("5'10\" cm"), "5'10\" | cm");
  // A target may be a reciprocal written "1/…" after a unit; a fraction
  // after a number, or other than 1/…, is part of the quantity.
  EXPECT_EQ(splits("1 Hz 1/s"), "1 Hz | 1/s, 1 | Hz 1/s");
  EXPECT_EQ(splits("2 m^-1 1/(km)"), "2 m^-1 | 1/(km), 2 | m^-1 1/(km)");
  EXPECT_EQ(splits("6 ft 1/2 in"), "6 | ft 1/2 in");
  EXPECT_EQ(splits("1 1/2 cups mL"), "1 1/2 cups | mL");
  EXPECT_EQ(splits("km"), "");
}

}  // namespace
}  // namespace borvale::testing
