#include "borvale/BVCurrentUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In amperes.
constexpr auto kTable = internal::categoryTable("ampere", {
    {BVCurrentUnitAmpere, "ampere"},
    {BVCurrentUnitAbampere, "abampere"},
    {BVCurrentUnitMilliampere, "milliampere"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVCurrentUnitMilliampere));

constexpr BVUnitCatalog kCatalog{"current", "electric-current", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVCurrentUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVCurrentUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVCurrentUnitConverter> currentUnitConverter() { return std::make_unique<BVCurrentUnitConverter>(); }

}  // namespace borvale
