#include "borvale/BVAngleUnitConverter.h"

#include "borvale/BVConstants.h"
#include "core/internal/BVExact.h"
#include "core/internal/BVUnitTable.h"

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

// In degrees. The circle, the revolution and the turn are three units of
// 360°, the gon and the grad two of 0.9°; "gradian" fits both of the latter,
// so it is ambiguous.
constexpr BVUnitDescription kAngleUnits[] = {
    {BVAngleUnitCircle, "circle", "", "", {360, 0}, "360°"},
    {BVAngleUnitDegree, "degree", "\u00B0 deg", "degrees", {}, "base unit"},
    {BVAngleUnitGon, "gon", "", "gradian", {9, -1}, "0.9°"},
    {BVAngleUnitGrad, "grad", "", "gradian", {9, -1}, "0.9°"},
    {BVAngleUnitArcminute, "arcminute", "\u2032", "arcmin", internal::computedOnEachCall(arcminute, internal::Exact(1) / 60), "1/60°"},
    {BVAngleUnitMil, "mil", "", "mils", {5625, -5}, "1/6400 circle"},
    {BVAngleUnitPoint, "point", "", "compass-point", {1125, -2}, "1/32 circle"},
    {BVAngleUnitQuadrant, "quadrant", "", "", {90, 0}, "90°"},
    {BVAngleUnitRadian, "radian", "rad", "radians", {.compute = radian}, "180°/π"},
    {BVAngleUnitRevolution, "revolution", "rev", "", {360, 0}, "360°"},
    {BVAngleUnitArcsecond, "arcsecond", "\u2033", "arcsec", internal::computedOnEachCall(arcsecond, internal::Exact(1) / 3600), "1/3600°"},
    {BVAngleUnitTurn, "turn", "tr", "", {360, 0}, "360°"},
};
static_assert(internal::rowsFollowEnumeration(kAngleUnits, BVAngleUnitTurn));

constexpr BVUnitCatalog kCatalog{"angle", "", kAngleUnits};

}  // namespace

BVDecimalNumber BVAngleUnitConverter::multiplierForUnit(std::uint64_t unit) {
  return internal::multiplierOf(kAngleUnits, unit);
}

const BVUnitCatalog& BVAngleUnitConverter::unitCatalog() noexcept { return kCatalog; }

std::unique_ptr<BVAngleUnitConverter> angleUnitConverter() { return std::make_unique<BVAngleUnitConverter>(); }

}  // namespace borvale
