// Force, in newtons.
//
//   borvale::forceUnitConverter()->convertNumber(1, BVForceUnitKilogramForce,
//                                                BVForceUnitDyne)   // 980665
//
// The kilogram-force is standard gravity, asked for on every call. The
// pound-force is 4.4822 N as tabled (not 4.4482 N).
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVUnitConverter.h"

namespace borvale {

enum BVForceUnit : std::uint64_t {
  BVForceUnitDyne = 0,
  BVForceUnitKilogramForce = 1,  // 9.80665 N
  BVForceUnitNewton = 2,         // base unit
  BVForceUnitPoundal = 3,        // 0.138255 N
  BVForceUnitPoundForce = 4,     // 4.4822 N as tabled
  BVForceUnitSthene = 5,         // 1000 N
};

class BVForceUnitConverter final : public BVUnitConverter {
 public:
  // The row's multiplier in newtons; the newton and every index past the end
  // give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
};

std::unique_ptr<BVForceUnitConverter> forceUnitConverter();

}  // namespace borvale
