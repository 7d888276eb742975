#include "borvale/BVEnergyUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In joules, mantissa × 10^exponent exactly as defined here; the British
// thermal unit and the foot-pound are the library's own rounded values. The
// electronvolt and the kilogram-force metre ask for their constant on every
// call. The newton metre is a unit of its own the size of the joule.
constexpr BVUnitDescription kEnergyUnits[] = {
    {BVEnergyUnitBritishThermalUnit, "british-thermal-unit", "BTU Btu", "", {105506, -2}},
    {BVEnergyUnitCalorie, "calorie", "cal", "calories", {41868, -4}},
    {BVEnergyUnitElectronvolt, "electronvolt", "eV", "electron-volt", {.compute = BVConstants::electronChargeConstant_bv}},
    {BVEnergyUnitErg, "erg", "", "ergs", {1, -7}},
    {BVEnergyUnitFootPound, "foot-pound", "ft-lb ft\u00B7lbf ft-lbf", "", {135582, -5}},
    {BVEnergyUnitJoule, "joule", "J", "joules", {}},  // base unit
    {BVEnergyUnitKilogramForceMetre, "kilogram-force-metre", "kgf\u00B7m kgf-m", "kilogram-force-meter", {.compute = BVConstants::gConstant_bv}},
    {BVEnergyUnitKilowattHour, "kilowatt-hour", "kWh kW\u00B7h", "", {3600000, 0}},
    {BVEnergyUnitNewtonMetre, "newton-metre", "N\u00B7m N*m Nm", "newton-meter", {}},  // the size of the joule
    {BVEnergyUnitTherm, "therm", "thm", "", {105506000, 0}},
    {BVEnergyUnitWattHour, "watt-hour", "Wh W\u00B7h", "", {3600, 0}},
};
static_assert(internal::rowsFollowEnumeration(kEnergyUnits, BVEnergyUnitWattHour));

constexpr BVUnitCatalog kCatalog{"energy", "", kEnergyUnits, {.si = "joule calorie electronvolt watt-hour"}};

}  // namespace

BVDecimalNumber BVEnergyUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kEnergyUnits, unit);
}

const BVUnitCatalog& BVEnergyUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVEnergyUnitConverter> energyUnitConverter() { return std::make_unique<BVEnergyUnitConverter>(); }

}  // namespace borvale
