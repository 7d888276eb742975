#include "borvale/BVInductanceUnitConverter.h"

#include "core/internal/BVUnitTable.h"

namespace borvale {
namespace {

// In henries. The stathenry is the library's own value, 0.898755 H, kept as
// written (898755 × 10^-6).
constexpr BVUnitDescription kInductanceUnits[] = {
    {BVInductanceUnitAbhenry, "abhenry", "abH", "", {1, -9}},
    {BVInductanceUnitStathenry, "stathenry", "statH", "", {898755, -6}},
    {BVInductanceUnitHenry, "henry", "H", "henries henrys", {}},  // base unit
    {BVInductanceUnitMillihenry, "millihenry", "mH", "", {1, -3}},
    {BVInductanceUnitMicrohenry, "microhenry", "\u00B5H uH", "", {1, -6}},
};
static_assert(internal::rowsFollowEnumeration(kInductanceUnits, BVInductanceUnitMicrohenry));

constexpr BVUnitCatalog kCatalog{"inductance", "", kInductanceUnits, {.si = "henry"}};

}  // namespace

BVDecimalNumber BVInductanceUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kInductanceUnits, unit);
}

const BVUnitCatalog& BVInductanceUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVInductanceUnitConverter> inductanceUnitConverter() {
  return std::make_unique<BVInductanceUnitConverter>();
}

}  // namespace borvale
