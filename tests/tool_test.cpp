// The borvale command-line tool, run as a separate program: what it prints,
// where, and with which exit code.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "borvale/BVCategories.h"
#include "support/paths.h"
#include "support/subprocess.h"

namespace borvale {
namespace {

using testing::ProcessResult;
using testing::runProcess;
using testing::toolPath;

ProcessResult runTool(std::vector<std::string> args, const std::string& input = {}) {
  args.insert(args.begin(), toolPath());
  return runProcess(args, input);
}

std::size_t countLines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (toolPath().empty()) GTEST_SKIP() << "the borvale tool is not built";
  }
};

struct CommandCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;      // exactly
  std::string errHas;   // stderr holds this; empty: stderr is empty
  friend void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << "borvale";
    for (const std::string& arg : c.args) *os << ' ' << arg;
  }
};

class ToolCommand : public ToolTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ToolCommand, PrintsResultOrOneLineMessageWithExitCode) {
  const CommandCase& c = GetParam();
  const ProcessResult r = runTool(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_EQ(r.out, c.out);
  if (c.errHas.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("borvale: ", 0), 0u) << r.err;
    EXPECT_EQ(countLines(r.err), 1u) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolCommand,
    ::testing::Values(
        // Conversions: the exact decimal result, nothing else on stdout.
        CommandCase{{"length", "1", "mile", "kilometre"}, 0, "1.609344\n", ""},
        CommandCase{{"area", "1", "acre", "square-foot"}, 0, "43560\n", ""},
        CommandCase{{"length", "0.1", "foot", "inch"}, 0, "1.2\n", ""},
        CommandCase{{"length", "-1.5e3", "m", "km"}, 0, "-1.5\n", ""},
        // More than 38 digits: rounded on reading and again by the conversion, the
        // last digit could be wrong (8.5120459643401798666693084572478720076E+38 kPa
        // is this amount of psi exactly; rounded twice it ended in 77), so refused.
        CommandCase{{"length", "123456789012345678901234567890123456789", "m", "m"}, 2, "",
                    "borvale: amount \"123456789012345678901234567890123456789\" has more than 38 significant "
                    "digits; give at most 38, since the result is rounded to 38 once\n"},
        CommandCase{{"length", "1.000000000000000000000000000000000000000000", "m", "km"}, 0, "0.001\n", ""},
        CommandCase{{"length", "1", "m", "mile"}, 0, "0.00062137119223733396961743418436331822159\n", ""},
        // Only the result has to fit the decimal range, not the steps to it.
        CommandCase{{"magnitude", "1e150", "yotta", "zetta"}, 0, "1E+153\n", ""},
        CommandCase{{"temperature", "3e-165", "celsius", "fahrenheit"}, 0, "32\n", ""},
        // Units exactly as their standards define them.
        CommandCase{{"mass", "1", "short-ton", "kilogram"}, 0, "907.18474\n", ""},
        CommandCase{{"force", "1", "pound-force", "newton"}, 0, "4.4482216152605\n", ""},
        CommandCase{{"energy", "1", "electronvolt", "joule"}, 0, "1.602176634E-19\n", ""},
        CommandCase{{"temperature", "212", "fahrenheit", "celsius"}, 0, "100\n", ""},
        CommandCase{{"volume", "1", "gallon-us", "fluid-ounce-us"}, 0, "128\n", ""},
        // Names, rule by rule: identifiers, symbols and names exactly; names in
        // any case, plural, with separators alike and American spellings;
        // symbols only with their case.
        CommandCase{{"length", "1", "mi", "m"}, 0, "1609.344\n", ""},
        CommandCase{{"LENGTH", "3", "FEET", "Yards"}, 0, "1\n", ""},
        CommandCase{{"length", "2", "metres", "feet"}, 0, "6.5616797900262467191601049868766404199\n", ""},  // 2 / 0.3048
        CommandCase{{"length", "1", "Kilometer", "metres"}, 0, "1000\n", ""},
        CommandCase{{"area", "1", "Square_Feet", "square inches"}, 0, "144\n", ""},
        CommandCase{{"volume", "1", "liters", "millilitres"}, 0, "1000\n", ""},
        CommandCase{{"mass", "1", "tonnes", "kilograms"}, 0, "1000\n", ""},
        CommandCase{{"byte", "1", "MB", "Mb"}, 0, "8\n", ""},
        CommandCase{{"mass", "1", "mg", "g"}, 0, "0.001\n", ""},
        CommandCase{{"length", "1", "FT", "m"}, 2, "", "unknown length unit \"FT\"; did you mean foot (ft, feet)?"},
        CommandCase{{"byte", "1", "mb", "B"}, 2, "", "unknown byte unit \"mb\"; did you mean megabit (Mb, Mbit) or megabyte (MB)?"},
        CommandCase{{"energy", "1", "Cal", "J"}, 0, "4184\n", ""},  // the food Calorie, not the calorie
        CommandCase{{"time", "1", "\u00B5S", "s"}, 2, "", "\u00B5S is an electric-conductance unit, not a time unit"},
        CommandCase{{"mass", "1", "dram", "g"}, 2, "",
                    "ambiguous mass unit \"dram\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram); "
                    "name it by identifier or index"},
        CommandCase{{"length", "1", "mlie", "km"}, 2, "", "unknown length unit \"mlie\"; did you mean mile (mi, miles)?"},
        // Prefixes on the units that take them, the multiplier times 10^k or 2^10k.
        CommandCase{{"pressure", "1", "kPa", "Pa"}, 0, "1000\n", ""},
        CommandCase{{"mass", "1", "Mg", "kg"}, 0, "1000\n", ""},
        CommandCase{{"length", "1", "Mm", "km"}, 0, "1000\n", ""},
        CommandCase{{"length", "1", "nm", "pm"}, 0, "1000\n", ""},
        CommandCase{{"length", "1", "\u00B5m", "um"}, 0, "1\n", ""},
        CommandCase{{"volume", "1", "ML", "kL"}, 0, "1000\n", ""},
        CommandCase{{"time", "1", "Ms", "ks"}, 0, "1000\n", ""},
        CommandCase{{"energy", "1", "kcal", "cal"}, 0, "1000\n", ""},
        CommandCase{{"power", "1", "MW", "kW"}, 0, "1000\n", ""},
        CommandCase{{"pressure", "1", "hPa", "mbar"}, 0, "1\n", ""},
        CommandCase{{"pressure", "1", "kilopascals", "Pa"}, 0, "1000\n", ""},
        CommandCase{{"byte", "1", "Yibit", "Zibit"}, 0, "1024\n", ""},
        CommandCase{{"byte", "1", "mbit", "b"}, 2, "", "unknown byte unit \"mbit\""},  // no fractions of a bit
        // A name of another category says which it is.
        CommandCase{{"length", "1", "kg", "m"}, 2, "", "kg is a mass unit, not a length unit"},
        CommandCase{{"area", "1", "m", "acre"}, 2, "", "m is a length or magnitude unit, not an area unit"},
        // The category inferred: from one category, refused for several or none.
        CommandCase{{"1", "mile", "km"}, 0, "1.609344\n", ""},
        CommandCase{{"1", "kPa", "hPa"}, 0, "10\n", ""},
        CommandCase{{"1", "GiB", "MB"}, 0, "1073.741824\n", ""},
        CommandCase{{"-40", "\u00B0C", "\u00B0F"}, 0, "-40\n", ""},
        CommandCase{{"98.6", "\u00B0F", "\u00B0C"}, 0, "37\n", ""},
        CommandCase{{"1", "kg", "m"}, 2, "", "kg is a mass unit, m a length or magnitude unit"},
        CommandCase{{"1", "mlie", "km"}, 2, "", "unknown unit \"mlie\"; did you mean mile (mi, miles) in length?"},
        // Customary defaults, noted on standard error; --strict refuses.
        CommandCase{{"1", "gal", "L"}, 0, "3.785411784\n", "gal taken as gallon-us; gallon-imperial for the UK gallon"},
        // A name written twice takes its default twice, said once.
        CommandCase{{"volume", "1", "gal", "gal"}, 0, "1\n", "gal taken as gallon-us"},
        CommandCase{{"1", "gal", "gal/min*min"}, 0, "1\n", "gal taken as gallon-us"},
        CommandCase{{"--strict", "1", "gal", "L"}, 2, "", "gallon-us (gal, gallon) or gallon-imperial (gal, gallon)"},
        CommandCase{{"1", "pints", "L"}, 0, "0.473176473\n", "pints taken as pint-us-liquid"},  // 231/8 in³
        CommandCase{{"--strict", "1", "pints", "L"}, 2, "", "ambiguous volume unit \"pints\""},
        CommandCase{{"1", "ton", "kg"}, 0, "907.18474\n", "ton taken as short-ton; long-ton for the UK long ton"},
        CommandCase{{"1", "therm", "J"}, 0, "105480400\n", "therm taken as therm-us; therm-ec for the EC therm"},
        CommandCase{{"1", "nmi", "km"}, 0, "1.852\n",
                    "nmi taken as nautical-mile; nautical-mile-uk for the UK Admiralty mile"},
        CommandCase{{"--strict", "length", "1", "nmi", "m"}, 2, "",
                    "ambiguous length unit \"nmi\": nautical-mile (nmi) or nautical-mile-uk (nmi)"},
        CommandCase{{"1", "gal/min", "L/min"}, 0, "3.785411784\n", "gal taken as gallon-us"},  // 231 in³ a minute
        CommandCase{{"volume", "1", "US", "gallon", "L"}, 0, "3.785411784\n", ""},  // named so: no default taken
        CommandCase{{"1", "3", "9"}, 2, "", "the index \"3\" needs a category"},
        // Indices: those the category lists, written plainly; no others.
        CommandCase{{"length", "1", "3", "9"}, 0, "0.0254\n", ""},
        CommandCase{{"length", "1", "0", "0"}, 0, "1\n", ""},
        CommandCase{{"length", "1", "16", "9"}, 0, "1E-10\n", ""},
        CommandCase{{"length", "1", "27", "9"}, 2, "", "no length unit has the index \"27\": length lists 27 units, 0 to 26"},
        CommandCase{{"length", "1", "99", "m"}, 2, "", "length lists 27 units, 0 to 26"},
        CommandCase{{"length", "1", "07", "9"}, 2, "", "no length unit has the index \"07\""},
        CommandCase{{"length", "1", "-1", "9"}, 2, "", "no length unit has the index \"-1\""},
        CommandCase{{"length", "1", "+3", "9"}, 2, "", "no length unit has the index \"+3\""},
        CommandCase{{"length", "1", "99999999999999999999999", "9"}, 2, "", "length lists 27 units"},
        // Notation: plain up to six padding zeros, scientific past them.
        CommandCase{{"length", "1", "km", "mm"}, 0, "1000000\n", ""},
        CommandCase{{"length", "10", "km", "mm"}, 0, "1E+7\n", ""},
        CommandCase{{"length", "0.1", "\u00B5m", "m"}, 0, "0.0000001\n", ""},
        CommandCase{{"length", "0.01", "\u00B5m", "m"}, 0, "1E-8\n", ""},
        CommandCase{{"length", "1000000.001", "km", "m"}, 0, "1000000001\n", ""},  // zeros among the digits are digits
        CommandCase{{"radiation", "1", "curie", "becquerel"}, 0, "3.7E+10\n", ""},
        CommandCase{{"length", "1", "angstrom", "light-year"}, 0, "1.0570008340246154637094605244851272334E-26\n", ""},
        CommandCase{{"radiation", "1", "curie", "becquerel", "--plain"}, 0, "37000000000\n", ""},
        CommandCase{{"--scientific", "length", "1", "mile", "km"}, 0, "1.609344E+0\n", ""},
        CommandCase{{"--plain", "--scientific", "1", "m", "m"}, 2, "", "--plain and --scientific"},
        // --digits: significant digits, ties to even.
        CommandCase{{"--digits", "1", "length", "2.5", "m", "m"}, 0, "2\n", ""},
        CommandCase{{"length", "3.5", "m", "m", "--digits", "1"}, 0, "4\n", ""},
        CommandCase{{"length", "0.125", "m", "m", "--digits=2"}, 0, "0.12\n", ""},
        CommandCase{{"length", "1", "m", "mile", "--digits", "3"}, 0, "0.000621\n", ""},
        CommandCase{{"length", "1", "m", "m", "--digits", "0"}, 2, "", "--digits takes a number of significant digits from 1 to 38"},
        CommandCase{{"length", "1", "m", "m", "--digits", "39"}, 2, "", "not \"39\""},
        CommandCase{{"length", "1", "m", "m", "--digits"}, 2, "", "--digits needs a number"},
        // Short options for what is typed often: -d N (or -dN), -s, -p.
        CommandCase{{"-d", "3", "1", "m", "mile"}, 0, "0.000621\n", ""},
        CommandCase{{"1", "m", "mile", "-d3"}, 0, "0.000621\n", ""},
        CommandCase{{"-s", "1", "mile", "km"}, 0, "1.609344E+0\n", ""},
        CommandCase{{"-p", "radiation", "1", "curie", "becquerel"}, 0, "37000000000\n", ""},
        CommandCase{{"-p", "-s", "1", "m", "m"}, 2, "", "--plain and --scientific"},
        CommandCase{{"1", "m", "m", "-d"}, 2, "", "-d needs a number of significant digits, e.g. -d 6"},
        CommandCase{{"1", "m", "m", "-d", "39"}, 2, "", "--digits takes a number of significant digits from 1 to 38"},
        CommandCase{{"1", "m", "m", "-dx"}, 2, "", "not \"x\""},
        CommandCase{{"-x", "1", "m", "m"}, 2, "", "unknown option \"-x\"; options are --digits N (-d N), --scientific (-s)"},
        // --units: the symbol of the unit after the result; the identifier of
        // a unit without one; prefixes on the symbol.
        CommandCase{{"1", "mile", "km", "--units"}, 0, "1.609344 km\n", ""},
        CommandCase{{"-u", "pressure", "1", "kPa", "hectopascals"}, 0, "10 hPa\n", ""},
        CommandCase{{"-u", "1", "rood", "square-metre"}, 0, "1011.7141056 m\u00B2\n", ""},  // 10890 ft², 1 ft = 0.3048 m
        CommandCase{{"-u", "1", "acre", "rood"}, 0, "4 rood\n", ""},
        CommandCase{{"-u", "--", "-40", "\u00B0C", "fahrenheit"}, 0, "-40 \u00B0F\n", ""},
        CommandCase{{"-u", "1", "Kibit", "bit"}, 0, "1024 b\n", ""},
        CommandCase{{"-u", "-d", "2", "length", "1", "m", "mile"}, 0, "0.00062 mi\n", ""},
        // Questions no table answers, read by the library: unit expressions,
        // "to", "in" and "as", the question as one argument, exact fractions
        // and mixed numbers, sums of units and results in parts.
        CommandCase{{"9.81", "m/s^2", "ft/s^2"}, 0, "32.18503937007874015748031496062992126\n", ""},  // 9.81 / 0.3048
        CommandCase{{"18", "kWh/100 km", "Wh/mi"}, 0, "289.68192\n", ""},  // 180 Wh/km × 1.609344 km/mi
        CommandCase{{"1", "kg m/s", "lb ft/s"}, 0, "7.2330138512098943806749934824483934992\n", ""},  // 1 / (0.45359237 × 0.3048)
        CommandCase{{"100", "km/h", "m/s"}, 0, "27.777777777777777777777777777777777778\n", ""},
        CommandCase{{"1", "kg/m^3", "lb/ft^3"}, 0, "0.062427960576144611956325455827222137797\n", ""},  // 0.3048³ / 0.45359237
        CommandCase{{"1", "mile", "to", "km"}, 0, "1.609344\n", ""},
        CommandCase{{"1", "mile", "in", "km"}, 0, "1.609344\n", ""},
        CommandCase{{"1", "mile", "as", "km"}, 0, "1.609344\n", ""},
        CommandCase{{"5 miles in km"}, 0, "8.04672\n", ""},
        CommandCase{{"1/2", "cup", "mL"}, 0, "118.29411825\n", ""},       // 8 fl oz of 29.5735295625 mL, halved
        CommandCase{{"1", "1/2", "cups", "mL"}, 0, "354.88235475\n", ""},
        CommandCase{{"1/3", "ft", "in"}, 0, "4\n", ""},                   // exact, rounded once
        CommandCase{{"5", "ft", "10", "in", "cm"}, 0, "177.8\n", ""},     // 70 in × 2.54 cm
        CommandCase{{"1.83", "m", "ft;in"}, 0, "6 ft 0.047244094488188976377952755905511811024 in\n", ""},
        CommandCase{{"-d", "3", "1.83", "m", "ft;in"}, 0, "6 ft 0.0472 in\n", ""},
        CommandCase{{"-u", "9.81", "m/s^2", "ft/s^2"}, 0, "32.18503937007874015748031496062992126 ft\u00B7s\u207B\u00B2\n", ""},
        CommandCase{{"9.81", "m/s^x", "ft/s^2"}, 2, "", "at character 10: unexpected \"x\" after \"^\""},
        CommandCase{{"1", "m/s", "kg"}, 2, "", "m/s is a velocity unit, kg a mass unit"},
        CommandCase{{"1", "kg*m/s^2", "J"}, 2, "", "is length\u00B7mass/time^2, J is length^2\u00B7mass/time^2"},
        CommandCase{{"1", "d", "h"}, 0, "24\n", ""},  // in an expression a bare prefix is no unit
        CommandCase{{"dimension", "kWh/100 km"}, 0, "length\u00B7mass/time^2\nfactor to SI: 36\n", ""},
        CommandCase{{"dimension", "km/h"}, 0, "length/time\nfactor to SI: 5/18 (0.27777777777777777777777777777777777778)\n", ""},
        CommandCase{{"dimension", "kg/m^x"}, 2, "", "unexpected \"x\" after \"^\""},
        CommandCase{{"dimension"}, 2, "", "dimension takes one unit expression"},
        CommandCase{{"3000", "rpm", "Hz"}, 0, "50\n", ""},
        CommandCase{{"1", "Hz", "1/min"}, 0, "60\n", ""},  // a reciprocal target after the unit
        CommandCase{{"12", "points", "mm"}, 0, "4.2333333333333333333333333333333333333\n", ""},  // 1/6 in
        // Same dimension, different quantities: converted with a note; --strict refuses.
        CommandCase{{"1", "Sv", "Gy"}, 0, "1\n", "absorbed dose (Gy) and equivalent dose (Sv) share J/kg"},
        CommandCase{{"--strict", "1", "Sv", "Gy"}, 2, "", "a strict conversion refuses it"},
        CommandCase{{"1", "g/cm\u00B3", "kg/m\u00B3"}, 0, "1000\n", ""},
        CommandCase{{"10", "\u0394\u00B0C", "\u0394\u00B0F"}, 0, "18\n", ""},  // differences: no offset
        CommandCase{{"1", "BTU/(h\u00B7ft\u00B2)", "W/m\u00B2"}, 0, "3.1545907450630487680728447876648839717\n", ""},
        // 1055.05585262 J / (3600 s × 0.09290304 m²)
        // Reciprocal dimensions convert as 1/(x × factor), said on standard
        // error; --strict refuses.
        CommandCase{{"30", "mpg", "L/100 km"}, 0, "7.8404861111111111111111111111111111111\n",
                    "reciprocal conversion: mpg is 1/length^2"},  // 378.5411784 / (30 × 1.609344)
        CommandCase{{"--strict", "30", "mpg", "L/100 km"}, 2, "", "a strict conversion refuses"},
        CommandCase{{"4", "s", "min^-1"}, 0, "15\n", "reciprocal conversion: s is time, min^-1 is 1/time"},
        CommandCase{{"--strict", "4", "s", "min^-1"}, 2, "", "a strict conversion refuses"},
        // C and F are the Celsius and Fahrenheit scales, and the coulomb and
        // the farad where a scale cannot fit, with a note; strict reads no
        // second way.
        CommandCase{{"100", "C", "F"}, 0, "212\n", ""},
        // 1 mAh = 10^-3 A × 3600 s, 1 C = 1 A·s; 1 µF = 10^-6 F
        CommandCase{{"1", "mAh", "C"}, 0, "3.6\n", "C taken as coulomb; \u00B0C or degC for the Celsius scale"},
        CommandCase{{"1 mAh in C"}, 0, "3.6\n", "C taken as coulomb"},
        CommandCase{{"1", "F", "\u00B5F"}, 0, "1000000\n",
                    "F taken as farad; \u00B0F or degF for the Fahrenheit scale"},
        CommandCase{{"--strict", "1", "mAh", "C"}, 2, "", "1 mAh is time\u00B7current, C is temperature"},
        CommandCase{{"1", "mAh", "F"}, 2, "", "1 mAh is time\u00B7current, F is temperature"},
        // Options anywhere; -- ends them; a negative amount is never an option.
        CommandCase{{"1", "mile", "--digits", "3", "km"}, 0, "1.61\n", ""},
        CommandCase{{"--", "-40", "celsius", "fahrenheit"}, 0, "-40\n", ""},
        CommandCase{{"temperature", "-40", "celsius", "fahrenheit"}, 0, "-40\n", ""},
        CommandCase{{"-.5", "m", "cm"}, 0, "-50\n", ""},
        // Bad input: exit 2, one line saying what was wrong and what is right.
        CommandCase{{"lenght", "1", "mile", "km"}, 2, "",
                    "borvale: unknown category \"lenght\"; did you mean length? (borvale list shows all)\n"},
        CommandCase{{"length", "abc", "mile", "km"}, 2, "", "amount \"abc\" is not a number"},
        CommandCase{{"length", "1,5", "mile", "km"}, 2, "", "amount \"1,5\" is not a number"},
        CommandCase{{"length", "1e999", "mile", "km"}, 2, "", "amount \"1e999\" is too large"},
        CommandCase{{"length", "1", "mile"}, 2, "", "missing arguments: expected <category> <amount> <from> <to>, got 3"},
        CommandCase{{"1", "mile"}, 2, "", "missing arguments: expected <amount> <from> <to>, got 2"},
        CommandCase{{"length", "1", "mile", "km", "extra"}, 2, "", "unknown length unit \"extra\""},  // read as a question
        CommandCase{{"1", "mile", "km", "extra"}, 2, "", "too many arguments: expected <amount> <from> <to>, got 4"},
        CommandCase{{}, 2, "", "usage: borvale <category> <amount> <from> <to>"},
        CommandCase{{"--frobnicate"}, 2, "", "unknown option \"--frobnicate\""},
        CommandCase{{"list", "nosuch"}, 2, "", "unknown category \"nosuch\""},
        CommandCase{{"list", "length", "area"}, 2, "", "list takes one category"},
        CommandCase{{"--batch", "file"}, 2, "", "--batch takes no operands"},
        // A result outside the decimal range: the conversion failed, exit 1.
        CommandCase{{"length", "1e160", "km", "angstrom"}, 1, "", "too large"},
        CommandCase{{"length", "1e-160", "angstrom", "km"}, 1, "", "too small"},
        CommandCase{{"length", "1e160", "Gm", "pm"}, 1, "", "too large"},
        // Version and help.
        CommandCase{{"--version"}, 0, "borvale 1.1.0\n", ""}));

TEST_F(ToolTest, HelpShowsUsageAndExamples) {
  const ProcessResult r = runTool({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("usage: borvale [options] <category> <amount> <from> <to>\n", 0), 0u);
  EXPECT_NE(r.out.find("borvale 1 mile km"), std::string::npos);
  EXPECT_NE(r.out.find("blank line"), std::string::npos);  // the batch rule is documented
}

TEST_F(ToolTest, ListNamesEveryCategoryWithItsAliases) {
  const ProcessResult r = runTool({"list"});
  ASSERT_EQ(r.exitCode, 0);
  std::istringstream lines(r.out);
  std::string line;
  for (const BVCategory& category : BVCategories()) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.rfind(std::string(category.catalog().name()), 0), 0u) << line;
    EXPECT_NE(line.find("  "), std::string::npos) << line;  // then what it measures
    std::string_view aliases = category.catalog().aliases();
    if (!aliases.empty()) {
      EXPECT_NE(line.find(std::string(aliases.substr(0, aliases.find(' ')))), std::string::npos) << line;
    }
  }
  // Then, after an empty line, the quantities that units of no category
  // measure, with their dimensions.
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nfrequency +1/time\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nfuel-economy +1/length\\^2\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n)acceleration +length/time\\^2\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nbyte \\(data-size, data\\) +information\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nmagnitude +dimensionless\n"))) << r.out;
}

