#include "borvale/BVPressureUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// The conventional columns of mercury (13595.1 kg/m³) and water
// (1000 kg/m³) under standard gravity, per metre of height.
constexpr Exact mercuryColumn = decimal("13595.1") * standardGravity;
constexpr Exact waterColumn = 1000 * standardGravity;

// In pascals, each multiplier derived from the unit's definition and rounded
// once to 38 digits where it does not terminate (the torr and the pound per
// square foot and inch). The torr (1/760 atm) and the millimetre of mercury
// (a column of it) are two units 0.000014 % apart; the newton per square
// metre is a unit of its own the size of the pascal.
constexpr BVUnitDescription kPressureUnits[] = {
    {BVPressureUnitStandardAtmosphere, "standard-atmosphere", "atm", "", standardAtmosphere, "101325 Pa"},
    {BVPressureUnitBar, "bar", "", "bars", Exact(100000), "100000 Pa"},
    {BVPressureUnitInchOfMercury, "inch-of-mercury", "inHg in-Hg", "", mercuryColumn * inch, "13595.1 kg/m³ × gn × in, conventional"},
    {BVPressureUnitInchOfWater, "inch-of-water", "inH2O inH\u2082O in-H2O", "", waterColumn * inch, "1000 kg/m³ × gn × in, conventional"},
    {BVPressureUnitMillimetreOfMercury, "millimetre-of-mercury", "mmHg mm-Hg millimeter-of-mercury", "", mercuryColumn / 1000,
     "13595.1 kg/m³ × gn × mm, conventional"},
    {BVPressureUnitNewtonPerSquareMetre, "newton-per-square-metre", "N/m\u00B2 N/m2", "newton-per-square-meter", {}, "Pa"},
    {BVPressureUnitPascal, "pascal", "Pa", "pascals", {}, "base unit"},
    {BVPressureUnitPoundPerSquareFoot, "pound-per-square-foot", "psf lbf/ft\u00B2 lbf/ft2", "", poundForce / (foot * foot), "lbf/ft²"},
    {BVPressureUnitPoundPerSquareInch, "pound-per-square-inch", "psi lbf/in\u00B2 lbf/in2", "", poundForce / (inch * inch), "lbf/in²"},
    {BVPressureUnitTorr, "torr", "Torr", "", standardAtmosphere / 760, "1/760 atm"},
    {BVPressureUnitTechnicalAtmosphere, "technical-atmosphere", "at", "", kilogramForce * 10000, "kgf/cm², NIST SP 811"},
};
static_assert(internal::rowsFollowEnumeration(kPressureUnits, BVPressureUnitTechnicalAtmosphere));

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
