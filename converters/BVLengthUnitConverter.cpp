#include "borvale/BVLengthUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In metres, mantissa × 10^exponent exactly as defined here; a few (the
// astronomical unit, the light year, the parsec) are the library's own
// rounded values and take part in conversions as they stand.
constexpr BVUnitDescription kLengthUnits[] = {
    {BVLengthUnitAstronomicalUnit, "astronomical-unit", "au AU", "", {14959787, 4}},
    {BVLengthUnitCentimetre, "centimetre", "cm", "centimeter", {1, -2}},
    {BVLengthUnitChain, "chain", "ch", "", {201168, -4}},
    {BVLengthUnitInch, "inch", "in", "inches", {254, -4}},
    {BVLengthUnitFathom, "fathom", "ftm", "", {18288, -4}},
    {BVLengthUnitFoot, "foot", "ft", "feet", {3048, -4}},
    {BVLengthUnitFurlong, "furlong", "fur", "", {201168, -3}},
    {BVLengthUnitKilometre, "kilometre", "km", "kilometer", {1, 3}},
    {BVLengthUnitLightYear, "light-year", "ly", "", {94607, 11}},
    {BVLengthUnitMetre, "metre", "m", "meter", {}},  // base unit
    {BVLengthUnitMillimetre, "millimetre", "mm", "millimeter", {1, -3}},
    {BVLengthUnitMile, "mile", "mi", "miles", {1609344, -3}},
    {BVLengthUnitNauticalMile, "nautical-mile", "nmi", "", {1852, 0}},  // international; "nmi" is shared, so ambiguous
    {BVLengthUnitNauticalMileUK, "nautical-mile-uk", "nmi", "", {1853184, -3}},
    {BVLengthUnitParsec, "parsec", "pc", "", {930857, 12}},
    {BVLengthUnitYard, "yard", "yd", "yards", {9144, -4}},
    {BVLengthUnitAngstrom, "angstrom", "\u00C5 \u212B", "\u00E5ngstr\u00F6m", {1, -10}},  // Å as letter and as sign
};
static_assert(internal::rowsFollowEnumeration(kLengthUnits, BVLengthUnitAngstrom));

constexpr BVUnitCatalog kCatalog{"length", "", kLengthUnits, {.si = "metre"}};

}  // namespace

BVDecimalNumber BVLengthUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kLengthUnits, unit);
}

const BVUnitCatalog& BVLengthUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter() { return std::make_unique<BVLengthUnitConverter>(); }

}  // namespace borvale