// Every unit listed, of a category or not, with its definition and the
// document it cites.
TEST_F(ToolTest, EveryListedUnitCitesItsDefinition) {
  const std::regex cited(" = [^\n]*\\([^\n]+\\)$");
  std::vector<std::string> lists;
  for (const BVCategory& category : BVCategories()) lists.emplace_back(category.catalog().name());
  lists.insert(lists.end(), {"frequency", "fuel-economy", "voltage"});
  for (const std::string& list : lists) {
    const ProcessResult r = runTool({"list", list});
    ASSERT_EQ(r.exitCode, 0) << list << ": " << r.err;
    std::istringstream lines(r.out);
    std::size_t units = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" = ") == std::string::npos) continue;
      ++units;
      EXPECT_TRUE(std::regex_search(line, cited)) << list << ": " << line;
    }
    EXPECT_GT(units, 0u) << list;
  }
  EXPECT_NE(runTool({"list", "frequency"}).out.find("revolution-per-minute  rpm"), std::string::npos);
  EXPECT_EQ(runTool({"list", "nosuch"}).exitCode, 2);
}

// A line per unit, beginning with its index (the shell completion reads
// them so), then a line per kind of prefix.
TEST_F(ToolTest, ListOfCategoryShowsIndexIdentifierSymbolsAndPrefixes) {
  const ProcessResult r = runTool({"list", "length"});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n) *11  mile +mi miles += 5280 ft \\(NIST [^\n]*\\)\n"))) << r.out;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("(^|\n) *0  astronomical-unit +au AU += 149597870700 m"))) << r.out;
  const std::regex unitLine("(^|\n) *[0-9]+  ");
  EXPECT_EQ(static_cast<std::size_t>(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), unitLine),
                                                   std::sregex_iterator())),
            BVFindCategory("length")->catalog().size());
  EXPECT_NE(r.out.find("\nSI prefixes y to Y (k, M, \u00B5\u2026) on: metre\n"), std::string::npos) << r.out;
  EXPECT_EQ(runTool({"list", "LENGTH"}).out, r.out);
  EXPECT_NE(runTool({"list", "byte"}).out.find("\nBinary prefixes Ki to Yi on: bit byte\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nDimension: length\n"), std::string::npos) << r.out;
  // The units that shared customary names take, with those names.
  const std::string volume = runTool({"list", "volume"}).out;
  EXPECT_NE(volume.find("\nCustomary default: gal, gallon -> gallon-us (--strict refuses)\n"), std::string::npos) << volume;
  EXPECT_NE(volume.find("\nCustomary default: pt, pint -> pint-us-liquid"), std::string::npos) << volume;
  EXPECT_NE(runTool({"list", "mass"}).out.find("\nCustomary default: ton -> short-ton"), std::string::npos);
  EXPECT_NE(r.out.find("\nCustomary default: nmi -> nautical-mile (--strict refuses)\n"), std::string::npos) << r.out;
}

