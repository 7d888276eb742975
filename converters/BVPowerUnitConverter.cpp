#include "borvale/BVPowerUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In watts, mantissa × 10^exponent exactly as defined here; the horsepower
// and the foot-pound per second are the library's own rounded values. The
// kilogram-force metre per second asks for standard gravity on every call.
// The joule per second is a unit of its own the size of the watt.
constexpr BVUnitDescription kPowerUnits[] = {
    {BVPowerUnitFootPoundPerSecond, "foot-pound-per-second", "ft-lb/s ft\u00B7lbf/s ft-lbf/s", "", {135582, -5}},
    {BVPowerUnitHorsepower, "horsepower", "hp", "", {7457, -1}},
    {BVPowerUnitMetricHorsepower, "metric-horsepower", "PS", "", {735499, -3}},
    {BVPowerUnitJoulePerSecond, "joule-per-second", "J/s", "", {}},  // the size of the watt
    {BVPowerUnitKilogramForceMetrePerSecond, "kilogram-force-metre-per-second", "kgf\u00B7m/s kgf-m/s", "kilogram-force-meter-per-second",
     {.compute = BVConstants::gConstant_bv}},
    {BVPowerUnitWatt, "watt", "W", "watts", {}},  // base unit
    {BVPowerUnitKilowatt, "kilowatt", "kW", "kilowatts", {1, 3}},
};
static_assert(internal::rowsFollowEnumeration(kPowerUnits, BVPowerUnitKilowatt));

constexpr BVUnitCatalog kCatalog{"power", "", kPowerUnits, {.si = "watt"}};

}  // namespace

BVDecimalNumber BVPowerUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kPowerUnits, unit);
}

const BVUnitCatalog& BVPowerUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVPowerUnitConverter> powerUnitConverter() { return std::make_unique<BVPowerUnitConverter>(); }

}  // namespace borvale
