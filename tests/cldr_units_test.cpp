// Every unit that names its Unicode CLDR identifier against CLDR's own exact
// factor for it, from CLDR's units.xml (tests/fixtures/cldr-units.xml, CLDR
// 41 as Debian ships it): the same size and, in CLDR's base units read as
// ours, the same dimension. Where CLDR's definition is not the standard's,
// the difference is listed below with its reason (and in the README); a
// listed difference that no longer differs fails too, so the list stays true.
// And every unit CLDR defines is known under its CLDR identifier.
//
// CLDR states a unit as factor × its base unit (and an offset for
// temperatures), factors being products and one quotient of decimals and
// named constants: <convertUnit source='acre' baseUnit='square-meter'
// factor='ft2_to_m2 * 43560'/>. A compound identifier ("kilometer-per-hour",
// "pound-force-per-square-inch") is read as CLDR builds it: SI and binary
// prefixes, square-, cubic- and powN-, products, and one "-per-".
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVUnitExpression.h"
#include "support/paths.h"
#include "units/BVUnits.h"

namespace borvale {
namespace {

using internal::BVDeclaredUnit;
using internal::BVExactFactor;

// Where our definition differs from CLDR's on purpose, by our identifier.
const std::map<std::string, std::string, std::less<>> kKnownDifferences = {
    {"calorie", "CLDR's calorie is the thermochemical one (4.184 J); ours is the International Table's, 4.1868 J"},
    {"british-thermal-unit",
     "CLDR's BTU is the thermochemical one (about 1054.35 J); ours is the International Table's, 1055.05585262 J"},
    {"electronvolt", "CLDR rounds it to 1.602177E-19 J; ours is exact, 1.602176634E-19 J (SI, 2019)"},
    {"astronomical-unit", "CLDR rounds it to 149597900000 m; ours is exact, 149597870700 m (IAU 2012)"},
    {"light-year", "CLDR rounds it to 9460730000000000 m; ours is exact, c × 365.25 d (9460730472580800 m)"},
    {"parsec", "CLDR rounds it to 30856780000000000 m; ours is exact, 648000/π au (IAU 2015)"},
    {"radian", "CLDR's π is the fraction 411557987/131002976; ours is π"},
    {"atomic-mass-unit", "CLDR's dalton is its energy equivalent in joules; ours is the mass, in kilograms"},
    {"ounce-apothecaries", "CLDR rounds the troy ounce to 0.03110348 kg; ours is exact, 480 grains (0.0311034768 kg)"},
    {"pinch", "CLDR's pinch is 1/128 fluid ounce; ours is 1/16 teaspoon (1/96 fluid ounce)"},
    {"drop", "CLDR's drop is 1/576 fluid ounce; ours is 1/76 teaspoon (1/456 fluid ounce)"},
    {"decade", "CLDR's decade is 10 calendar years; ours is 10 tropical years (365.2421934 d), as it has always been"},
    {"century", "CLDR's century is 100 calendar years; ours is 100 tropical years, as it has always been"},
    {"mole", "CLDR counts the mole in items (6.02214076E+23); ours is the SI base unit of amount"},
    {"lumen", "CLDR takes the steradian as 1, so a lumen is a candela; ours is rad², so cd·sr is not cd"},
    {"lux", "CLDR takes the steradian as 1 (lux = cd/m²); ours is lm/m² with the steradian rad²"},
    {"lumen-per-square-foot", "the lumen, as above"},
    {"lumen-per-square-centimetre", "the lumen, as above"},
    {"hertz", "CLDR's hertz is a revolution per second; ours is 1/s (SI), the radian being a dimension here"},
    {"of-glucose", "CLDR counts glucose in items per kilogram; ours in moles, the SI base unit of amount"},
    {"dessert-spoon", "CLDR's is 1/2048 US gallon (1.85 mL); ours is two US teaspoons (9.86 mL)"},
    {"dessert-spoon-imperial", "CLDR's is 1/2048 imperial gallon (2.22 mL); ours is two imperial fluid drachms (7.10 mL)"},
};

// A value in CLDR's terms: a factor times a product of powers of CLDR base units.
struct CldrValue {
  BVExactFactor factor;
  std::map<std::string, int> base;
  std::optional<BVExactFactor> offset;  // temperatures: kelvins = factor × x + offset
};

class Cldr {
 public:
  explicit Cldr(const std::string& xml) {
    const std::regex element(R"(<(unitConstant|convertUnit)\s([^>]*)/>)");
    const std::regex attribute(R"((\w+)\s*=\s*["']([^"']*)["'])");
    for (auto e = std::sregex_iterator(xml.begin(), xml.end(), element); e != std::sregex_iterator(); ++e) {
      std::map<std::string, std::string> attributes;
      const std::string body = (*e)[2];
      for (auto a = std::sregex_iterator(body.begin(), body.end(), attribute); a != std::sregex_iterator(); ++a)
        attributes[(*a)[1]] = (*a)[2];
      if ((*e)[1] == "unitConstant") {
        constants_[attributes["constant"]] = attributes["value"];
      } else {
        units_[attributes["source"]] = {attributes["baseUnit"], attributes["factor"], attributes["offset"]};
      }
    }
  }

