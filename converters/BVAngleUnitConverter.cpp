#include "borvale/BVAngleUnitConverter.h"

#include "borvale/BVConstants.h"
#include "units/BVCategoryTable.h"

namespace borvale::inline v1 {
namespace {

BVDecimalNumber wholeDegrees(std::uint64_t degrees) {
  return BVDecimalNumber::decimalNumberWithMantissa(degrees, 0, false);
}

// The quotients are computed anew on every call, the radian from a freshly
// parsed π, so each rounds once to 38 digits like any other division.
// Conversions take the arcminute and arcsecond as the exact fractions of a
// degree they are, so that a degree is 60 arcminutes, not 59.99…9.
BVDecimalNumber arcminute() { return BVDecimalNumber::one().decimalNumberByDividingBy(wholeDegrees(60)); }
BVDecimalNumber arcsecond() { return BVDecimalNumber::one().decimalNumberByDividingBy(wholeDegrees(3600)); }
BVDecimalNumber radian() { return wholeDegrees(180).decimalNumberByDividingBy(BVConstants::piConstant_bv()); }

// In degrees, not in the SI's radians. The circle, the revolution and the turn are three units of
// 360°, the gon and the grad two of 0.9°; "gradian" fits both of the latter,
// so it is ambiguous.
constexpr auto kTable = internal::categoryTable("degree", {
    {BVAngleUnitCircle, "circle"},
    {BVAngleUnitDegree, "degree"},
    {BVAngleUnitGon, "gon"},
    {BVAngleUnitGrad, "grad"},
    {BVAngleUnitArcminute, "arcminute", arcminute},
    {BVAngleUnitMil, "mil"},
    {BVAngleUnitPoint, "point"},
    {BVAngleUnitQuadrant, "quadrant"},
    {BVAngleUnitRadian, "radian", radian, "180°/π"},  // the SI unit, shown in this table's degrees
    {BVAngleUnitRevolution, "revolution"},
    {BVAngleUnitArcsecond, "arcsecond", arcsecond},
    {BVAngleUnitTurn, "turn"},
});
static_assert(internal::rowsFollowEnumeration(kTable.rows, BVAngleUnitTurn));

constexpr BVUnitCatalog kCatalog{"angle", "", kTable.rows, kTable.prefixed()};

}  // namespace

BVDecimalNumber BVAngleUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kTable.rows, unit);
}

const BVUnitCatalog& BVAngleUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAngleUnitConverter> angleUnitConverter() { return std::make_unique<BVAngleUnitConverter>(); }

}  // namespace borvale
