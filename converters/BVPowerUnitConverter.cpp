#include "borvale/BVPowerUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In watts, each multiplier derived from the unit's definition: the
// horsepower is the mechanical one (550 ft·lbf/s), the metric horsepower
// 75 kgf·m/s. The kilogram-force metre per second asks for standard gravity
// on every call. The joule per second is a unit of its own the size of the
// watt.
constexpr BVUnitDescription kPowerUnits[] = {
    {BVPowerUnitFootPoundPerSecond, "foot-pound-per-second", "ft-lb/s ft\u00B7lbf/s ft-lbf/s", "", foot * poundForce, "ft·lbf/s"},
    {BVPowerUnitHorsepower, "horsepower", "hp", "", 550 * foot * poundForce, "550 ft·lbf/s, mechanical"},
    {BVPowerUnitMetricHorsepower, "metric-horsepower", "PS", "", 75 * kilogramForce, "75 kgf·m/s"},
    {BVPowerUnitJoulePerSecond, "joule-per-second", "J/s", "", {}, "W"},
    {BVPowerUnitKilogramForceMetrePerSecond, "kilogram-force-metre-per-second", "kgf\u00B7m/s kgf-m/s", "kilogram-force-meter-per-second",
     {.compute = BVConstants::gConstant_bv}, "kgf·m/s"},
    {BVPowerUnitWatt, "watt", "W", "watts", {}, "base unit"},
    {BVPowerUnitKilowatt, "kilowatt", "kW", "kilowatts", Exact(1000), "1000 W"},
    {BVPowerUnitBritishThermalUnitPerHour, "british-thermal-unit-per-hour", "BTU/h Btu/h BTU/hr", "", britishThermalUnit / hour,
     "BTU/h"},
    {BVPowerUnitTonOfRefrigeration, "ton-of-refrigeration", "TR RT", "refrigeration-ton", 12000 * britishThermalUnit / hour,
     "12000 BTU/h, NIST SP 811"},
};
static_assert(internal::rowsFollowEnumeration(kPowerUnits, BVPowerUnitTonOfRefrigeration));

constexpr BVUnitCatalog kCatalog{"power", "", kPowerUnits, {.si = "watt"}};

}  // namespace

BVDecimalNumber BVPowerUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kPowerUnits, unit);
}

const BVUnitCatalog& BVPowerUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVPowerUnitConverter> powerUnitConverter() { return std::make_unique<BVPowerUnitConverter>(); }

}  // namespace borvale
