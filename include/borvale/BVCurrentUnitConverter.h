// Electric current, in amperes.
//
//   borvale::currentUnitConverter()->convertNumber(1, BVCurrentUnitAbampere,
//                                                  BVCurrentUnitMilliampere)   // 10000
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVUnitConverter.h"

namespace borvale {

enum BVCurrentUnit : std::uint64_t {
  BVCurrentUnitAmpere = 0,       // base unit
  BVCurrentUnitAbampere = 1,     // 10 A
  BVCurrentUnitMilliampere = 2,
};

class BVCurrentUnitConverter final : public BVUnitConverter {
 public:
  // The row's multiplier in amperes; the ampere and every index past the end
  // give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
};

std::unique_ptr<BVCurrentUnitConverter> currentUnitConverter();

}  // namespace borvale
