#include "borvale/BVTorqueUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In newton metres, mantissa × 10^exponent exactly as defined here. The
// ounce-force inch is a sixteenth of the pound-force inch cut after the
// fifteenth decimal place, so the two disagree in their last digits. The
// kilogram-force and gram-force rows ask for standard gravity on every call;
// the power of ten only moves its exponent, so they stay exact.
constexpr BVUnitDescription kTorqueUnits[] = {
    {BVTorqueUnitDyneCentimetre, "dyne-centimetre", "dyn\u00B7cm dyn-cm", "dyne-centimeter", {1, -7}},
    {BVTorqueUnitGramForceCentimetre, "gram-force-centimetre", "gf\u00B7cm gf-cm", "gram-force-centimeter",
     {.compute = [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-5); }}},
    {BVTorqueUnitKilogramForceCentimetre, "kilogram-force-centimetre", "kgf\u00B7cm kgf-cm", "kilogram-force-centimeter",
     {.compute = [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-2); }}},
    {BVTorqueUnitKilogramForceMetre, "kilogram-force-metre", "kgf\u00B7m kgf-m", "kilogram-force-meter", {.compute = BVConstants::gConstant_bv}},
    {BVTorqueUnitNewtonCentimetre, "newton-centimetre", "N\u00B7cm N*cm Ncm", "newton-centimeter", {1, -2}},
    {BVTorqueUnitNewtonMetre, "newton-metre", "N\u00B7m N*m Nm", "newton-meter", {}},  // base unit
    {BVTorqueUnitOunceForceInch, "ounce-force-inch", "ozf\u00B7in ozf-in oz-in", "", {7061551540454, -15}},
    {BVTorqueUnitPoundalFoot, "poundal-foot", "pdl\u00B7ft pdl-ft", "", {4214011, -8}},
    {BVTorqueUnitPoundForceFoot, "pound-force-foot", "lbf\u00B7ft lbf-ft lb-ft", "", {135581795, -8}},
    {BVTorqueUnitPoundForceInch, "pound-force-inch", "lbf\u00B7in lbf-in lb-in", "", {112984824647273, -15}},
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
