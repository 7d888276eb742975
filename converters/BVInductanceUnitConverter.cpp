#include "borvale/BVInductanceUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// In henries, each multiplier derived from the unit's definition; the
// stathenry is the Gaussian unit, c² × 10^-9 H with c in centimetres per
// second.
constexpr BVUnitDescription kInductanceUnits[] = {
    {BVInductanceUnitAbhenry, "abhenry", "abH", "", decimal("1E-9"), "1E-9 H"},
    {BVInductanceUnitStathenry, "stathenry", "statH", "", speedOfLight * speedOfLight * decimal("1E-5"), "c²/(cm/s)² × 1E-9 H, Gaussian"},
    {BVInductanceUnitHenry, "henry", "H", "henries henrys", {}, "base unit"},
    {BVInductanceUnitMillihenry, "millihenry", "mH", "", decimal("0.001"), "0.001 H"},
    {BVInductanceUnitMicrohenry, "microhenry", "\u00B5H uH", "", decimal("1E-6"), "1E-6 H"},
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
