#include "borvale/BVMassUnitConverter.h"

#include "core/internal/BVDefinitions.h"
#include "core/internal/BVUnitTable.h"

namespace borvale::inline v1 {
namespace {

using namespace internal::definitions;
using internal::decimal;
using internal::Exact;

// The grain is the same in the avoirdupois, troy and apothecaries' systems;
// the troy (apothecaries') ounce is 480 of them.
constexpr Exact grain = pound / 7000;
constexpr Exact troyOunce = 480 * grain;

// In kilograms, each multiplier derived from the unit's definition and
// rounded once to 38 digits where it does not terminate (the slug). The
// dalton is the CODATA 2022 value of the atomic mass constant. "dr", "cwt"
// and "ton" mean different units to different people (apothecaries' against
// avoirdupois, long against short), so each is listed on both and a lookup
// reports it as ambiguous; "lb" and "oz" are the avoirdupois pound and ounce,
// as everywhere but in the trade of precious metals, whose ounce is "ozt".
constexpr BVUnitDescription kMassUnits[] = {
    {BVMassUnitAtomicMassUnit, "atomic-mass-unit", "u Da amu", "dalton", decimal("1.66053906892E-27"), "1.66053906892E-27 kg, CODATA 2022"},
    {BVMassUnitDramApothecaries, "dram-apothecaries", "dr", "dram", troyOunce / 8, "1/8 ozt"},
    {BVMassUnitDramAvoirdupois, "dram-avoirdupois", "dr", "dram", pound / 256, "1/256 lb"},
    {BVMassUnitGrain, "grain", "gr", "grains", grain, "1/7000 lb"},
    {BVMassUnitGram, "gram", "g", "grams", decimal("0.001"), "0.001 kg"},
    {BVMassUnitLongHundredweight, "long-hundredweight", "cwt", "", 112 * pound, "112 lb"},
    {BVMassUnitKilogram, "kilogram", "kg", "kilo kilograms", {}, "base unit"},
    {BVMassUnitMilligram, "milligram", "mg", "milligrams", decimal("1E-6"), "0.001 g"},
    {BVMassUnitOunceApothecaries, "ounce-apothecaries", "ozt oz-t", "troy-ounce", troyOunce, "480 gr"},
    {BVMassUnitOunceAvoirdupois, "ounce-avoirdupois", "oz", "ounce ounces", pound / 16, "1/16 lb"},
    {BVMassUnitPennyweight, "pennyweight", "dwt", "", 24 * grain, "24 gr"},
    {BVMassUnitPoundApothecaries, "pound-apothecaries", "lbt lb-t", "troy-pound", 12 * troyOunce, "12 ozt"},
    {BVMassUnitPoundAvoirdupois, "pound-avoirdupois", "lb lbs", "pound pounds", pound, "0.45359237 kg, international pound (1959)"},
    {BVMassUnitQuarter, "quarter", "qr", "", 28 * pound, "28 lb"},
    {BVMassUnitScruple, "scruple", "\u2108", "", 20 * grain, "20 gr"},
    {BVMassUnitShortHundredweight, "short-hundredweight", "cwt", "", 100 * pound, "100 lb"},
    {BVMassUnitShortTon, "short-ton", "tn", "ton", 2000 * pound, "2000 lb"},
    {BVMassUnitSlug, "slug", "", "slugs", poundForce / foot, "lbf·s²/ft"},
    {BVMassUnitStone, "stone", "st", "", 14 * pound, "14 lb"},
    {BVMassUnitLongTon, "long-ton", "", "ton", 2240 * pound, "2240 lb"},
    {BVMassUnitTonne, "tonne", "t", "metric-ton", Exact(1000), "1000 kg"},
    {BVMassUnitFirkin, "firkin", "", "", 90 * pound, "90 lb"},
    {BVMassUnitCarat, "carat", "ct", "metric-carat", decimal("0.0002"), "200 mg, metric carat (4th CGPM, 1907)"},
};
static_assert(internal::rowsFollowEnumeration(kMassUnits, BVMassUnitCarat));

constexpr BVUnitCatalog kCatalog{"mass", "weight", kMassUnits, {.si = "gram"}};

}  // namespace

BVDecimalNumber BVMassUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kMassUnits, unit);
}

const BVUnitCatalog& BVMassUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVMassUnitConverter> massUnitConverter() { return std::make_unique<BVMassUnitConverter>(); }

}  // namespace borvale