TEST_F(ToolTest, MarkdownCatalogHasATablePerCategoryAndIsStable) {
  const ProcessResult r = runTool({"list", "--markdown"});
  ASSERT_EQ(r.exitCode, 0);
  for (const BVCategory& category : BVCategories())
    EXPECT_NE(r.out.find("\n### " + std::string(category.catalog().name()) + "\n"), std::string::npos);
  EXPECT_NE(r.out.find("| index | unit | symbols | names | definition | source |"), std::string::npos);
  EXPECT_NE(r.out.find("\n| 11 | `mile` | `mi` | `miles` | 5280 ft | NIST "), std::string::npos);
  EXPECT_NE(r.out.find("\n### frequency (1/time)\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n| `hertz` | `Hz` |  | 1/s | SI Brochure"), std::string::npos) << r.out.substr(r.out.find("### frequency"), 300);
  EXPECT_EQ(runTool({"list", "--markdown"}).out, r.out);
}

TEST_F(ToolTest, BatchAnswersEveryLineInOrderAndGoesOnAfterBadOnes) {
  const ProcessResult r = runTool({"--batch"},
                                  "length 1 mile kilometre\n"
                                  "length 2 -1 9\n"
                                  "\n"
                                  "length x m m\n"
                                  "lenght 1 m m\n"
                                  "length 1 m\n"
                                  "1 m\n"
                                  "\t area  1\tacre square-foot \r\n"
                                  "mass 1 dram g\n"
                                  "1 kPa hPa\n"
                                  "1 kg m\n"
                                  "length 1e160 km angstrom\n"
                                  "length 36 inch foot");  // no final line feed
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1.609344\n"
            "error: no length unit has the index \"-1\": length lists 27 units, 0 to 26 (borvale list length "
            "shows all)\n"
            "\n"
            "error: amount \"x\" is not a number; write it like 12.5, -3 or 1.5e6\n"
            "error: unknown category \"lenght\"; did you mean length? (borvale list shows all)\n"
            "error: expected 4 fields \"<category> <amount> <from> <to>\", got 3 (e.g. \"length 1 mile kilometre\")\n"
            "error: expected 3 fields \"<amount> <from> <to>\", got 2 (e.g. \"length 1 mile kilometre\")\n"
            "43560\n"
            "error: ambiguous mass unit \"dram\": dram-apothecaries (dr, dram) or dram-avoirdupois (dr, dram); name "
            "it by identifier or index (borvale list mass shows all)\n"
            "10\n"
            "error: kg is a mass unit, m a length or magnitude unit (borvale list shows all)\n"
            "error: the result is too large for 38-digit decimals (about 1e165 at most)\n"
            "3\n");
}

