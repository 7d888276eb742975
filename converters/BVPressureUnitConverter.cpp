#include "borvale/BVPressureUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In pascals, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the torr and the pound per
// square foot and inch). The torr (1/760 atm) and the millimetre of mercury
// (a column of it) are two units 0.000014 % apart; the newton per square
// metre is a unit of its own the size of the pascal.
constexpr auto kTable = internal::categoryTable("pascal", {
    {BVPressureUnitStandardAtmosphere, "standard-atmosphere"},
    {BVPressureUnitBar, "bar"},
    {BVPressureUnitInchOfMercury, "inch-of-mercury"},
    {BVPressureUnitInchOfWater, "inch-of-water"},
    {BVPressureUnitMillimetreOfMercury, "millimetre-of-mercury"},
    {BVPressureUnitNewtonPerSquareMetre, "newton-per-square-metre"},
    {BVPressureUnitPascal, "pascal"},
    {BVPressureUnitPoundPerSquareFoot, "pound-per-square-foot"},
    {BVPressureUnitPoundPerSquareInch, "pound-per-square-inch"},
    {BVPressureUnitTorr, "torr"},
    {BVPressureUnitTechnicalAtmosphere, "technical-atmosphere"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVPressureUnitTechnicalAtmosphere));

constexpr BVUnitCatalog kCatalog{"pressure", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVPressureUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVPressureUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVPressureUnitConverter> pressureUnitConverter() {
  return std::make_unique<BVPressureUnitConverter>();
}

}  // namespace borvale
