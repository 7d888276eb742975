#include "borvale/BVInductanceUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In henries, each multiplier derived from the unit's definition; the
// stathenry is the Gaussian unit, c² × 10^-9 H with c in centimetres per
// second.
constexpr auto kTable = internal::categoryTable("henry", {
    {BVInductanceUnitAbhenry, "abhenry"},
    {BVInductanceUnitStathenry, "stathenry"},
    {BVInductanceUnitHenry, "henry"},
    {BVInductanceUnitMillihenry, "millihenry"},
    {BVInductanceUnitMicrohenry, "microhenry"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVInductanceUnitMicrohenry));

constexpr BVUnitCatalog kCatalog{"inductance", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVInductanceUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVInductanceUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVInductanceUnitConverter> inductanceUnitConverter() {
  return std::make_unique<BVInductanceUnitConverter>();
}

}  // namespace borvale