// Names repeat from line to line, and the batch remembers them: the answers
// stay those of the first lookups, with prefixes and inferred categories too.
TEST_F(ToolTest, BatchOfGoodLinesExitsZero) {
  std::string input, expected;
  for (int i = 0; i < 50000; ++i) {
    input += "length 1 mile kilometre\nlength 2 9 3\narea 1 acre square-foot\n1 kPa Pa\n1 GiB MiB\n";
    expected += "1.609344\n78.740157480314960629921259842519685039\n43560\n1000\n1024\n";
  }
  const ProcessResult r = runTool({"--batch"}, input);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out == expected) << "output differs; " << countLines(r.out) << " lines";
  EXPECT_EQ(runTool({"--batch"}, "").out, "");
}

TEST_F(ToolTest, BatchWritesResultsAsItsOptionsSay) {
  const std::string input = "length 1 m mile\nlength 10 km mm\n";
  EXPECT_EQ(runTool({"--batch"}, input).out, "0.00062137119223733396961743418436331822159\n1E+7\n");
  EXPECT_EQ(runTool({"--digits", "2", "--batch"}, input).out, "0.00062\n1E+7\n");
  EXPECT_EQ(runTool({"--batch", "--plain"}, input).out, "0.00062137119223733396961743418436331822159\n10000000\n");
  EXPECT_EQ(runTool({"-b", "-d", "2", "-u"}, input + "1 kPa hPa\nlength 1 mlie m\n").out,
            "0.00062 mi\n1E+7 mm\n10 hPa\nerror: unknown length unit \"mlie\"; did you mean mile (mi, miles)? (borvale list "
            "length shows all)\n");
}

