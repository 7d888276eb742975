// Inductance, in henries.
//
//   borvale::inductanceUnitConverter()->convertNumber(1, BVInductanceUnitStathenry,
//                                                     BVInductanceUnitHenry)   // 0.898755
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVUnitConverter.h"

namespace borvale {

enum BVInductanceUnit : std::uint64_t {
  BVInductanceUnitAbhenry = 0,    // 10^-9 H
  BVInductanceUnitStathenry = 1,  // 0.898755 H as tabled
  BVInductanceUnitHenry = 2,      // base unit
  BVInductanceUnitMillihenry = 3,
  BVInductanceUnitMicrohenry = 4,
};

class BVInductanceUnitConverter final : public BVUnitConverter {
 public:
  // The row's multiplier in henries; the henry and every index past the end
  // give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
};

std::unique_ptr<BVInductanceUnitConverter> inductanceUnitConverter();

}  // namespace borvale
