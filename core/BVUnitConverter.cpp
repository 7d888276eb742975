#include "borvale/BVUnitConverter.h"

#include <stdexcept>

#include "core/internal/BVWideDecimal.h"

namespace borvale {

BVDecimalNumber BVUnitConverter::multiplierForUnit(std::uint64_t /*unit*/) {
  throw std::invalid_argument("multiplierForUnit: must be overridden");
}

BVDecimalNumber BVUnitConverter::classMultiplierForUnit(std::uint64_t unit) const {
  return BVUnitConverter::multiplierForUnit(unit);
}

BVNumber BVUnitConverter::convertNumber(const BVNumber& number, std::uint64_t fromUnit,
                                        std::uint64_t toUnit) const {
  if (fromUnit == toUnit) return number;
  // The number first, then the source multiplier, then the target's; the
  // product is rounded to 38 digits but may lie outside the range, since
  // only the quotient has to fit (1e150 yotta in zetta is 1e153).
  const BVDecimalNumber value = number.decimalValue();
  const BVDecimalNumber factor = classMultiplierForUnit(fromUnit);
  BVDecimalNumber divisor = classMultiplierForUnit(toUnit);
  if (divisor.isZero()) divisor = BVDecimalNumber::one();
  return internal::multiplyThenDivide(value, factor, divisor);
}

}  // namespace borvale
