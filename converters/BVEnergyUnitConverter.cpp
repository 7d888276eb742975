#include "borvale/BVEnergyUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In joules, each multiplier derived from the unit's definition. The
// calorie and the British thermal unit are the International Table ones, the
// therm of row 9 the EC therm (Council Directive 80/181/EEC), beside the US
// one that the word "therm" means by default; the
// Calorie of food labels (symbol Cal) is the thermochemical kilocalorie,
// 4.184 kJ, as nutrition labelling defines it. The electronvolt and the
// kilogram-force metre ask for their constant on every call. The newton
// metre is a unit of its own the size of the joule.
constexpr auto kTable = internal::categoryTable("joule", {
    {BVEnergyUnitBritishThermalUnit, "british-thermal-unit"},
    {BVEnergyUnitCalorie, "calorie"},
    {BVEnergyUnitElectronvolt, "electronvolt", BVConstants::electronChargeConstant_bv},
    {BVEnergyUnitErg, "erg"},
    {BVEnergyUnitFootPound, "foot-pound"},
    {BVEnergyUnitJoule, "joule"},
    {BVEnergyUnitKilogramForceMetre, "kilogram-force-metre", BVConstants::gConstant_bv},
    {BVEnergyUnitKilowattHour, "kilowatt-hour"},
    {BVEnergyUnitNewtonMetre, "newton-metre"},
    {BVEnergyUnitTherm, "therm-ec"},
    {BVEnergyUnitWattHour, "watt-hour"},
    {BVEnergyUnitThermUS, "therm-us"},
    {BVEnergyUnitFoodCalorie, "food-calorie"},
    {BVEnergyUnitCalorieThermochemical, "calorie-thermochemical"},
    {BVEnergyUnitLitreAtmosphere, "litre-atmosphere"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVEnergyUnitLitreAtmosphere));

constexpr BVUnitCatalog kCatalog{"energy", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVEnergyUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVEnergyUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVEnergyUnitConverter> energyUnitConverter() { return std::make_unique<BVEnergyUnitConverter>(); }

}  // namespace borvale
