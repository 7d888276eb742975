// The unit declarations as the layers above read them: relations between
// units that the standards state, checked against what the declarations
// make of their own relations; dimensions and their words; the lookups.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>

#include "borvale/BVDeclaredUnits.h"
#include "borvale/BVDimension.h"
#include "units/BVUnits.h"

namespace borvale {
namespace {

using internal::BVDeclaredUnit;
using internal::BVExactFactor;
using internal::BVUnitKind;
using internal::findDeclaredUnit;
using internal::declarations::evaluateRelation;

struct Relation {
  const char* unit;
  const char* equals;  // a relation of other units that the standards give for one `unit`
};

// Each unit is exactly its relation, in size and in dimension.
void expectRelations(std::initializer_list<Relation> cases) {
  for (const Relation& c : cases) {
    SCOPED_TRACE(::testing::Message() << "1 " << c.unit << " = " << c.equals);
    const BVDeclaredUnit* unit = findDeclaredUnit(c.unit);
    ASSERT_NE(unit, nullptr);
    const auto relation = evaluateRelation(c.equals);
    EXPECT_EQ(unit->factor, relation.factor) << unit->factor.text() << " against " << relation.factor.text();
    EXPECT_EQ(unit->dimension, relation.dimension) << unit->dimension.words() << " against " << relation.dimension.words();
  }
}

TEST(UnitDeclarations, UnitsAreTheRelationsTheStandardsGive) {
  expectRelations({
      {"joule", "N·m"},
      {"joule", "kg·m²/s²"},
      {"watt", "J/s"},
      {"watt", "kg·m²/s³"},
      {"pascal", "kg/(m·s²)"},
      {"litre", "dm³"},
      {"litre", "1000 cm³"},
      {"pound-force", "lb × gn"},
      {"kilogram-force", "9.80665 N"},
      {"inch", "2.54 cm"},
      {"mile", "1.609344 km"},
      {"nautical-mile", "1852 m"},
      {"knot", "1852 m/(3600 s)"},
      {"kilometre-per-hour", "1/3.6 m/s"},
      {"acre", "43560 ft²"},
      {"square-mile", "640 acre"},
      {"gallon-us", "231 in³"},
      {"gallon-us", "128 fluid-ounce-us"},
      {"gallon-imperial", "4.54609 L"},
      {"pound-avoirdupois", "16 oz"},
      {"pound-avoirdupois", "7000 grain"},
      {"ounce-apothecaries", "31.1034768 gram"},  // "g" is also standard gravity
      {"short-ton", "2000 lb"},
      {"hour", "3600 s"},
      {"day", "86400 s"},
      {"byte", "8 bit"},
      {"kibibyte", "1024 B"},
      {"degree", "π/180 rad"},
      {"revolution", "2 π rad"},
      {"arcsecond", "π/648000 rad"},
      {"steradian", "rad²"},
      {"lux", "cd·sr/m²"},
      {"becquerel", "1/s"},
      {"curie", "3.7E10 Bq"},
      {"henry", "J/A²"},
      {"horsepower", "550 ft·lbf/s"},
      {"kilowatt-hour", "3.6E6 J"},
      {"calorie", "4.1868 J"},
      {"electronvolt", "1.602176634E-19 J"},
      {"standard-atmosphere", "760 torr"},
      {"light-year", "9460730472580800 m"},
      {"parsec", "648000/π au"},
      {"newton-metre", "J"},  // torque's unit is the size and dimension of energy's
      {"pound-force-foot", "foot-pound"},
      {"delta-fahrenheit", "5/9 K"},
      {"delta-celsius", "K"},
      // The characters every unit reader shares: other signs and powers.
      {"metre-per-second-squared", "m·s⁻²"},
      {"becquerel", "s⁻¹"},
      {"newton", "kg*m⋅s⁻²"},
      {"cubic-metre", "1000\u00A0L"},
  });
}

// The everyday units against the relations that define them, written in
// other units than their declarations use: the SI's coherent units by their
// base units, the customary ones by their parts.
TEST(UnitDeclarations, EverydayUnitsAreTheirDefinitions) {
  expectRelations({
      {"hertz", "1/s"},
      {"revolution-per-minute", "1/60 Hz"},  // revolutions counted as cycles: 3000 rpm = 50 Hz
      {"beat-per-minute", "1/60 Hz"},
      {"bit-per-second", "1/8 B/s"},
      {"litre-per-minute", "1/60000 m³/s"},
      {"gallon-per-minute", "231 in³/min"},
      {"cubic-foot-per-minute", "1728 in³/min"},
      {"mile-per-gallon", "5280 ft/(231 in³)"},
      {"mile-per-gallon-imperial", "1609.344 m/(4.54609 L)"},
      {"kilometre-per-litre", "1E6 1/m²"},
      {"volt", "kg·m²/(s³·A)"},
      {"volt", "J/coulomb"},
      {"ohm", "kg·m²/(s³·A²)"},
      {"coulomb", "A·s"},
      {"ampere-hour", "3600 coulomb"},
      {"farad", "coulomb²/J"},
      {"siemens", "1/ohm"},
      {"weber", "kg·m²/(s²·A)"},
      {"tesla", "kg/(s²·A)"},
      {"tesla", "V·s/m²"},
      {"gray", "m²/s²"},
      {"sievert", "J/kg"},
      {"rad-absorbed-dose", "0.01 J/kg"},
      {"rem", "0.01 Sv"},
      {"percent", "0.01"},
      {"permille", "0.1 percent"},
      {"permyriad", "0.01 percent"},
      {"part-per-million", "0.001 permille"},
      {"part-per-billion", "0.001 ppm"},
      {"karat", "1/24"},
      {"food-calorie", "1000 cal_th"},
      {"food-calorie", "4184 J"},
      {"calorie-thermochemical", "4.184 J"},
      {"therm-us", "105480400 N·m"},
      {"litre-atmosphere", "101.325 J"},
      {"litre-atmosphere", "L·atm"},
      {"british-thermal-unit-per-hour", "1055.05585262 J/(3600 s)"},
      {"ton-of-refrigeration", "12000 BTU/h"},
      {"technical-atmosphere", "kgf/cm²"},
      {"technical-atmosphere", "98066.5 Pa"},
      {"carat", "200 mg"},
      {"month", "365.2425/12 d"},
      {"gregorian-year", "146097/400 d"},
      {"thou", "0.0254 mm"},
      {"hand", "1/3 ft"},
      {"light-second", "299792458 m"},
      {"typographic-point", "1/72 in"},
      {"pica", "1/6 in"},
      {"css-pixel", "1/96 in"},
      {"twip", "1/1440 in"},
      {"rod", "1/4 chain"},
      {"survey-foot", "1200/3937 m"},
      {"survey-mile", "6336/3937 km"},
      {"survey-acre", "10 (66 survey-foot)²"},
      {"square-rod", "1/160 acre"},
      {"board-foot", "1/12 ft³"},
      {"acre-foot", "43560 ft³"},
      {"cup-metric", "0.25 L"},
      {"pint-metric", "0.5 L"},
      {"jigger", "3/256 gallon-us"},
      {"dessert-spoon", "1/3 fluid-ounce-us"},
      {"dessert-spoon-imperial", "1/4 fluid-ounce-imperial"},
      {"hundred-kilometres", "100000 m"},
      {"mile-scandinavian", "10 km"},
      {"dunam", "0.1 ha"},
      {"of-glucose", "mol/(180.1557 gram)"},
      {"of-mercury", "13595.1 kg/m³ × 9.80665 m/s²"},
      {"earth-radius", "6378.1 km"},
      {"solar-radius", "695700 km"},
      {"solar-luminosity", "3.828E26 W"},
  });
}

TEST(UnitDeclarations, DimensionsInWords) {
  const struct {
    const char* unit;
    const char* words;
  } cases[] = {
      {"metre", "length"},
      {"metre-per-second", "length/time"},
      {"metre-per-second-squared", "length/time^2"},
      {"cubic-metre", "length^3"},
      {"joule", "length^2·mass/time^2"},
      {"newton-metre", "length^2·mass/time^2"},
      {"henry", "length^2·mass/(time^2·current^2)"},
      {"becquerel", "1/time"},
      {"one", "dimensionless"},
      {"kilo", "dimensionless"},
      {"bit", "information"},
      {"euro", "currency"},
      {"lux", "luminous-intensity·angle^2/length^2"},
      {"mole", "amount"},
      {"kelvin", "temperature"},
      {"delta-fahrenheit", "temperature"},
      {"degree", "angle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    ASSERT_NE(findDeclaredUnit(c.unit), nullptr);
    EXPECT_EQ(findDeclaredUnit(c.unit)->dimension.words(), c.words);
  }
}

TEST(UnitDeclarations, DimensionsMultiplyAndCompare) {
  using D = BVDimension;
  constexpr D speed = D::length() / D::time(), volume = D::length().power(3);
  static_assert(speed * D::time() == D::length());
  static_assert((volume / D::length()).isReciprocalOf(D::length() / volume));  // L/100 km and mpg
  static_assert(!D::one().isReciprocalOf(D::one()));
  static_assert(!speed.isReciprocalOf(speed));
  static_assert(D::of(BVBaseQuantity::mass, -2).exponent(BVBaseQuantity::mass) == -2);
  static_assert(D::angle() / D::time() != D::one() / D::time());  // rad/s is not Hz
  EXPECT_EQ((D::length().power(3) / D::time()).words(), "length^3/time");
  EXPECT_EQ(speed.reciprocal().words(), "time/length");
  EXPECT_EQ((D::currency() / D::mass()).words(), "currency/mass");
  EXPECT_THROW(D::length().power(100).power(2), std::overflow_error);
}

// Found by identifier and by CLDR identifier, exactly; every declaration's
// kind agrees with its dimension.
TEST(UnitDeclarations, Lookups) {
  ASSERT_NE(findDeclaredUnit("knot"), nullptr);
  EXPECT_EQ(findDeclaredUnit("knot")->factor, BVExactFactor(463) / 900);
  EXPECT_EQ(findDeclaredUnit("knot")->declaration->symbols, "kn kt");
  EXPECT_EQ(findDeclaredUnit("Knot"), nullptr);
  EXPECT_EQ(findDeclaredUnit("kn"), nullptr);  // a symbol is not an identifier
  EXPECT_EQ(findDeclaredUnit(""), nullptr);
  ASSERT_NE(internal::findDeclaredUnitByCldr("kilometer-per-hour"), nullptr);
  EXPECT_EQ(internal::findDeclaredUnitByCldr("kilometer-per-hour")->declaration->identifier, "kilometre-per-hour");
  EXPECT_EQ(internal::findDeclaredUnitByCldr("pound-force-per-square-inch")->declaration->identifier,
            "pound-per-square-inch");
  EXPECT_EQ(internal::findDeclaredUnitByCldr("kilometre-per-hour"), nullptr);
  const BVDeclaredUnit& fahrenheit = *findDeclaredUnit("fahrenheit");
  EXPECT_EQ(fahrenheit.factor, BVExactFactor(5) / 9);
  EXPECT_EQ(fahrenheit.zero, BVExactFactor(45967) / 180);

  std::set<std::string_view> identifiers;
  for (const BVDeclaredUnit& unit : internal::declaredUnits()) {
    SCOPED_TRACE(unit.declaration->identifier);
    EXPECT_TRUE(identifiers.insert(unit.declaration->identifier).second);
    EXPECT_EQ(findDeclaredUnit(unit.declaration->identifier), &unit);
    EXPECT_FALSE(unit.declaration->source.empty());
    EXPECT_EQ(unit.declaration->kind == BVUnitKind::currency, unit.dimension == BVDimension::currency());
    if (unit.declaration->kind == BVUnitKind::prefix) {
      EXPECT_TRUE(unit.dimension.isDimensionless());
    }
    if (unit.declaration->kind != BVUnitKind::absoluteTemperature) {
      EXPECT_TRUE(unit.zero.isZero());
    }
  }
}

// The public catalogue (BVDeclaredUnits.h) shows every declaration as it is.
TEST(UnitDeclarations, PublicCatalogueShowsEachDeclaration) {
  const std::span<const BVUnitInfo> shown = BVDeclaredUnits();
  const std::span<const BVDeclaredUnit> declared = internal::declaredUnits();
  ASSERT_EQ(shown.size(), declared.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const internal::BVUnitDeclaration& d = *declared[i].declaration;
    SCOPED_TRACE(d.identifier);
    EXPECT_EQ(shown[i].identifier, d.identifier);
    EXPECT_EQ(shown[i].group, d.group);
    EXPECT_EQ(shown[i].symbols, d.symbols);
    EXPECT_EQ(shown[i].definition, d.definition);
    EXPECT_EQ(shown[i].source, d.source);
    EXPECT_EQ(shown[i].dimension, declared[i].dimension);
    EXPECT_EQ(BVFindDeclaredUnit(d.identifier), &shown[i]);
  }
  ASSERT_NE(BVFindDeclaredUnit("hertz"), nullptr);
  EXPECT_EQ(BVFindDeclaredUnit("hertz")->dimension, BVDimension::one() / BVDimension::time());
  EXPECT_EQ(BVFindDeclaredUnit("Hz"), nullptr);  // a symbol is no identifier
}

// A relation that does not read, or names what no unit (or more than one)
// is, is refused, here as it stops the build in a declaration.
TEST(UnitDeclarations, RelationsThatDoNotRead) {
  for (const char* relation : {"", "kg/", "(m", "m)", "2 × ", "furlongs", "gal", "m/s²²x", "·m", "s⁻", "m\xFF"}) {
    SCOPED_TRACE(relation);
    EXPECT_THROW(evaluateRelation(relation), std::invalid_argument);
  }
}

}  // namespace
}  // namespace borvale
