// Unit names resolved by the library: the rules in their order, prefixes and
// their exact multipliers, refusals with their reasons, the category inferred
// from two names, and conversion by name in one call.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVLengthUnitConverter.h"
#include "borvale/BVNamedConversion.h"
#include "borvale/BVUnitNames.h"

namespace borvale {
namespace {

BVDecimalNumber decimal(std::string_view text) { return BVDecimalNumber::decimalNumberWithString(text); }

const BVCategory& category(std::string_view name) {
  const BVCategory* found = BVFindCategory(name);
  if (found == nullptr) throw std::invalid_argument("no category " + std::string(name));
  return *found;
}

// A unit written as the test expects it: "pressure kilo+pascal", "length metre".
std::string describe(const BVNamedUnit& unit) {
  std::string out(unit.category->catalog().name());
  out += ' ';
  if (unit.prefix != nullptr) out.append(unit.prefix->identifier).append("+");
  out += unit.row().identifier;
  return out;
}

struct NameCase {
  const char* category;  // "": any category
  const char* text;
  const char* unit;  // as describe() writes it
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.category << " \"" << c.text << '"'; }
};

class ResolvesName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResolvesName, ToTheUnitItsRulesGive) {
  const NameCase& c = GetParam();
  const BVUnitResolution r = *c.category != '\0' ? resolveUnit(category(c.category), c.text) : resolveUnit(c.text);
  ASSERT_TRUE(r) << r.reason;
  EXPECT_EQ(describe(r.unit), c.unit);
  EXPECT_EQ(r.reason, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ResolvesName,
    ::testing::Values(
        // Listed names exactly, then identifiers and names in any case, the
        // plural, separators alike, American spellings.
        NameCase{"length", "mi", "length mile"}, NameCase{"", "mile", "length mile"},
        NameCase{"length", "Metres", "length metre"}, NameCase{"", "feet", "length foot"},
        NameCase{"", "inches", "length inch"}, NameCase{"", "kilometers", "length kilometre"},
        NameCase{"", "Square_Feet", "area square-foot"}, NameCase{"", "feet per second", "velocity foot-per-second"},
        NameCase{"", "pounds-force", "force pound-force"}, NameCase{"", "litres", "volume litre"},
        NameCase{"", "liters", "volume litre"}, NameCase{"", "tonnes", "mass tonne"},
        NameCase{"mass", "pounds", "mass pound-avoirdupois"}, NameCase{"", "hours", "time hour"},
        NameCase{"", "centuries", "time century"}, NameCase{"", "kelvins", "temperature kelvin"},
        NameCase{"", "\u03BCs", "time microsecond"}, NameCase{"", "Gal", "acceleration gal"},
        NameCase{"", "lightyear", "length light-year"}, NameCase{"length", "Lightyears", "length light-year"},
        // Prefixes, by symbol (case-sensitive) or by word (any case).
        NameCase{"", "kPa", "pressure kilo+pascal"}, NameCase{"", "hPa", "pressure hecto+pascal"},
        NameCase{"", "MJ", "energy mega+joule"}, NameCase{"", "kcal", "energy kilo+calorie"},
        NameCase{"", "MeV", "energy mega+electronvolt"}, NameCase{"", "MWh", "energy mega+watt-hour"},
        NameCase{"", "MW", "power mega+watt"}, NameCase{"", "nm", "length nano+metre"},
        NameCase{"", "\u00B5m", "length micro+metre"}, NameCase{"", "\u03BCm", "length micro+metre"},
        NameCase{"", "um", "length micro+metre"}, NameCase{"mass", "Mg", "mass mega+gram"},
        NameCase{"volume", "ML", "volume mega+litre"}, NameCase{"length", "Mm", "length mega+metre"},
        NameCase{"time", "Ms", "time mega+second"}, NameCase{"", "daL", "volume deca+litre"},
        NameCase{"", "mbar", "pressure milli+bar"}, NameCase{"", "kN", "force kilo+newton"},
        NameCase{"", "kA", "current kilo+ampere"}, NameCase{"", "nH", "inductance nano+henry"},
        NameCase{"", "MBq", "radiation mega+becquerel"}, NameCase{"", "klx", "illumination kilo+lux"},
        NameCase{"", "Kilopascals", "pressure kilo+pascal"}, NameCase{"", "nanometer", "length nano+metre"},
        NameCase{"", "dekameters", "length deca+metre"}, NameCase{"", "ZiB", "byte zebi+byte"},
        NameCase{"", "Zibit", "byte zebi+bit"}, NameCase{"", "yobibytes", "byte yobi+byte"},
        NameCase{"", "PB", "byte petabyte"}, NameCase{"", "YB", "byte yottabyte"},
        // A prefixed name that is listed is the listed unit.
        NameCase{"length", "km", "length kilometre"}, NameCase{"", "kW", "power kilowatt"},
        NameCase{"", "kilowatts", "power kilowatt"}, NameCase{"mass", "kg", "mass kilogram"},
        NameCase{"", "GiB", "byte gibibyte"}, NameCase{"", "mA", "current milliampere"}));

// A prefixed unit is its row's multiplier times the prefix's, exactly.
TEST(UnitNames, PrefixedMultipliersAreExact) {
  BVDecimalNumber twoTo80 = 1;
  for (int i = 0; i < 80; ++i) twoTo80 = twoTo80 * 2;
  const struct {
    const char* text;
    BVDecimalNumber multiplier;
  } cases[] = {
      {"kPa", 1000},
      {"hPa", 100},
      {"Mg", 1000},  // in kilograms: a million grams
      {"\u00B5g", decimal("1e-9")},
      {"ym", decimal("1e-24")},
      {"Ym", decimal("1e24")},
      {"kcal", decimal("4186.8")},  // 1000 × 4.1868 J as tabled
      {"Yibit", twoTo80},
      {"ZiB", twoTo80 / 1024 * 8},
      {"kbit", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const BVUnitResolution r = resolveUnit(c.text);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.unit.multiplier(), c.multiplier) << r.unit.multiplier();
  }
  EXPECT_EQ(twoTo80.stringValue(), "1208925819614629174706176");
  EXPECT_EQ(resolveUnit("kPa").unit.identifier(), "kilopascal");
  EXPECT_EQ(resolveUnit("kPa").unit.factor(), BVDecimalNumber(1000));
}

// A unit's symbol: its first, under its prefix's; else its identifier.
TEST(UnitNames, SymbolIsTheFirstUnderThePrefixsOrTheIdentifier) {
  const std::pair<const char*, const char*> cases[] = {
      {"kilopascals", "kPa"}, {"miles", "mi"},    {"celsius", "\u00B0C"}, {"um", "\u00B5m"},
      {"GiB", "GiB"},         {"rood", "rood"},   {"square-feet", "ft\u00B2"},
  };
  for (const auto& [text, symbol] : cases) {
    const BVUnitResolution r = resolveUnit(text);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.unit.symbol(), symbol) << text;
  }
}

