#include "borvale/BVUnitConverter.h"

#include <stdexcept>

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
  // Multiply before dividing, source multiplier first: at most two roundings.
  const BVDecimalNumber product = number.decimalValue() * classMultiplierForUnit(fromUnit);
  BVDecimalNumber divisor = classMultiplierForUnit(toUnit);
  if (divisor.isZero()) divisor = BVDecimalNumber::one();
  return product / divisor;
}

}  // namespace borvale
