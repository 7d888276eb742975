#include "borvale/BVEnergyUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

constexpr Exact thermochemicalCalorie = decimal("4.184");

// In joules, each multiplier derived from the unit's definition. The
// calorie and the British thermal unit are the International Table ones, the
// therm the EC therm (Council Directive 80/181/EEC) beside the US one; the
// Calorie of food labels (symbol Cal) is the thermochemical kilocalorie,
// 4.184 kJ, as nutrition labelling defines it. The electronvolt and the
// kilogram-force metre ask for their constant on every call. The newton
// metre is a unit of its own the size of the joule.
constexpr BVUnitDescription kEnergyUnits[] = {
    {BVEnergyUnitBritishThermalUnit, "british-thermal-unit", "BTU Btu", "", britishThermalUnit,
     "1055.05585262 J, International Table"},
    {BVEnergyUnitCalorie, "calorie", "cal", "calories", decimal("4.1868"), "4.1868 J, International Table"},
    {BVEnergyUnitElectronvolt, "electronvolt", "eV", "electron-volt", {.compute = BVConstants::electronChargeConstant_bv},
     "1.602176634E-19 J, SI"},
    {BVEnergyUnitErg, "erg", "", "ergs", decimal("1E-7"), "1E-7 J"},
    {BVEnergyUnitFootPound, "foot-pound", "ft-lb ft\u00B7lbf ft-lbf", "", foot * poundForce, "ft·lbf"},
    {BVEnergyUnitJoule, "joule", "J", "joules", {}, "base unit"},
    {BVEnergyUnitKilogramForceMetre, "kilogram-force-metre", "kgf\u00B7m kgf-m", "kilogram-force-meter",
     {.compute = BVConstants::gConstant_bv}, "kgf·m"},
    {BVEnergyUnitKilowattHour, "kilowatt-hour", "kWh kW\u00B7h", "", Exact(3600000), "1000 Wh"},
    {BVEnergyUnitNewtonMetre, "newton-metre", "N\u00B7m N*m Nm", "newton-meter", {}, "J"},
    {BVEnergyUnitTherm, "therm", "thm", "", Exact(105506000), "105506000 J, EC (80/181/EEC)"},
    {BVEnergyUnitWattHour, "watt-hour", "Wh W\u00B7h", "", Exact(3600), "3600 J"},
    {BVEnergyUnitThermUS, "therm-us", "", "us-therm", Exact(105480400), "105480400 J, US (NIST SP 811)"},
    {BVEnergyUnitFoodCalorie, "food-calorie", "Cal", "foodcalorie", 1000 * thermochemicalCalorie,
     "1000 cal_th, nutrition labelling (EU 1169/2011)"},
    {BVEnergyUnitCalorieThermochemical, "calorie-thermochemical", "cal_th", "thermochemical-calorie", thermochemicalCalorie,
     "4.184 J, thermochemical (NIST SP 811)"},
    {BVEnergyUnitLitreAtmosphere, "litre-atmosphere", "L\u00B7atm L-atm l-atm", "liter-atmosphere",
     standardAtmosphere / 1000, "L·atm"},
};
static_assert(internal::rowsFollowEnumeration(kEnergyUnits, BVEnergyUnitLitreAtmosphere));

constexpr BVUnitCatalog kCatalog{"energy", "", kEnergyUnits, {.si = "joule calorie electronvolt watt-hour"}};

}  // namespace

BVDecimalNumber BVEnergyUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kEnergyUnits, unit);
}

const BVUnitCatalog& BVEnergyUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVEnergyUnitConverter> energyUnitConverter() { return std::make_unique<BVEnergyUnitConverter>(); }

}  // namespace borvale
