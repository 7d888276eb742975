#include "borvale/BVTorqueUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In newton metres, each multiplier derived from the unit's definition. The
// kilogram-force and gram-force rows ask for standard gravity on every call;
// the power of ten only moves its exponent, so they stay exact.
constexpr BVUnitDescription kTorqueUnits[] = {
    {BVTorqueUnitDyneCentimetre, "dyne-centimetre", "dyn\u00B7cm dyn-cm", "dyne-centimeter", decimal("1E-7"), "dyn·cm"},
    {BVTorqueUnitGramForceCentimetre, "gram-force-centimetre", "gf\u00B7cm gf-cm", "gram-force-centimeter",
     {.compute = [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-5); }}, "0.001 kgf·cm"},
    {BVTorqueUnitKilogramForceCentimetre, "kilogram-force-centimetre", "kgf\u00B7cm kgf-cm", "kilogram-force-centimeter",
     {.compute = [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-2); }}, "kgf·cm"},
    {BVTorqueUnitKilogramForceMetre, "kilogram-force-metre", "kgf\u00B7m kgf-m", "kilogram-force-meter",
     {.compute = BVConstants::gConstant_bv}, "kgf·m"},
    {BVTorqueUnitNewtonCentimetre, "newton-centimetre", "N\u00B7cm N*cm Ncm", "newton-centimeter", decimal("0.01"), "N·cm"},
    {BVTorqueUnitNewtonMetre, "newton-metre", "N\u00B7m N*m Nm", "newton-meter", {}, "base unit"},
    {BVTorqueUnitOunceForceInch, "ounce-force-inch", "ozf\u00B7in ozf-in oz-in", "", poundForce * inch / 16, "1/16 lbf·in"},
    {BVTorqueUnitPoundalFoot, "poundal-foot", "pdl\u00B7ft pdl-ft", "", pound * foot * foot, "pdl·ft"},
    {BVTorqueUnitPoundForceFoot, "pound-force-foot", "lbf\u00B7ft lbf-ft lb-ft", "", poundForce * foot, "lbf·ft"},
    {BVTorqueUnitPoundForceInch, "pound-force-inch", "lbf\u00B7in lbf-in lb-in", "", poundForce * inch, "lbf·in"},
};
static_assert(internal::rowsFollowEnumeration(kTorqueUnits, BVTorqueUnitPoundForceInch));

constexpr BVUnitCatalog kCatalog{"torque", "", kTorqueUnits};

}  // namespace

BVDecimalNumber BVTorqueUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTorqueUnits, unit);
}

const BVUnitCatalog& BVTorqueUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVTorqueUnitConverter> torqueUnitConverter() { return std::make_unique<BVTorqueUnitConverter>(); }

}  // namespace borvale
