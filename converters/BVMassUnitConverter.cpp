#include "borvale/BVMassUnitConverter.h"

#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

// In kilograms, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the slug). The
// dalton is the CODATA 2022 value of the atomic mass constant. "dr", "cwt"
// and "ton" mean different units to different people (apothecaries' against
// avoirdupois, long against short), so each is listed on both and a lookup
// reports it as ambiguous; "lb" and "oz" are the avoirdupois pound and ounce,
// as everywhere but in the trade of precious metals, whose ounce is "ozt".
constexpr auto kTable = internal::categoryTable("kilogram", {
    {BVMassUnitAtomicMassUnit, "atomic-mass-unit"},
    {BVMassUnitDramApothecaries, "dram-apothecaries"},
    {BVMassUnitDramAvoirdupois, "dram-avoirdupois"},
    {BVMassUnitGrain, "grain"},
    {BVMassUnitGram, "gram"},
    {BVMassUnitLongHundredweight, "long-hundredweight"},
    {BVMassUnitKilogram, "kilogram"},
    {BVMassUnitMilligram, "milligram"},
    {BVMassUnitOunceApothecaries, "ounce-apothecaries"},
    {BVMassUnitOunceAvoirdupois, "ounce-avoirdupois"},
    {BVMassUnitPennyweight, "pennyweight"},
    {BVMassUnitPoundApothecaries, "pound-apothecaries"},
    {BVMassUnitPoundAvoirdupois, "pound-avoirdupois"},
    {BVMassUnitQuarter, "quarter"},
    {BVMassUnitScruple, "scruple"},
    {BVMassUnitShortHundredweight, "short-hundredweight"},
    {BVMassUnitShortTon, "short-ton"},
    {BVMassUnitSlug, "slug"},
    {BVMassUnitStone, "stone"},
    {BVMassUnitLongTon, "long-ton"},
    {BVMassUnitTonne, "tonne"},
    {BVMassUnitFirkin, "firkin"},
    {BVMassUnitCarat, "carat"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVMassUnitCarat));

constexpr BVUnitCatalog kCatalog{"mass", "weight", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVMassUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVMassUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVMassUnitConverter> massUnitConverter() { return std::make_unique<BVMassUnitConverter>(); }

}  // namespace borvale
