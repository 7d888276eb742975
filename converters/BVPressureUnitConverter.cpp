#include "borvale/BVPressureUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In pascals, mantissa × 10^exponent exactly as defined here. The millimetre
// of mercury takes the torr's value (101325/760 to fifteen decimal places)
// rather than its own slightly larger one; the newton per square metre is a
// unit of its own the size of the pascal.
constexpr BVUnitDescription kPressureUnits[] = {
    {BVPressureUnitStandardAtmosphere, "standard-atmosphere", "atm", "", {101325, 0}},
    {BVPressureUnitBar, "bar", "", "bars", {1, 5}},
    {BVPressureUnitInchOfMercury, "inch-of-mercury", "inHg in-Hg", "", {338639, -2}},
    {BVPressureUnitInchOfWater, "inch-of-water", "inH2O inH\u2082O in-H2O", "", {249089, -3}},
    {BVPressureUnitMillimetreOfMercury, "millimetre-of-mercury", "mmHg mm-Hg millimeter-of-mercury", "", {133322368421052632, -15}},
    {BVPressureUnitNewtonPerSquareMetre, "newton-per-square-metre", "N/m\u00B2 N/m2", "newton-per-square-meter", {}},  // the size of the pascal
    {BVPressureUnitPascal, "pascal", "Pa", "pascals", {}},  // base unit
    {BVPressureUnitPoundPerSquareFoot, "pound-per-square-foot", "psf lbf/ft\u00B2 lbf/ft2", "", {478803, -4}},
    {BVPressureUnitPoundPerSquareInch, "pound-per-square-inch", "psi lbf/in\u00B2 lbf/in2", "", {689476, -2}},
    {BVPressureUnitTorr, "torr", "Torr", "", {133322368421052632, -15}},
};
static_assert(internal::rowsFollowEnumeration(kPressureUnits, BVPressureUnitTorr));

constexpr BVUnitCatalog kCatalog{"pressure", "", kPressureUnits, {.si = "pascal bar"}};

}  // namespace

BVDecimalNumber BVPressureUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kPressureUnits, unit);
}

const BVUnitCatalog& BVPressureUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVPressureUnitConverter> pressureUnitConverter() {
  return std::make_unique<BVPressureUnitConverter>();
}

}  // namespace borvale
