#include "borvale/BVCurrentUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

// In amperes.
constexpr BVUnitDescription kCurrentUnits[] = {
    {BVCurrentUnitAmpere, "ampere", "A amp", "amps", {}, "base unit"},
    {BVCurrentUnitAbampere, "abampere", "abA", "biot", {1, 1}, "10 A"},
    {BVCurrentUnitMilliampere, "milliampere", "mA", "", {1, -3}, "0.001 A"},
};
static_assert(internal::rowsFollowEnumeration(kCurrentUnits, BVCurrentUnitMilliampere));

constexpr BVUnitCatalog kCatalog{"current", "electric-current", kCurrentUnits, {.si = "ampere"}};

}  // namespace

BVDecimalNumber BVCurrentUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kCurrentUnits, unit);
}

const BVUnitCatalog& BVCurrentUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVCurrentUnitConverter> currentUnitConverter() { return std::make_unique<BVCurrentUnitConverter>(); }

}  // namespace borvale
