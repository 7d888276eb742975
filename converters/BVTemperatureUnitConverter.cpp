#include "borvale/BVTemperatureUnitConverter.h"

#include <iterator>

#include "core/internal/BVDecimalArithmetic.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// How a scale's degree relates to the Celsius degree.
enum class Degree {
  celsius,     // the same size
  fahrenheit,  // to Celsius ÷ 1.8, from Celsius × 1.8
  reaumur,     // to Celsius ÷ 0.8, from Celsius × 0.8
};

// A scale is an optional offset, subtracted first on the way to Celsius and
// added last on the way back, and a degree size.
struct Scale {
  bool hasOffset;
  BVUnitMultiplier offset;
  Degree degree;
};

constexpr Scale kScales[] = {
    {false, {}, Degree::celsius},
    {true, {32, 0}, Degree::fahrenheit},
    {true, {27315, -2}, Degree::celsius},  // kelvin
    {false, {}, Degree::reaumur},
    {true, {49167, -2}, Degree::fahrenheit},  // Rankine
};

constexpr BVUnitMultiplier kFahrenheitFactor{18, -1};
constexpr BVUnitMultiplier kReaumurFactor{8, -1};

// The scales as declared (units/BVUnits.def); the conversion keeps its own
// constants above, which tests/unit_views_test.cpp checks against the
// declarations' exact degrees and zeros.
constexpr auto kTable = internal::categoryTable("", {
    {BVTemperatureUnitCelsius, "celsius"},
    {BVTemperatureUnitFahrenheit, "fahrenheit"},
    {BVTemperatureUnitKelvin, "kelvin"},
    {BVTemperatureUnitReaumur, "reaumur"},
    {BVTemperatureUnitRankine, "rankine"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVTemperatureUnitRankine));
static_assert(std::size(kScales) == std::size(kTable.rows));

constexpr BVUnitCatalog kCatalog{"temperature", "", kTable.rows};

// Each step is rounded to 38 digits; the steps in between keep any exponent,
// so only a result outside the range is an error (3e-165 °C is 32 °F).
using internal::WideDecimal;

// A scale's steps as the arithmetic takes them, built once, when the library
// is compiled: the offset subtracted on the way to Celsius and added on the
// way back, and the degree's factor, divided out and multiplied back in.
struct Steps {
  bool hasOffset = false;
  WideDecimal offset;
  bool hasFactor = false;
  WideDecimal factor;
};

constexpr WideDecimal constant(const BVUnitMultiplier& m) { return {m.mantissa, m.mantissaHigh, m.exponent}; }

constexpr Steps stepsOf(const Scale& scale) {
  Steps steps;
  steps.hasOffset = scale.hasOffset;
  steps.offset = constant(scale.offset);
  if (scale.degree != Degree::celsius) {
    steps.hasFactor = true;
    steps.factor = constant(scale.degree == Degree::fahrenheit ? kFahrenheitFactor : kReaumurFactor);
  }
  return steps;
}

constexpr Steps kSteps[] = {stepsOf(kScales[0]), stepsOf(kScales[1]), stepsOf(kScales[2]), stepsOf(kScales[3]),
                            stepsOf(kScales[4])};
static_assert(std::size(kSteps) == std::size(kScales));

// An index outside the enumeration is taken as Celsius.
const Steps& stepsOf(std::uint64_t unit) { return unit < std::size(kSteps) ? kSteps[unit] : kSteps[0]; }

}  // namespace

const BVUnitCatalog& BVTemperatureUnitConverter::unitCatalog() noexcept { return kCatalog; }

BVNumber BVTemperatureUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                                   std::uint64_t toUnit) const {
  if (fromUnit == toUnit) return number;
  // Always through Celsius, never a direct formula between two other scales,
  // and in one function: each step inline, each constant built already.
  const Steps& from = stepsOf(fromUnit);
  const Steps& to = stepsOf(toUnit);
  WideDecimal value = internal::widen(number.decimalValue());
  if (from.hasOffset) value = internal::addSigned(value, from.offset, true);
  if (from.hasFactor) value = internal::divideWide(value, from.factor);  // 1.8 or 0.8, never zero
  if (to.hasFactor) value = internal::multiplyWide(value, to.factor);
  if (to.hasOffset) value = internal::addSigned(value, to.offset, false);
  return internal::narrow(value, "conversion");
}

std::unique_ptr<BVTemperatureUnitConverter> temperatureUnitConverter() {
  return std::make_unique<BVTemperatureUnitConverter>();
}

}  // namespace borvale