// Lines no table answers are read by the library, as on the command line;
// each note is said once a run, on standard error.
TEST_F(ToolTest, BatchReadsQuestionsAndSaysEachNoteOnce) {
  const std::string input =
      "9.81 m/s^2 ft/s^2\n1 mile to km\n1/2 cup mL\n5 ft 10 in cm\n1.83 m ft;in\n2 m m^-1\n4 m m^-1\n"
      "9.81 m/s^x ft/s^2\n1 kg*m/s^2 J\n1 mlie km\nlength 1 mile km\n1 gal L\nvolume 2 gal L\n";
  const ProcessResult r = runTool({"--batch"}, input);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "32.18503937007874015748031496062992126\n"  // 9.81 / 0.3048
            "1.609344\n"
            "118.29411825\n"  // half of 8 × 29.5735295625
            "177.8\n"         // 70 × 2.54
            "6 ft 0.047244094488188976377952755905511811024 in\n"
            "0.5\n"  // 1 / 2
            "0.25\n"
            "error: in \"m/s^x\" at character 5: unexpected \"x\" after \"^\"\n"
            "error: kg*m/s^2 is length\u00B7mass/time^2, J is length^2\u00B7mass/time^2\n"
            "error: unknown unit \"mlie\"; did you mean mile (mi, miles) in length? (borvale list shows all)\n"
            "1.609344\n"
            "3.785411784\n"  // 231 in³
            "7.570823568\n");
  EXPECT_EQ(r.err,
            "borvale: reciprocal conversion: m is length, m^-1 is 1/length\n"
            "borvale: gal taken as gallon-us; gallon-imperial for the UK gallon\n");
  const ProcessResult strict = runTool({"--batch", "--strict"}, "2 m m^-1\n");
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_NE(strict.out.find("error: m is length, m^-1 is 1/length, its reciprocal"), std::string::npos) << strict.out;
  EXPECT_EQ(strict.err, "");
  EXPECT_EQ(runTool({"--batch", "--strict"}, "1 gal L\n").out.rfind("error: ambiguous volume unit \"gal\"", 0), 0u);
}

