#include "borvale/BVTorqueUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In newton metres, each multiplier derived from the unit's definition. The
// kilogram-force and gram-force rows ask for standard gravity on every call;
// the power of ten only moves its exponent, so they stay exact.
constexpr auto kTable = internal::categoryTable("newton-metre", {
    {BVTorqueUnitDyneCentimetre, "dyne-centimetre"},
    {BVTorqueUnitGramForceCentimetre, "gram-force-centimetre", [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-5); }},
    {BVTorqueUnitKilogramForceCentimetre, "kilogram-force-centimetre", [] { return BVConstants::gConstant_bv().decimalNumberByMultiplyingByPowerOf10(-2); }},
    {BVTorqueUnitKilogramForceMetre, "kilogram-force-metre", BVConstants::gConstant_bv},
    {BVTorqueUnitNewtonCentimetre, "newton-centimetre"},
    {BVTorqueUnitNewtonMetre, "newton-metre"},
    {BVTorqueUnitOunceForceInch, "ounce-force-inch"},
    {BVTorqueUnitPoundalFoot, "poundal-foot"},
    {BVTorqueUnitPoundForceFoot, "pound-force-foot"},
    {BVTorqueUnitPoundForceInch, "pound-force-inch"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVTorqueUnitPoundForceInch));

constexpr BVUnitCatalog kCatalog{"torque", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVTorqueUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVTorqueUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVTorqueUnitConverter> torqueUnitConverter() { return std::make_unique<BVTorqueUnitConverter>(); }

}  // namespace borvale
