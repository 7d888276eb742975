// Unit expressions evaluated: factors and dimensions checked against the
// relations that define them (not against a copy of a table), every
// declaration's own relation read back through the grammar, conversions
// between equal, reciprocal and unequal dimensions, temperature scales
// alone and inside products, and writing back in ASCII and Unicode.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVDeclaredUnits.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitCatalog.h"
#include "borvale/BVUnitConversion.h"
#include "borvale/BVUnitExpression.h"
#include "quantity/internal/BVUnitData.h"
#include "support/unit_expressions.h"
#include "units/BVUnits.h"

namespace borvale::testing {
namespace {

BVDecimalNumber decimal(std::string_view text) { return BVDecimalNumber::decimalNumberWithString(text); }

// ---- Factors and dimensions ------------------------------------------------------

struct Same {
  const char* a;
  const char* b;  // the same unit, by a relation a standard states
  friend void PrintTo(const Same& c, std::ostream* os) { *os << c.a << " = " << c.b; }
};

class ExpressionsAreTheirRelations : public ::testing::TestWithParam<Same> {};

TEST_P(ExpressionsAreTheirRelations, SameFactorAndDimension) {
  const BVUnitExpression a = readUnit(GetParam().a), b = readUnit(GetParam().b);
  EXPECT_EQ(a.exactFactor(), b.exactFactor());
  EXPECT_EQ(a.dimension(), b.dimension());
  EXPECT_TRUE(a == b);
}

INSTANTIATE_TEST_SUITE_P(
    Relations, ExpressionsAreTheirRelations,
    ::testing::Values(Same{"J", "N*m"}, Same{"J", "kg*m^2/s^2"}, Same{"N m", "kg m²/s²"}, Same{"W", "J/s"},
                      Same{"L", "dm^3"}, Same{"L", "(10 cm)³"}, Same{"N", "kg m/s^2"}, Same{"Pa", "N/m²"},
                      Same{"kWh", "3.6 MJ"}, Same{"kWh/100 km", "36 N"}, Same{"mph", "mi/h"},
                      Same{"km/h", "1000 m/(3600 s)"}, Same{"kilometer-per-hour", "km/h"},
                      Same{"meter-per-square-second", "m/s^2"}, Same{"kilogram-square-meter-per-square-second", "J"},
                      Same{"liter-per-100-kilometer", "L/(100 km)"}, Same{"psi", "lbf/in^2"},
                      Same{"pound-force-per-square-inch", "psi"}, Same{"ft", "12 in"}, Same{"1/16 lb", "oz"},
                      Same{"yd^3", "27 ft^3"}, Same{"gallon-us", "231 in³"}, Same{"acre", "43560 ft^2"},
                      Same{"deg", "π/180 rad"}, Same{"180 deg", "pi rad"}, Same{"W/(m K)", "W/m/K"},
                      Same{"BTU/h", "BTU/3600 s"}, Same{"°F/h", "5/9 K/(3600 s)"}),
    [](const ::testing::TestParamInfo<Same>& info) { return "relation" + std::to_string(info.index); });

struct Measured {
  const char* text;
  const char* factor;     // exact, as exactFactor() writes it
  const char* dimension;  // as BVDimension::words() writes it
  friend void PrintTo(const Measured& c, std::ostream* os) { *os << c.text; }
};

class ExpressionsMeasure : public ::testing::TestWithParam<Measured> {};

TEST_P(ExpressionsMeasure, TheirFactorAndDimension) {
  const BVUnitExpression u = readUnit(GetParam().text);
  EXPECT_EQ(u.exactFactor(), GetParam().factor);
  EXPECT_EQ(u.dimension().words(), GetParam().dimension);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ExpressionsMeasure,
    ::testing::Values(Measured{"km/h", "5/18", "length/time"}, Measured{"kWh/100 km", "36", "length·mass/time^2"},
                      Measured{"ft/s^2", "381/1250", "length/time^2"}, Measured{"1/3 ft", "127/1250", "length"},
                      Measured{"W/(m·°C)", "1", "length·mass/(time^3·temperature)"},
                      Measured{"°F/h", "1/6480", "temperature/time"}, Measured{"rad/s", "1", "angle/time"},
                      Measured{"1/L", "1000", "1/length^3"}, Measured{"kbit/s", "1000", "information/time"},
                      Measured{"mile-per-gallon-imperial", "160934400000/454609", "1/length^2"}),
    [](const ::testing::TestParamInfo<Measured>& info) { return "unit" + std::to_string(info.index); });

// Every declaration's relation, read by the grammar, is the declaration:
// the two readers of relations cannot drift apart. A relation may name a
// unit that name resolution does not reach yet (the volt, outside the
// category tables; "g", both the gram and standard gravity); such names
// must be declared ones, and are listed, not failed.
TEST(DeclaredRelations, ReadThroughTheGrammarGiveTheDeclaredFactorAndDimension) {
  const auto declaredName = [](std::string_view name) {
    for (const internal::BVDeclaredUnit& unit : internal::declaredUnits()) {
      if (unit.declaration->identifier == name) return true;
      for (const std::string_view symbol : BVWords(unit.declaration->symbols))
        if (symbol == name) return true;
    }
    return false;
  };
  std::size_t read = 0;
  std::string unreached;
  for (const internal::BVDeclaredUnit& declared : internal::declaredUnits()) {
    const internal::BVUnitDeclaration& d = *declared.declaration;
    const std::string_view relation = internal::declarations::relationOf(d.definition);
    if (d.kind == internal::BVUnitKind::currency || d.kind == internal::BVUnitKind::absoluteTemperature ||
        internal::declarations::isBaseDefinition(relation))
      continue;
    const BVUnitParse parsed = parseUnit(relation);
    if (!parsed && (parsed.status == BVUnitStatus::unknownUnit || parsed.status == BVUnitStatus::ambiguousUnit)) {
      const std::string_view name = relation.substr(parsed.position, parsed.length);
      EXPECT_TRUE(declaredName(name)) << d.identifier << " \"" << relation << "\": " << parsed.reason;
      unreached.append(unreached.empty() ? "" : ", ").append(d.identifier).append(" (").append(name).append(")");
      continue;
    }
    ASSERT_TRUE(parsed) << d.identifier << " \"" << relation << "\": " << parsed.reason;
    EXPECT_TRUE(parsed.unit.data().factor == declared.factor)
        << d.identifier << " \"" << relation << "\": " << parsed.unit.exactFactor() << ", declared " << declared.factor.text();
    EXPECT_EQ(parsed.unit.dimension(), declared.dimension) << d.identifier << " \"" << relation << "\"";
    ++read;
  }
  EXPECT_GT(read, 250u);
  RecordProperty("unreached", unreached);
  std::printf("relations naming units name resolution does not reach yet: %s\n", unreached.c_str());
}

// ---- Refusals --------------------------------------------------------------------

struct Refused {
  const char* text;
  BVUnitStatus status;
  const char* reason;
  const char* token;  // what position and length point at
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.text; }
};

class RefusesUnit : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusesUnit, WithItsReasonAndPlace) {
  const Refused& c = GetParam();
  const BVUnitParse parsed = parseUnit(c.text);
  EXPECT_EQ(parsed.status, c.status);
  EXPECT_EQ(parsed.reason, c.reason);
  EXPECT_EQ(std::string_view(c.text).substr(parsed.position, parsed.length), c.token);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusesUnit,
    ::testing::Values(
        Refused{"kg/m^x", BVUnitStatus::badExpression, "in \"kg/m^x\" at character 6: unexpected \"x\" after \"^\"", "x"},
        Refused{"kg/mlie", BVUnitStatus::unknownUnit,
                "in \"kg/mlie\" at character 4: unknown unit \"mlie\"; did you mean mile (mi, miles) in length?", "mlie"},
        Refused{"mlie", BVUnitStatus::unknownUnit, "unknown unit \"mlie\"; did you mean mile (mi, miles) in length?",
                "mlie"},
        Refused{"k/s", BVUnitStatus::unknownUnit, "in \"k/s\" at character 1: k is a prefix (kilo), not a unit on its own",
                "k"},
        Refused{"dram/h", BVUnitStatus::ambiguousUnit,  // "cwt" is the short hundredweight by default now
                "in \"dram/h\" at character 1: ambiguous mass unit \"dram\": dram-apothecaries (dr, dram) or "
                "dram-avoirdupois (dr, dram)",
                "dram"},
        Refused{"m^99*m^99", BVUnitStatus::outOfRange, "the unit m^99*m^99 is too large or too small to hold exactly", ""},
        Refused{"m^60*m^60", BVUnitStatus::outOfRange, "the powers of one unit in m^60*m^60 add up beyond 99", ""},
        Refused{"pi^60 pi^60 m", BVUnitStatus::outOfRange, "the powers of pi in pi^60 pi^60 m add up beyond 99", ""},
        // A factor no decimal holds (1e144 m^6), refused when read: every use rounds it.
        Refused{"Ym^6", BVUnitStatus::outOfRange, "the unit Ym^6 is too large or too small to hold exactly", ""},
        Refused{"123456789012345678901 123456789012345678901 m", BVUnitStatus::outOfRange,
                "the numbers of the unit 123456789012345678901 123456789012345678901 m multiply to more than 38 digits",
                ""}),
    [](const ::testing::TestParamInfo<Refused>& info) { return "case" + std::to_string(info.index); });