// Lines whose units fit only with C the coulomb and F the farad are read so
// by the prepared path and the whole-line reader alike, each note said once.
TEST_F(ToolTest, BatchReadsCAndFAgainWhereATemperatureCannotFit) {
  const ProcessResult r = runTool({"--batch", "--units"}, "1 mAh C\n2 C/s mA\n1 V*F C\n100 C F\n1 mAh F\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "3.6 coulomb\n"    // 10^-3 A × 3600 s; "C" would read back as Celsius
            "2000 mA\n"        // 2 A
            "1 coulomb\n"      // 1 V·F = 1 C
            "212 \u00B0F\n"
            "error: mAh is time\u00B7current, F is temperature\n");
  EXPECT_EQ(r.err,
            "borvale: C taken as coulomb; \u00B0C or degC for the Celsius scale\n"
            "borvale: F taken as farad; \u00B0F or degF for the Fahrenheit scale\n");
  EXPECT_EQ(runTool({"--batch", "--strict"}, "1 mAh C\n").out, "error: mAh is time\u00B7current, C is temperature\n");
}

// Two-word names and everyday units, as new users type them (what they
// print; a default taken may be noted on standard error).
TEST_F(ToolTest, EverydayQuestionsPrintTheirExactValues) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"1", "fl", "oz", "mL"}, "29.5735295625\n"},  // 231/128 in³
      {{"1", "nautical", "mile", "m"}, "1852\n"},
      {{"1", "lightyear", "km"}, "9460730472580.8\n"},  // c × 365.25 d
      {{"2000", "Cal", "kJ"}, "8368\n"},            // the food Calorie, 4184 J
      {{"1", "acre", "square-rod"}, "160\n"},
      {{"100", "Mbit/s", "MB/s"}, "12.5\n"},
  };
  for (const auto& [args, out] : cases) {
    const ProcessResult r = runTool(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, out) << ::testing::PrintToString(args);
  }
}