struct RefusalCase {
  const char* category;  // "": any category
  const char* text;
  BVNameStatus status;
  const char* reason;  // exactly
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.category << " \"" << c.text << '"'; }
};

class RefusesName : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusesName, WithTheReason) {
  const RefusalCase& c = GetParam();
  const BVUnitResolution r = *c.category != '\0' ? resolveUnit(category(c.category), c.text) : resolveUnit(c.text);
  EXPECT_EQ(r.status, c.status);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusesName,
    ::testing::Values(
        // Symbols keep their case; nothing is guessed.
        RefusalCase{"byte", "mb", BVNameStatus::unknown,
                    "unknown byte unit \"mb\"; did you mean megabit (Mb, Mbit) or megabyte (MB)?"},
        RefusalCase{"pressure", "pa", BVNameStatus::unknown, "unknown pressure unit \"pa\"; did you mean pascal (Pa, pascals)?"},
        RefusalCase{"time", "\u00B5S", BVNameStatus::wrongCategory,  // the microsiemens, a unit of no category
                    "\u00B5S is an electric-conductance unit, not a time unit"},
        RefusalCase{"time", "\u00B5SS", BVNameStatus::unknown,
                    "unknown time unit \"\u00B5SS\"; did you mean microsecond (\u00B5s, \u03BCs, us, microseconds)?"},
        RefusalCase{"byte", "KB", BVNameStatus::unknown,
                    "unknown byte unit \"KB\"; did you mean kilobit (kb, kbit) or kilobyte (kB)?"},
        RefusalCase{"byte", "mbit", BVNameStatus::unknown,  // bits take no fractional prefixes
                    "unknown byte unit \"mbit\"; did you mean megabit (Mb, Mbit)?"},
        RefusalCase{"length", "xyzzyq", BVNameStatus::unknown, "unknown length unit \"xyzzyq\""},
        RefusalCase{"", "mlie", BVNameStatus::unknown, "unknown unit \"mlie\"; did you mean mile (mi, miles) in length?"},
        // Names that fit several units.
        RefusalCase{"", "dr", BVNameStatus::ambiguous,  // "nmi" takes a default: customary_names_test
                    "ambiguous mass unit \"dr\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)"},
        RefusalCase{"mass", "drams", BVNameStatus::ambiguous,  // "tons" takes a default: customary_names_test
                    "ambiguous mass unit \"drams\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram)"},
        RefusalCase{"", "m", BVNameStatus::ambiguous,
                    "ambiguous unit \"m\": metre (m, meter) in length or milli (m) in magnitude"},
        // Names of another category.
        RefusalCase{"length", "kg", BVNameStatus::wrongCategory, "kg is a mass unit, not a length unit"},
        RefusalCase{"area", "m", BVNameStatus::wrongCategory, "m is a length or magnitude unit, not an area unit"},
        RefusalCase{"energy", "kPa", BVNameStatus::wrongCategory, "kPa is a pressure unit, not an energy unit"}));