  std::size_t size() const { return units_.size(); }
  // Every unit CLDR defines, by its identifier.
  std::vector<std::string> sources() const {
    std::vector<std::string> ids;
    for (const auto& [id, unit] : units_) ids.push_back(id);
    return ids;
  }


  // The value of a unit identifier; nullopt when CLDR cannot read it.
  std::optional<CldrValue> value(std::string_view id) const {
    CldrValue v;
    const std::size_t per = id.find("-per-");
    if (!multiply(v, id.substr(0, per), 1)) return std::nullopt;
    if (per != std::string_view::npos && !multiply(v, id.substr(per + 5), -1)) return std::nullopt;
    if (per == std::string_view::npos) {
      if (const auto u = units_.find(std::string(id)); u != units_.end() && !u->second.offset.empty())
        v.offset = expression(u->second.offset);
    }
    return v;
  }

 private:
  struct Unit {
    std::string base, factor, offset;
  };

  // "ft2_to_m2 * 43560", "gal_to_m3/128*576", "411557987 / 131002976":
  // products, at most one "/".
  BVExactFactor expression(std::string_view text) const {
    const std::size_t slash = text.find('/');
    BVExactFactor value = product(text.substr(0, slash));
    if (slash != std::string_view::npos) value = value / product(text.substr(slash + 1));
    return value;
  }
  BVExactFactor product(std::string_view text) const {
    BVExactFactor value = 1;
    std::stringstream terms{std::string(text)};
    for (std::string term; std::getline(terms, term, '*');) {
      term.erase(0, term.find_first_not_of(' '));
      term.erase(term.find_last_not_of(' ') + 1);
      const auto constant = constants_.find(term);
      value = value * (constant != constants_.end() ? expression(constant->second) : BVExactFactor::decimal(term));
    }
    return value;
  }

  // Multiplies `v` by the components of `text` ("kilogram-square-meter"),
  // each to the power `sign`; false when one is not a CLDR unit.
  bool multiply(CldrValue& v, std::string_view text, int sign) const {
    std::vector<std::string> words;
    std::stringstream split{std::string(text)};
    for (std::string w; std::getline(split, w, '-');) words.push_back(w);
    for (std::size_t i = 0; i < words.size();) {
      int power = 1;
      if (words[i] == "square") power = 2;
      if (words[i] == "cubic") power = 3;
      if (words[i].starts_with("pow") && words[i].size() > 3) power = std::stoi(words[i].substr(3));
      if (power != 1 || words[i] == "pow1") ++i;
      // The longest run of words that is a unit, possibly prefixed.
      std::optional<CldrValue> simple;
      std::size_t end = words.size();
      for (; end > i && !simple; --end) {
        std::string name = words[i];
        for (std::size_t k = i + 1; k < end; ++k) name += "-" + words[k];
        simple = this->simple(name);
        if (simple) break;
      }
      if (!simple) return false;
      v.factor = v.factor * simple->factor.power(sign * power);
      for (const auto& [unit, exponent] : simple->base) v.base[unit] += sign * power * exponent;
      i = end;
    }
    return true;
  }

