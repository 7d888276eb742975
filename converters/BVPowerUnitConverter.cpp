#include "borvale/BVPowerUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In watts, each multiplier derived from the unit's definition: the
// horsepower is the mechanical one (550 ft·lbf/s), the metric horsepower
// 75 kgf·m/s. The kilogram-force metre per second asks for standard gravity
// on every call. The joule per second is a unit of its own the size of the
// watt.
constexpr auto kTable = internal::categoryTable("watt", {
    {BVPowerUnitFootPoundPerSecond, "foot-pound-per-second"},
    {BVPowerUnitHorsepower, "horsepower"},
    {BVPowerUnitMetricHorsepower, "metric-horsepower"},
    {BVPowerUnitJoulePerSecond, "joule-per-second"},
    {BVPowerUnitKilogramForceMetrePerSecond, "kilogram-force-metre-per-second", BVConstants::gConstant_bv},
    {BVPowerUnitWatt, "watt"},
    {BVPowerUnitKilowatt, "kilowatt"},
    {BVPowerUnitBritishThermalUnitPerHour, "british-thermal-unit-per-hour"},
    {BVPowerUnitTonOfRefrigeration, "ton-of-refrigeration"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVPowerUnitTonOfRefrigeration));

constexpr BVUnitCatalog kCatalog{"power", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVPowerUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVPowerUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVPowerUnitConverter> powerUnitConverter() { return std::make_unique<BVPowerUnitConverter>(); }

}  // namespace borvale
