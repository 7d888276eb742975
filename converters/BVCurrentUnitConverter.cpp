#include "borvale/BVCurrentUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In amperes.
constexpr BVUnitDescription kCurrentUnits[] = {
    {"ampere", "A amp amps", {}},  // base unit
    {"abampere", "abA biot", {1, 1}},
    {"milliampere", "mA", {1, -3}},
};
static_assert(std::size(kCurrentUnits) == BVCurrentUnitMilliampere + 1);

constexpr BVUnitCatalog kCatalog{"current", "electric-current", kCurrentUnits};

}  // namespace

BVDecimalNumber BVCurrentUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kCurrentUnits, unit);
}

const BVUnitCatalog& BVCurrentUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVCurrentUnitConverter> currentUnitConverter() { return std::make_unique<BVCurrentUnitConverter>(); }

}  // namespace borvale
