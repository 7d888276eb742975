#include "borvale/BVLengthUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In metres, mantissa × 10^exponent exactly as defined here; a few (the
// astronomical unit, the light year, the parsec) are the library's own
// rounded values and take part in conversions as they stand.
constexpr BVUnitDescription kLengthUnits[] = {
    {"astronomical-unit", "au AU", {14959787, 4}},
    {"centimetre", "cm centimeter", {1, -2}},
    {"chain", "ch", {201168, -4}},
    {"inch", "in inches", {254, -4}},
    {"fathom", "ftm", {18288, -4}},
    {"foot", "ft feet", {3048, -4}},
    {"furlong", "fur", {201168, -3}},
    {"kilometre", "km kilometer", {1, 3}},
    {"light-year", "ly", {94607, 11}},
    {"metre", "m meter", {}},  // base unit
    {"millimetre", "mm millimeter", {1, -3}},
    {"mile", "mi miles", {1609344, -3}},
    {"nautical-mile", "nmi", {1852, 0}},  // international; "nmi" is shared, so ambiguous
    {"nautical-mile-uk", "nmi", {1853184, -3}},
    {"parsec", "pc", {930857, 12}},
    {"yard", "yd yards", {9144, -4}},
    {"angstrom", "\u00C5 \u212B \u00E5ngstr\u00F6m", {1, -10}},  // Å as letter and as sign
};
static_assert(std::size(kLengthUnits) == BVLengthUnitAngstrom + 1);

constexpr BVUnitCatalog kCatalog{"length", "", kLengthUnits};

}  // namespace

BVDecimalNumber BVLengthUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kLengthUnits, unit);
}

const BVUnitCatalog& BVLengthUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVLengthUnitConverter> lengthUnitConverter() { return std::make_unique<BVLengthUnitConverter>(); }

}  // namespace borvale
