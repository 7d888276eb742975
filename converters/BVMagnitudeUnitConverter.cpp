#include "borvale/BVMagnitudeUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In ones. The SI prefix symbols are case-sensitive ("m" milli, "M" mega);
// micro answers to "µ" and to the ASCII "u".
constexpr auto kTable = internal::categoryTable("one", {
    {BVMagnitudeUnitYocto, "yocto"},
    {BVMagnitudeUnitZepto, "zepto"},
    {BVMagnitudeUnitAtto, "atto"},
    {BVMagnitudeUnitFemto, "femto"},
    {BVMagnitudeUnitPico, "pico"},
    {BVMagnitudeUnitNano, "nano"},
    {BVMagnitudeUnitMicro, "micro"},
    {BVMagnitudeUnitMilli, "milli"},
    {BVMagnitudeUnitCenti, "centi"},
    {BVMagnitudeUnitDeci, "deci"},
    {BVMagnitudeUnitOne, "one"},
    {BVMagnitudeUnitDeca, "deca"},
    {BVMagnitudeUnitHecto, "hecto"},
    {BVMagnitudeUnitKilo, "kilo"},
    {BVMagnitudeUnitMega, "mega"},
    {BVMagnitudeUnitGiga, "giga"},
    {BVMagnitudeUnitTera, "tera"},
    {BVMagnitudeUnitPeta, "peta"},
    {BVMagnitudeUnitExa, "exa"},
    {BVMagnitudeUnitZetta, "zetta"},
    {BVMagnitudeUnitYotta, "yotta"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVMagnitudeUnitYotta));

constexpr BVUnitCatalog kCatalog{"magnitude", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVMagnitudeUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVMagnitudeUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVMagnitudeUnitConverter> magnitudeUnitConverter() {
  return std::make_unique<BVMagnitudeUnitConverter>();
}

}  // namespace borvale