// -l is the command list, wherever it stands, with list's own arguments.
TEST_F(ToolTest, ListOptionIsTheListCommand) {
  EXPECT_EQ(runTool({"-l"}).out, runTool({"list"}).out);
  EXPECT_EQ(runTool({"-l", "length"}).out, runTool({"list", "length"}).out);
  EXPECT_EQ(runTool({"length", "--list"}).out, runTool({"list", "length"}).out);
  EXPECT_EQ(runTool({"--list", "--markdown"}).out, runTool({"list", "--markdown"}).out);
  const ProcessResult bad = runTool({"-l", "nosuch"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown category \"nosuch\""), std::string::npos);
  EXPECT_EQ(runTool({"--", "-l", "m", "m"}).exitCode, 2);  // after --, an operand (here a bad amount)
}

TEST_F(ToolTest, BatchReportsOverlongLineAndResumesAfterIt) {
  const std::string input = "length 1 mile km\n" + std::string(200000, 'x') + "\nlength 36 inch foot\n";
  const ProcessResult r = runTool({"--batch"}, input);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "1.609344\nerror: line longer than 65536 bytes\n3\n");
}

TEST_F(ToolTest, BatchAnswersEachLineBeforeInputEnds) {
  testing::InteractiveProcess tool({toolPath(), "--batch"});
  ASSERT_TRUE(tool.write("length 1 mile kilometre\n"));
  EXPECT_EQ(tool.readLine(10000), "1.609344\n");
  ASSERT_TRUE(tool.write("2 m cm\nlength"));  // and half a line
  EXPECT_EQ(tool.readLine(10000), "200\n");
  ASSERT_TRUE(tool.write(" 36 inch foot\n"));
  EXPECT_EQ(tool.readLine(10000), "3\n");
  EXPECT_EQ(tool.wait(), 0);
}

}  // namespace
}  // namespace borvale
