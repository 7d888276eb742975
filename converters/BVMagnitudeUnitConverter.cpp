#include "borvale/BVMagnitudeUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

// In ones. The SI prefix symbols are case-sensitive ("m" milli, "M" mega);
// micro answers to "µ" and to the ASCII "u".
constexpr BVUnitDescription kMagnitudeUnits[] = {
    {BVMagnitudeUnitYocto, "yocto", "y", "", {1, -24}, "1E-24"},
    {BVMagnitudeUnitZepto, "zepto", "z", "", {1, -21}, "1E-21"},
    {BVMagnitudeUnitAtto, "atto", "a", "", {1, -18}, "1E-18"},
    {BVMagnitudeUnitFemto, "femto", "f", "", {1, -15}, "1E-15"},
    {BVMagnitudeUnitPico, "pico", "p", "", {1, -12}, "1E-12"},
    {BVMagnitudeUnitNano, "nano", "n", "", {1, -9}, "1E-9"},
    {BVMagnitudeUnitMicro, "micro", "\u00B5 u", "", {1, -6}, "1E-6"},
    {BVMagnitudeUnitMilli, "milli", "m", "", {1, -3}, "0.001"},
    {BVMagnitudeUnitCenti, "centi", "c", "", {1, -2}, "0.01"},
    {BVMagnitudeUnitDeci, "deci", "d", "", {1, -1}, "0.1"},
    {BVMagnitudeUnitOne, "one", "", "", {}, "base unit"},
    {BVMagnitudeUnitDeca, "deca", "da", "deka", {1, 1}, "10"},
    {BVMagnitudeUnitHecto, "hecto", "h", "", {1, 2}, "100"},
    {BVMagnitudeUnitKilo, "kilo", "k", "", {1, 3}, "1000"},
    {BVMagnitudeUnitMega, "mega", "M", "", {1, 6}, "1E6"},
    {BVMagnitudeUnitGiga, "giga", "G", "", {1, 9}, "1E9"},
    {BVMagnitudeUnitTera, "tera", "T", "", {1, 12}, "1E12"},
    {BVMagnitudeUnitPeta, "peta", "P", "", {1, 15}, "1E15"},
    {BVMagnitudeUnitExa, "exa", "E", "", {1, 18}, "1E18"},
    {BVMagnitudeUnitZetta, "zetta", "Z", "", {1, 21}, "1E21"},
    {BVMagnitudeUnitYotta, "yotta", "Y", "", {1, 24}, "1E24"},
};
static_assert(internal::rowsFollowEnumeration(kMagnitudeUnits, BVMagnitudeUnitYotta));

constexpr BVUnitCatalog kCatalog{"magnitude", "", kMagnitudeUnits};

}  // namespace

BVDecimalNumber BVMagnitudeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kMagnitudeUnits, unit);
}

const BVUnitCatalog& BVMagnitudeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVMagnitudeUnitConverter> magnitudeUnitConverter() {
  return std::make_unique<BVMagnitudeUnitConverter>();
}

}  // namespace borvale
