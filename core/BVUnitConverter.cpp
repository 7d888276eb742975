#include "borvale/BVUnitConverter.h"

#include <stdexcept>

#include "core/internal/BVExactConversion.h"

namespace borvale::inline v1 {
namespace {

// A converter without a table (a subclass of the first version's kind)
// converts with its class-level multipliers; out of line, so that the table
// path keeps convertExactly inline to itself.
[[gnu::noinline]] BVNumber convertWithMultipliers(const BVDecimalNumber& value, const BVDecimalNumber& factor,
                                                  BVDecimalNumber divisor) {
  if (divisor.isZero()) divisor = BVDecimalNumber::one();
  return internal::convertExactly(value, internal::exactMultiplierOf(factor), internal::exactMultiplierOf(divisor));
}

}  // namespace

BVDecimalNumber BVUnitConverter::multiplierForUnit(std::uint64_t /*unit*/) {
  throw std::invalid_argument("multiplierForUnit: must be overridden");
}

BVDecimalNumber BVUnitConverter::classMultiplierForUnit(std::uint64_t unit) const {
  return BVUnitConverter::multiplierForUnit(unit);
}

BVNumber BVUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                        std::uint64_t toUnit) const {
  if (fromUnit == toUnit) return number;
  // The number, then the source multiplier, then the target's, multiplied
  // and divided exactly and rounded once: a row that does not terminate in
  // decimal takes part as its fraction, and only the result has to fit the
  // decimal range.
  const BVDecimalNumber value = number.decimalValue();
  if (const std::span<const BVUnitDescription> units = classUnits(); !units.empty()) {
    const internal::ExactMultiplier from =
        fromUnit < units.size() ? internal::exactMultiplierOf(units[fromUnit]) : internal::ExactMultiplier{};
    const internal::ExactMultiplier to =
        toUnit < units.size() ? internal::exactMultiplierOf(units[toUnit]) : internal::ExactMultiplier{};
    return internal::convertExactly(value, from, to);
  }
  const BVDecimalNumber factor = classMultiplierForUnit(fromUnit);
  return convertWithMultipliers(value, factor, classMultiplierForUnit(toUnit));
}

}  // namespace borvale
