#include "borvale/BVInductanceUnitConverter.h"

#include <iterator>

namespace borvale {
namespace {

// In henries. The stathenry is the library's own value, 0.898755 H, kept as
// written (898755 × 10^-6).
constexpr BVUnitDescription kInductanceUnits[] = {
    {"abhenry", "abH", {1, -9}},
    {"stathenry", "statH", {898755, -6}},
    {"henry", "H henries henrys", {}},  // base unit
    {"millihenry", "mH", {1, -3}},
    {"microhenry", "\u00B5H uH", {1, -6}},
};
static_assert(std::size(kInductanceUnits) == BVInductanceUnitMicrohenry + 1);

constexpr BVUnitCatalog kCatalog{"inductance", "", kInductanceUnits};

}  // namespace

BVDecimalNumber BVInductanceUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kInductanceUnits, unit);
}

const BVUnitCatalog& BVInductanceUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVInductanceUnitConverter> inductanceUnitConverter() {
  return std::make_unique<BVInductanceUnitConverter>();
}

}  // namespace borvale