  // One unit, possibly with one prefix: its factor and CLDR base units.
  std::optional<CldrValue> simple(const std::string& name) const {
    if (const auto u = units_.find(name); u != units_.end()) {
      CldrValue v;
      if (u->second.base == name) {
        v.base[name] = 1;
        return v;
      }
      const std::optional<CldrValue> base = value(u->second.base);
      if (!base) return std::nullopt;
      v = *base;
      v.offset.reset();
      if (!u->second.factor.empty()) v.factor = v.factor * expression(u->second.factor);
      return v;
    }
    static const std::pair<const char*, BVExactFactor> prefixes[] = {
        {"quecto", BVExactFactor::decimal("1E-30")}, {"ronto", BVExactFactor::decimal("1E-27")},
        {"yocto", BVExactFactor::decimal("1E-24")},  {"zepto", BVExactFactor::decimal("1E-21")},
        {"atto", BVExactFactor::decimal("1E-18")},   {"femto", BVExactFactor::decimal("1E-15")},
        {"pico", BVExactFactor::decimal("1E-12")},   {"nano", BVExactFactor::decimal("1E-9")},
        {"micro", BVExactFactor::decimal("1E-6")},   {"milli", BVExactFactor::decimal("1E-3")},
        {"centi", BVExactFactor::decimal("1E-2")},   {"deci", BVExactFactor::decimal("1E-1")},
        {"deka", BVExactFactor::decimal("1E1")},     {"hecto", BVExactFactor::decimal("1E2")},
        {"kilo", BVExactFactor::decimal("1E3")},     {"mega", BVExactFactor::decimal("1E6")},
        {"giga", BVExactFactor::decimal("1E9")},     {"tera", BVExactFactor::decimal("1E12")},
        {"peta", BVExactFactor::decimal("1E15")},    {"exa", BVExactFactor::decimal("1E18")},
        {"zetta", BVExactFactor::decimal("1E21")},   {"yotta", BVExactFactor::decimal("1E24")},
        {"ronna", BVExactFactor::decimal("1E27")},   {"quetta", BVExactFactor::decimal("1E30")},
        {"kibi", BVExactFactor(2).power(10)},        {"mebi", BVExactFactor(2).power(20)},
        {"gibi", BVExactFactor(2).power(30)},        {"tebi", BVExactFactor(2).power(40)},
        {"pebi", BVExactFactor(2).power(50)},        {"exbi", BVExactFactor(2).power(60)},
        {"zebi", BVExactFactor(2).power(70)},        {"yobi", BVExactFactor(2).power(80)},
    };
    for (const auto& [prefix, factor] : prefixes) {
      const std::string_view p = prefix;
      if (name.size() > p.size() && name.starts_with(p)) {
        const std::string rest = name.substr(p.size());
        if (const auto u = units_.find(rest); u != units_.end() && u->second.offset.empty()) {
          std::optional<CldrValue> v = simple(rest);
          if (v) v->factor = v->factor * factor;
          return v;
        }
      }
    }
    return std::nullopt;
  }

