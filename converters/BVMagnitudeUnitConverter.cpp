#include "borvale/BVMagnitudeUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In ones. The SI prefix symbols are case-sensitive ("m" milli, "M" mega);
// micro answers to "µ" and to the ASCII "u".
constexpr BVUnitDescription kMagnitudeUnits[] = {
    {"yocto", "y", {1, -24}},
    {"zepto", "z", {1, -21}},
    {"atto", "a", {1, -18}},
    {"femto", "f", {1, -15}},
    {"pico", "p", {1, -12}},
    {"nano", "n", {1, -9}},
    {"micro", "\u00B5 u", {1, -6}},
    {"milli", "m", {1, -3}},
    {"centi", "c", {1, -2}},
    {"deci", "d", {1, -1}},
    {"one", "", {}},  // base unit
    {"deca", "da deka", {1, 1}},
    {"hecto", "h", {1, 2}},
    {"kilo", "k", {1, 3}},
    {"mega", "M", {1, 6}},
    {"giga", "G", {1, 9}},
    {"tera", "T", {1, 12}},
    {"peta", "P", {1, 15}},
    {"exa", "E", {1, 18}},
    {"zetta", "Z", {1, 21}},
    {"yotta", "Y", {1, 24}},
};
static_assert(std::size(kMagnitudeUnits) == BVMagnitudeUnitYotta + 1);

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
