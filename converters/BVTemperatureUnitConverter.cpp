#include "borvale/BVTemperatureUnitConverter.h"

#include <iterator>

#include "core/internal/BVWideDecimal.h"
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
// added last on the way back, and a degree size. The constants are built from
// mantissa and exponent on every use.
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

// An index outside the enumeration is taken as Celsius.
const Scale& scaleOf(std::uint64_t unit) { return unit < std::size(kScales) ? kScales[unit] : kScales[0]; }

// Each step is rounded to 38 digits; the steps in between keep any exponent,
// so only a result outside the range is an error (3e-165 °C is 32 °F).
using internal::WideDecimal;

WideDecimal constant(const BVUnitMultiplier& m) { return internal::widen(m.value()); }

WideDecimal toCelsius(WideDecimal value, const Scale& scale) {
  if (scale.hasOffset) value = internal::subtract(value, constant(scale.offset));
  switch (scale.degree) {
    case Degree::celsius: return value;
    case Degree::fahrenheit: return internal::divide(value, constant(kFahrenheitFactor));
    case Degree::reaumur: return internal::divide(value, constant(kReaumurFactor));
  }
  return value;
}

WideDecimal fromCelsius(WideDecimal celsius, const Scale& scale) {
  switch (scale.degree) {
    case Degree::celsius: break;
    case Degree::fahrenheit: celsius = internal::multiply(celsius, constant(kFahrenheitFactor)); break;
    case Degree::reaumur: celsius = internal::multiply(celsius, constant(kReaumurFactor)); break;
  }
  return scale.hasOffset ? internal::add(celsius, constant(scale.offset)) : celsius;
}

}  // namespace

const BVUnitCatalog& BVTemperatureUnitConverter::unitCatalog() noexcept { return kCatalog; }

BVNumber BVTemperatureUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                                   std::uint64_t toUnit) const {
  if (fromUnit == toUnit) return number;
  // Always through Celsius, never a direct formula between two other scales.
  const WideDecimal celsius = toCelsius(internal::widen(number.decimalValue()), scaleOf(fromUnit));
  return internal::narrow(fromCelsius(celsius, scaleOf(toUnit)), "conversion");
}

std::unique_ptr<BVTemperatureUnitConverter> temperatureUnitConverter() {
  return std::make_unique<BVTemperatureUnitConverter>();
}

}  // namespace borvale