TEST(UnitNames, RefusalsListTheirCandidates) {
  const BVUnitResolution ambiguous = resolveUnit("m");
  ASSERT_EQ(ambiguous.candidates.size(), 2u);
  EXPECT_EQ(describe(ambiguous.candidates[0]), "length metre");
  EXPECT_EQ(describe(ambiguous.candidates[1]), "magnitude milli");
  const BVUnitResolution elsewhere = resolveUnit(category("length"), "kg");
  ASSERT_EQ(elsewhere.candidates.size(), 1u);
  EXPECT_EQ(describe(elsewhere.candidates[0]), "mass kilogram");
  EXPECT_FALSE(resolveUnit("").candidates.size() > 3);
}

TEST(UnitNames, CategoriesResolveAsUnitNamesDo) {
  EXPECT_EQ(resolveCategory("Data_Size").category, &category("byte"));
  EXPECT_EQ(resolveCategory("lengths").category, &category("length"));
  const BVCategoryResolution typo = resolveCategory("lenght");
  EXPECT_FALSE(typo);
  EXPECT_EQ(typo.reason, "unknown category \"lenght\"; did you mean length?");
}

struct PairCase {
  const char* from;
  const char* to;
  BVNameStatus status;
  const char* found;  // the category, when found; else a phrase of the reason
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.from << ' ' << c.to; }
};

class InfersCategory : public ::testing::TestWithParam<PairCase> {};