  std::map<std::string, std::string> constants_;
  std::map<std::string, Unit> units_;
};

const Cldr& cldr() {
  static const Cldr data = [] {
    std::ifstream in(testing::fixturePath("cldr-units.xml"));
    std::stringstream text;
    text << in.rdbuf();
    return Cldr(text.str());
  }();
  return data;
}

// Our value of CLDR's base units: nullopt when one of them is not ours
// (CLDR's "item", "portion").
std::optional<std::pair<BVExactFactor, BVDimension>> ours(const std::map<std::string, int>& base) {
  BVExactFactor factor = 1;
  BVDimension dimension;
  for (const auto& [name, exponent] : base) {
    if (exponent == 0) continue;
    const BVDeclaredUnit* unit = internal::findDeclaredUnitByCldr(name);
    if (unit == nullptr) return std::nullopt;
    factor = factor * unit->factor.power(exponent);
    dimension = dimension * unit->dimension.power(exponent);
  }
  return std::pair{factor, dimension};
}

TEST(CldrUnits, TheFixtureIsCldrsUnitTable) {
  EXPECT_GT(cldr().size(), 100u);
  ASSERT_TRUE(cldr().value("foot"));
  EXPECT_EQ(cldr().value("foot")->factor, BVExactFactor::decimal("0.3048"));
  EXPECT_EQ(cldr().value("kilometer-per-hour")->factor, BVExactFactor(1000) / 3600);
  EXPECT_EQ(cldr().value("pound-force-per-square-inch")->base,
            (std::map<std::string, int>{{"kilogram", 1}, {"meter", -1}, {"second", -2}}));
  EXPECT_FALSE(cldr().value("furlongs"));
}

// Every unit with a CLDR identifier has CLDR's exact factor (and offset) and,
// in CLDR's base units, its dimension, unless listed as a known difference.
TEST(CldrUnits, OurUnitsAreCldrsWhereTheyAgree) {
  std::size_t checked = 0;
  for (const BVDeclaredUnit& unit : internal::declaredUnits()) {
    const std::string_view id = unit.declaration->cldr;
    if (id.empty()) continue;
    SCOPED_TRACE(::testing::Message() << unit.declaration->identifier << " (CLDR " << id << ")");
    const std::optional<CldrValue> theirs = cldr().value(id);
    ASSERT_TRUE(theirs) << "CLDR has no unit " << id;
    const auto base = ours(theirs->base);
    bool agrees = base && unit.dimension == base->second && unit.factor == theirs->factor * base->first;
    if (agrees && theirs->offset) agrees = unit.zero == *theirs->offset * base->first;
    const bool known = kKnownDifferences.contains(unit.declaration->identifier);
    EXPECT_EQ(agrees, !known) << (agrees ? "agrees with CLDR, yet is listed as a known difference"
                                         : "differs from CLDR: ours is " + unit.factor.text() + " (" +
                                               unit.dimension.words() + "), CLDR's " + theirs->factor.text() +
                                               " in its base units");
    ++checked;
  }
  EXPECT_GT(checked, 100u);
  for (const auto& [identifier, reason] : kKnownDifferences) {
    SCOPED_TRACE(identifier);
    ASSERT_NE(internal::findDeclaredUnit(identifier), nullptr);
    EXPECT_FALSE(internal::findDeclaredUnit(identifier)->declaration->cldr.empty());
  }
}

// Every unit CLDR's units.xml defines is one the library knows under its CLDR
// identifier: declared with it, or read by the expression grammar (which
// builds CLDR's compounds, "mile-scandinavian" aside, from their parts). Its
// bookkeeping units are ours too: item and portion are counts of one, ofhg
// the column of mercury per metre that inch-ofhg multiplies.
TEST(CldrUnits, EveryCldrUnitIsKnown) {
  // Not known yet: CLDR's durations of a person's age (the plain day, week,
  // month and year, for languages that count them apart) and the em, a width
  // relative to the font with no size of its own. A listed one that is known
  // fails too, so that the list shrinks as they land.
  const std::set<std::string, std::less<>> notYet = {"day-person", "em", "month-person", "week-person", "year-person"};
  std::string missing, known;
  for (const std::string& id : cldr().sources()) {
    const bool isKnown = internal::findDeclaredUnitByCldr(id) != nullptr || parseUnit(id);
    if (!isKnown && !notYet.contains(id)) missing.append(missing.empty() ? "" : ", ").append(id);
    if (isKnown && notYet.contains(id)) known.append(known.empty() ? "" : ", ").append(id);
  }
  EXPECT_EQ(missing, "") << "CLDR units the library does not know under their CLDR identifiers";
  EXPECT_EQ(known, "") << "known now: take them off the list of units not known yet";
}

}  // namespace
}  // namespace borvale
