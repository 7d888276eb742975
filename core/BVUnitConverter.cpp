#include "borvale/BVUnitConverter.h"

#include <stdexcept>

#include "core/internal/BVExactConversion.h"

namespace borvale::inline v1 {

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
        fromUnit < units.size() ? internal::exactMultiplierOf(units[fromUnit].multiplier) : internal::ExactMultiplier{};
    const internal::ExactMultiplier to =
        toUnit < units.size() ? internal::exactMultiplierOf(units[toUnit].multiplier) : internal::ExactMultiplier{};
    return internal::convertExactly(value, from, to);
  }
  const BVDecimalNumber factor = classMultiplierForUnit(fromUnit);
  BVDecimalNumber divisor = classMultiplierForUnit(toUnit);
  if (divisor.isZero()) divisor = BVDecimalNumber::one();
  return internal::convertExactly(value, internal::exactMultiplierOf(factor), internal::exactMultiplierOf(divisor));
}

}  // namespace borvale