TEST_P(InfersCategory, FromBothNames) {
  const PairCase& c = GetParam();
  const BVUnitPairResolution r = resolveUnitPair(c.from, c.to);
  EXPECT_EQ(r.status, c.status) << r.reason;
  if (c.status == BVNameStatus::found) {
    ASSERT_NE(r.category, nullptr);
    EXPECT_EQ(r.category->catalog().name(), c.found);
    EXPECT_EQ(r.from.category, r.category);
    EXPECT_EQ(r.to.category, r.category);
  } else {
    EXPECT_NE(r.reason.find(c.found), std::string::npos) << r.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, InfersCategory,
    ::testing::Values(PairCase{"mile", "km", BVNameStatus::found, "length"},
                      PairCase{"kPa", "psi", BVNameStatus::found, "pressure"},
                      PairCase{"\u00B0F", "\u00B0C", BVNameStatus::found, "temperature"},
                      PairCase{"GiB", "MB", BVNameStatus::found, "byte"},
                      PairCase{"m", "cm", BVNameStatus::found, "length"},  // magnitude has no "cm"
                      PairCase{"EUR", "usd", BVNameStatus::found, "currency"},
                      PairCase{"d", "h", BVNameStatus::ambiguous, "d and h are units of magnitude and time alike"},
                      PairCase{"dram", "g", BVNameStatus::ambiguous, "ambiguous mass unit \"dram\""},
                      PairCase{"kg", "m", BVNameStatus::wrongCategory, "kg is a mass unit, m a length or magnitude unit"},
                      PairCase{"mile", "mlie", BVNameStatus::unknown, "unknown unit \"mlie\"; did you mean mile"}));

TEST(UnitNames, SeveralCategoriesAreListed) {
  const BVUnitPairResolution r = resolveUnitPair("d", "h");
  ASSERT_EQ(r.categories.size(), 2u);
  EXPECT_EQ(r.categories[0], &category("magnitude"));
  EXPECT_EQ(r.categories[1], &category("time"));
  EXPECT_EQ(r.category, nullptr);
}

// Values by their definitions: 1 kPa = 1000 Pa, 1 GiB = 1024 MiB, 1 ft = 0.3048 m.
TEST(NamedConversion, ConvertsByNameAsTheDefinitionsSay) {
  const struct {
    std::vector<std::string_view> args;  // [category,] amount, from, to
    BVDecimalNumber expected;
  } cases[] = {
      {{"length", "1", "mile", "km"}, decimal("1.609344")},
      {{"1", "mile", "km"}, decimal("1.609344")},
      {{"pressure", "1", "kPa", "Pa"}, 1000},
      {{"mass", "1", "Mg", "kg"}, 1000},
      {{"length", "2", "metres", "feet"}, BVDecimalNumber(2) / decimal("0.3048")},
      {{"byte", "1", "GiB", "MiB"}, 1024},
      {{"1", "KiB", "B"}, 1024},
      {{"1", "kcal", "cal"}, 1000},
      {{"1", "hPa", "mbar"}, 1},
      {{"1", "Mm", "km"}, 1000},
      {{"1", "\u00B5m", "nm"}, 1000},
      {{"1", "kilowatt", "W"}, 1000},
      {{"7", "Gm", "Gm"}, 7},
      {{"temperature", "100", "celsius", "kelvin"}, decimal("373.15")},
      {{"1", "lightyear", "m"}, BVDecimalNumber(299792458) * decimal("365.25") * 86400},  // c × 365.25 d
      {{"length", "3", "lightyears", "light-year"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const BVNamedConversion r = c.args.size() == 4 ? convertNamed(c.args[0], c.args[1], c.args[2], c.args[3])
                                                   : convertNamed(c.args[0], c.args[1], c.args[2]);
    ASSERT_TRUE(r) << r.reason;
    EXPECT_EQ(r.value, c.expected) << r.value;
  }
}

TEST(NamedConversion, RefusesWithAReasonAndNeverThrows) {
  const struct {
    std::vector<std::string_view> args;
    BVConversionStatus status;
    const char* reason;
  } cases[] = {
      {{"lenght", "1", "m", "ft"}, BVConversionStatus::badCategory, "unknown category \"lenght\"; did you mean length?"},
      {{"length", "1,5", "m", "ft"}, BVConversionStatus::badAmount,
       "amount \"1,5\" is not a number; write it like 12.5, -3 or 1.5e6"},
      {{"length", "1e999", "m", "ft"}, BVConversionStatus::badAmount,
       "amount \"1e999\" is too large for 38-digit decimals (about 1e165 at most)"},
      {{"length", "1", "kg", "m"}, BVConversionStatus::badUnit, "kg is a mass unit, not a length unit"},
      {{"1", "d", "h"}, BVConversionStatus::badUnit, "d and h are units of magnitude and time alike; name the category"},
      {{"length", "1e160", "Gm", "pm"}, BVConversionStatus::outOfRange,
       "the result is too large for 38-digit decimals (about 1e165 at most)"},
      {{"length", "1e-160", "pm", "Gm"}, BVConversionStatus::outOfRange,
       "the result is too small for 38-digit decimals (no digit below 1e-165 is held, so a number of 38 digits "
       "needs at least 1e-128)"},
      // 1e-131 m is 3.28…E-131 ft, whose 38 digits reach below 1e-165.
      {{"length", "1e-131", "m", "foot"}, BVConversionStatus::outOfRange,
       "the result is too small for 38-digit decimals (no digit below 1e-165 is held, so a number of 38 digits "
       "needs at least 1e-128)"},
      {{"length", "1e-170", "m", "foot"}, BVConversionStatus::badAmount,
       "amount \"1e-170\" is too small for 38-digit decimals (no digit below 1e-165 is held, so a number of 38 "
       "digits needs at least 1e-128)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    BVNamedConversion r;
    EXPECT_NO_THROW(r = c.args.size() == 4 ? convertNamed(c.args[0], c.args[1], c.args[2], c.args[3])
                                           : convertNamed(c.args[0], c.args[1], c.args[2]));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.reason, c.reason);
  }
}

// Listed units convert exactly as the category's converter does; equal units
// hand the amount back, prefixed or not.
TEST(NamedConversion, ListedUnitsConvertAsTheConverterDoes) {
  const BVCategory& length = category("length");
  const auto converter = length.makeConverter();
  const BVNamedUnit mile = resolveUnit(length, "mile").unit, foot = resolveUnit(length, "ft").unit;
  const BVNamedUnit gigametre = resolveUnit(length, "Gm").unit;
  const BVDecimalNumber amount = decimal("12345.678901234567890123456789012345678");
  const auto convert = [&](const BVNamedUnit& from, const BVNamedUnit& to) {
    return convertNamedUnits(*converter, amount, from, to).decimalValue();
  };
  EXPECT_EQ(convert(mile, foot), converter->convertNumber(amount, BVLengthUnitMile, BVLengthUnitFoot).decimalValue());
  EXPECT_EQ(convert(gigametre, gigametre), amount);
  EXPECT_EQ(convert(gigametre, mile), amount * decimal("1e9") / decimal("1609.344"));
}

// The status form gives what the throwing form returns, or the words of what
// it throws; a program's own subclass converts its own way there too.
TEST(NamedConversion, StatusFormAgreesWithTheThrowingForm) {
  const BVCategory& length = category("length");
  const auto converter = length.makeConverter();
  const BVNamedUnit metre = resolveUnit(length, "m").unit, foot = resolveUnit(length, "ft").unit;
  const BVNamedUnit mile = resolveUnit(length, "mile").unit;
  for (const char* text : {"1", "-12345.678901234567890123456789012345678", "1e-131", "1e-127", "9e164"}) {
    SCOPED_TRACE(text);
    for (const auto& [from, to] : {std::pair{metre, foot}, std::pair{mile, metre}, std::pair{foot, mile}}) {
      const BVDecimalNumber amount = decimal(text);
      BVDecimalNumber result = decimal("7");
      std::string reason;
      const BVConversionStatus status = convertNamedUnits(*converter, amount, from, to, result, reason);
      try {
        const BVDecimalNumber thrown = convertNamedUnits(*converter, amount, from, to).decimalValue();
        EXPECT_EQ(status, BVConversionStatus::converted);
        EXPECT_EQ(result, thrown);
        EXPECT_EQ(reason, "");
      } catch (const std::exception& error) {
        EXPECT_EQ(status, BVConversionStatus::outOfRange);
        EXPECT_EQ(reason, conversionFailure(error));
        EXPECT_EQ(result, decimal("7"));  // untouched
      }
    }
  }

  struct Doubling : BVLengthUnitConverter {
    BVNumber convertNumber(const BVNumber& number, std::uint64_t, std::uint64_t) const override {
      return number.decimalValue() * BVDecimalNumber(2);
    }
  };
  BVDecimalNumber result;
  std::string reason;
  EXPECT_EQ(convertNamedUnits(Doubling(), BVDecimalNumber(3), metre, foot, result, reason),
            BVConversionStatus::converted);
  EXPECT_EQ(result, BVDecimalNumber(6));
}

}  // namespace
}  // namespace borvale