TEST(RefusesUnit, ListsTheCandidatesOfAnUnknownName) {
  const BVUnitParse parsed = parseUnit("mlie/h");
  ASSERT_EQ(parsed.status, BVUnitStatus::unknownUnit);
  EXPECT_EQ(parsed.candidates, std::vector<std::string>{"mile"});
}

// ---- Conversions ----------------------------------------------------------------

struct Converted {
  const char* from;
  const char* to;
  const char* amount;
  const char* result;  // the value, or the reason
  bool reciprocal = false;
  friend void PrintTo(const Converted& c, std::ostream* os) { *os << c.amount << " " << c.from << " -> " << c.to; }
};

class ConvertsBetweenUnits : public ::testing::TestWithParam<Converted> {};

TEST_P(ConvertsBetweenUnits, ExactlyRoundedOnce) {
  const Converted& c = GetParam();
  const BVUnitConversionResult made = BVUnitConversion::between(readUnit(c.from), readUnit(c.to));
  if (!made) {
    EXPECT_EQ(made.reason, c.result);
    return;
  }
  EXPECT_EQ(made.conversion.isReciprocal(), c.reciprocal);
  EXPECT_EQ(made.notes.empty(), !c.reciprocal);
  BVDecimalNumber value;
  const BVUnitStatus status = made.conversion.convert(decimal(c.amount), value);
  EXPECT_EQ(status == BVUnitStatus::ok ? value.stringValue() : made.conversion.reasonFor(decimal(c.amount)), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, ConvertsBetweenUnits,
    ::testing::Values(
        // Equal dimensions.
        Converted{"km/h", "m/s", "100", "27.777777777777777777777777777777777778"},
        Converted{"m/s^2", "ft/s^2", "9.81", "32.18503937007874015748031496062992126"},
        Converted{"kWh/100 km", "Wh/mi", "18", "289.68192"}, Converted{"kg m/s", "lb ft/s", "1",
                                                                        "7.2330138512098943806749934824483934992"},
        Converted{"BTU/(h·ft²)", "W/m²", "1", "3.1545907450630487680728447876648839717"},
        Converted{"N*m", "J", "5", "5"}, Converted{"rad/s", "deg/s", "1", "57.295779513082320876798154814105170332"},
        Converted{"(mi)", "km", "1", "1.609344"},
        // Powers of π beyond what fixed-width terms round: 32π^5, (π/180)^6.
        Converted{"tr^5", "rad^5", "1", "9792.6299131290065044077219213899394074"},
        Converted{"deg^6", "rad^6", "12345678901234567890123456789012345678", "348962840036498400622673601.8682997819"},
        // Reciprocal dimensions: 1/(x × factor).
        Converted{"km/L", "L/(100 km)", "20", "5", true}, Converted{"L/(100 km)", "km/L", "8", "12.5", true},
        Converted{"km/L", "L/(100 km)", "0", "0 has no reciprocal: km/L and L/(100 km) are reciprocal units", true},
        Converted{"s/m", "km/h", "0.5", "7.2", true},
        // Unequal.
        Converted{"m/s", "kg", "1", "m/s is length/time, kg is mass"},
        Converted{"kWh", "kW", "1", "kWh is length^2·mass/time^2, kW is length^2·mass/time^3"},
        // Temperature scales alone convert with their zeros; anywhere else
        // they are differences.
        Converted{"°C", "°F", "100", "212"}, Converted{"degC", "K", "0", "273.15"},
        Converted{"°F", "°C", "-40", "-40"}, Converted{"°F/h", "K/h", "9", "5"},
        Converted{"W/(m·°C)", "W/(m*K)", "0.6", "0.6"}, Converted{"2 °C", "K", "1", "2"},
        Converted{"°C", "K/s", "1", "°C is temperature, K/s is temperature/time"},
        // Results beyond the range.
        Converted{"km", "nm", "1E160", "the result is too large for 38-digit decimals (about 1e165 at most)"}),
    [](const ::testing::TestParamInfo<Converted>& info) { return "case" + std::to_string(info.index); });

// Different quantities of one dimension convert, saying so; strict refuses.
TEST(ConvertsBetweenUnits, NotesDifferentQuantitiesOfOneDimension) {
  const BVUnitConversionResult dose = BVUnitConversion::between(readUnit("Sv"), readUnit("mGy"));
  ASSERT_TRUE(dose);
  EXPECT_EQ(dose.notes.size(), 1u);
  EXPECT_EQ(BVUnitConversion::between(readUnit("Bq"), readUnit("Hz")).notes.size(), 1u);
  EXPECT_TRUE(BVUnitConversion::between(readUnit("Gy"), readUnit("J/kg")).notes.empty());
  EXPECT_TRUE(BVUnitConversion::between(readUnit("Bq"), readUnit("1/s")).notes.empty());
  EXPECT_EQ(BVUnitConversion::between(readUnit("Gy/h"), readUnit("Sv/h"), {.strict = true}).status,
            BVUnitStatus::incompatible);
  EXPECT_TRUE(BVUnitConversion::between(readUnit("N*m"), readUnit("J")).notes.empty());  // torque and energy: one
}

TEST(ConvertsBetweenUnits, StrictRefusesReciprocalUnits) {
  const BVUnitConversionResult made =
      BVUnitConversion::between(readUnit("km/L"), readUnit("L/(100 km)"), {.strict = true});
  EXPECT_EQ(made.status, BVUnitStatus::reciprocalRefused);
  EXPECT_EQ(made.reason, "km/L is 1/length^2, L/(100 km) is length^2, its reciprocal: a strict conversion refuses to "
                         "convert 1/(x × factor)");
}

// Lone names of a category's table convert through its converter, and an
// expression of the same units through its exact factor: for units of
// rational definition both are the correctly rounded result, so they agree
// digit for digit on every pair (with π, the table's rows are rounded; the
// expression's result is the correctly rounded one).
TEST(ConvertsBetweenUnits, ExpressionsAgreeWithTheCategoryConverterOnEveryPair) {
  const BVDecimalNumber amounts[] = {decimal("1"), decimal("0.3"), decimal("123456.789"),
                                     decimal("-98765432109876543210.123456789")};
  for (const std::string_view name : {"length", "area", "volume", "mass", "time", "velocity", "pressure"}) {
    const BVCategory& category = *BVFindCategory(name);
    const auto converter = category.makeConverter();
    const auto units = category.catalog().units();
    for (const BVUnitDescription& from : units) {
      for (const BVUnitDescription& to : units) {
        // Rows of π (the parsec) carry a rounded multiplier in their table.
        if (!internal::findDeclaredUnit(from.identifier)->factor.isRational() ||
            !internal::findDeclaredUnit(to.identifier)->factor.isRational())
          continue;
        const std::string f = "(" + std::string(from.identifier) + ")", t = "(" + std::string(to.identifier) + ")";
        const BVUnitConversionResult made = BVUnitConversion::between(readUnit(f), readUnit(t));
        ASSERT_TRUE(made) << f << " " << t << ": " << made.reason;
        for (const BVDecimalNumber& amount : amounts) {
          BVDecimalNumber value;
          ASSERT_EQ(made.conversion.convert(amount, value), BVUnitStatus::ok);
          EXPECT_EQ(value, converter->convertNumber(amount, from.unit, to.unit).decimalValue())
              << name << ": " << amount << " " << from.identifier << " in " << to.identifier;
        }
      }
    }
  }
}

// Conversion by name goes through expressions where the two texts are no
// names of one table; names keep their own reasons.
TEST(ConvertsBetweenUnits, ByNameThroughExpressions) {
  EXPECT_EQ(convertNamed("9.81", "m/s^2", "ft/s^2").value.stringValue(), "32.18503937007874015748031496062992126");
  EXPECT_EQ(convertNamed("5", "J", "N*m").value.stringValue(), "5");
  EXPECT_EQ(convertNamed("1", "kg/m", "m").reason, "kg/m is mass/length, m is length");
  EXPECT_EQ(convertNamed("1", "kg", "m").reason, "kg is a mass unit, m a length or magnitude unit");
  const BVNamedConversion reciprocal = convertNamed("20", "km/L", "L/(100 km)");
  EXPECT_EQ(reciprocal.status, BVConversionStatus::badUnit);
  EXPECT_EQ(reciprocal.reason, "km/L is 1/length^2, L/(100 km) is length^2, its reciprocal: a strict conversion "
                               "refuses to convert 1/(x × factor)");
}

TEST(CoherentUnits, AreProductsOfBaseUnits) {
  EXPECT_EQ(BVUnitExpression::coherent(readUnit("kWh").dimension()).text(), "m^2*kg/s^2");
  EXPECT_TRUE(BVUnitExpression::coherent(readUnit("kWh").dimension()) == readUnit("J"));
  EXPECT_EQ(BVUnitExpression::coherent(readUnit("deg/min").dimension()).text(BVUnitStyle::unicode), "rad·s⁻¹");
  const BVUnitExpression kelvin = BVUnitExpression::coherent(BVDimension::temperature());
  EXPECT_TRUE(kelvin.isTemperature());
  BVDecimalNumber v;
  BVUnitConversion::between(readUnit("degC"), kelvin).conversion.convert(100, v);
  EXPECT_EQ(v.stringValue(), "373.15");
}

// ---- Writing back -----------------------------------------------------------------

struct Written {
  const char* text;
  const char* ascii;
  const char* unicode;
  friend void PrintTo(const Written& c, std::ostream* os) { *os << c.text; }
};

class WritesUnit : public ::testing::TestWithParam<Written> {};

TEST_P(WritesUnit, InAsciiAndUnicodeThatReadBack) {
  const Written& c = GetParam();
  const BVUnitExpression u = readUnit(c.text);
  EXPECT_EQ(u.text(BVUnitStyle::ascii), c.ascii);
  EXPECT_EQ(u.text(BVUnitStyle::unicode), c.unicode);
  for (const BVUnitStyle style : {BVUnitStyle::ascii, BVUnitStyle::unicode}) {
    const BVUnitParse again = parseUnit(u.text(style));
    ASSERT_TRUE(again) << u.text(style) << ": " << again.reason;
    EXPECT_TRUE(again.unit == u) << u.text(style);
    EXPECT_EQ(again.unit.isTemperature(), u.isTemperature()) << u.text(style);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WritesUnit,
    ::testing::Values(Written{"m/s^2", "m/s^2", "m·s⁻²"}, Written{"kg m^2 s^-2", "kg*m^2/s^2", "kg·m²·s⁻²"},
                      Written{"W/m K", "W/(m*K)", "W·m⁻¹·K⁻¹"}, Written{"kWh/100 km", "kWh/(100*km)", "0.01·kWh·km⁻¹"},
                      Written{"0.5 km", "0.5*km", "0.5·km"}, Written{"m/s*s", "m", "m"}, Written{"°C", "degC", "°C"},
                      Written{"°C/h", "degC/h", "°C·h⁻¹"}, Written{" K C / K", "(degC)", "(°C)"},
                      Written{"2 K/2", "(K)", "(K)"}, Written{"km/h", "km/h", "km/h"},
                      Written{"kPa", "kPa", "kPa"}, Written{"µm/s", "um/s", "µm·s⁻¹"},
                      Written{"nautical mile/h", "nautical-mile/h", "nautical-mile·h⁻¹"},
                      Written{"rad/pi", "rad/pi", "π⁻¹·rad"}, Written{"1/3 ft", "ft/3", "(1/3)·ft"},
                      Written{"m^0", "1", "1"}, Written{"(km/h)^2", "km^2/h^2", "km²·h⁻²"}),
    [](const ::testing::TestParamInfo<Written>& info) { return "text" + std::to_string(info.index); });

// Numbers whose product is a decimal too small to check against its exact
// value in the integers the factors use are written as a quotient.
TEST(WritesUnit, NumbersPastTheExactPowersOfTenAsAQuotientThatReadsBack) {
  const BVUnitExpression u = readUnit("8888 880.4.4.4472e-144 80.4.444 444.4.4.444");
  for (const BVUnitStyle style : {BVUnitStyle::ascii, BVUnitStyle::unicode}) {
    const BVUnitParse again = parseUnit(u.text(style));
    EXPECT_TRUE(again && again.unit == u) << u.text(style) << ": " << again.reason;
  }
}

// Every unit, by each of its spellings and their plurals, written back reads
// as itself, also where another unit's name is its identifier (the thou is
// "mil" too) or an expression reads the identifier otherwise ("point").
TEST(WritesUnit, EveryDeclaredSpellingReadsBackAsItsUnit) {
  for (const BVUnitInfo& declared : BVDeclaredUnits()) {
    std::vector<std::string> spellings{std::string(declared.identifier)};
    for (const std::string_view words : {declared.symbols, declared.names})
      for (const std::string_view word : BVWords(words)) spellings.emplace_back(word);
    for (std::size_t i = 0, n = spellings.size(); i < n; ++i) spellings.push_back(spellings[i] + "s");
    for (const std::string& spelling : spellings) {
      for (const std::string& text : {spelling, spelling + "/h"}) {
        const BVUnitParse read = parseUnit(text);
        if (!read) continue;  // an ambiguous name, or no plural
        for (const BVUnitStyle style : {BVUnitStyle::ascii, BVUnitStyle::unicode}) {
          const BVUnitParse again = parseUnit(read.unit.text(style));
          EXPECT_TRUE(again && again.unit == read.unit) << text << " -> " << read.unit.text(style) << ": " << again.reason;
        }
      }
    }
  }
}

}  // namespace
}  // namespace borvale::testing
