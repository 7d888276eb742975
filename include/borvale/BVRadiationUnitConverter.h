// Radioactivity, in becquerels.
//
//   borvale::radiationUnitConverter()->convertNumber(1, BVRadiationUnitCurie,
//                                                    BVRadiationUnitBecquerel)   // 37000000000
#pragma once

#include <cstdint>
#include <memory>

#include "borvale/BVUnitConverter.h"

namespace borvale {

enum BVRadiationUnit : std::uint64_t {
  BVRadiationUnitBecquerel = 0,  // base unit
  BVRadiationUnitCurie = 1,      // 3.7 × 10^10 Bq
};

class BVRadiationUnitConverter final : public BVUnitConverter {
 public:
  // The row's multiplier in becquerels; the becquerel and every index past the
  // end give one.
  static BVDecimalNumber multiplierForUnit(std::uint64_t unit);
  static const BVUnitCatalog& unitCatalog() noexcept;

 protected:
  BVDecimalNumber classMultiplierForUnit(std::uint64_t unit) const override { return multiplierForUnit(unit); }
};

std::unique_ptr<BVRadiationUnitConverter> radiationUnitConverter();

}  // namespace borvale
