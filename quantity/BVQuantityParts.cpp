// A quantity in parts (BVQuantity.h): whole numbers of each unit of a list
// but the last, largest first, and the rest in the last unit, rounded once
// to the digits asked for; a rounding that reaches the unit before carries
// into it.
//
//   1.83 m in ft;in         6 ft, 0.047244094488188976377952755905511811024 in
//   5.99999 ft, 3 digits    5 ft and 11.99988 in → 12.0 in reaches the foot: 6 ft 0 in
#include <new>
#include <stdexcept>
#include <vector>

#include "borvale/BVQuantity.h"
#include "quantity/internal/BVConversionData.h"
#include "quantity/internal/BVExactAmount.h"
#include "quantity/internal/BVUnitData.h"

namespace borvale::inline v1 {
namespace {

using internal::BVExactFactor;
using internal::BVExactInteger;
using internal::ExactAmount;

struct Split {
  std::vector<BVExactInteger> whole;  // one per unit but the last
  ExactAmount rest;                   // in the last unit, exact
};

// `total` (non-negative, in the last unit) as whole numbers of each unit
// before it, of sizes `sizes` in the last unit, and the rest.
Split split(ExactAmount total, const std::vector<BVExactFactor>& sizes) {
  Split s;
  for (const BVExactFactor& size : sizes) {
    const BVExactInteger n = (total / size).floor();
    total = total - ExactAmount::ofInteger(n) * size;
    s.whole.push_back(n);
  }
  s.rest = total;
  return s;
}

}  // namespace

BVQuantityParts convertToParts(const BVQuantity& quantity, const BVMixedUnit& units, int digits) {
  BVQuantityParts result;
  const auto refuse = [&](BVUnitStatus status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    return result;
  };
  const std::vector<BVUnitExpression>& parts = units.parts;
  if (parts.size() < 2) return refuse(BVUnitStatus::badExpression, "a result in parts needs two units or more");
  if (digits < 1 || digits > BVDecimalNumber::kPrecision)
    return refuse(BVUnitStatus::badAmount, "the digits of a result are 1 to 38, not " + std::to_string(digits));
  const internal::UnitData& from = quantity.unit().data();
  const internal::UnitData& last = parts.back().data();
  if (from.dimension != last.dimension)
    return refuse(BVUnitStatus::incompatible, quantity.unit().text() + " is " + from.dimension.words() + ", " +
                                                  parts.back().text() + " is " + last.dimension.words());
  if (from.kind != internal::UnitKind::linear || from.hasCurrency)
    return refuse(BVUnitStatus::badExpression, "a temperature or a currency is not given in parts");

  try {
    // Everything in the last unit: the sizes of the others, the amount.
    std::vector<BVExactFactor> sizes;
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) sizes.push_back(parts[k].data().factor / last.factor);
    const ExactAmount amount = quantity.exact() ? *quantity.exact() : ExactAmount::of(quantity.value());
    const bool negative = amount.negative;
    ExactAmount total = amount * (from.factor / last.factor);
    total.negative = false;
    BVDecimalNumber rest;
    Split s;
    if (total.magnitude.isRational()) {
      s = split(total, sizes);
      rest = s.rest.roundedTo(digits);
      // Rounded up to the unit before: carry, and split the rounded total.
      if (ExactAmount::of(rest) >= ExactAmount::ofInteger(1) * sizes.back()) {
        ExactAmount rounded = ExactAmount::of(rest);
        for (std::size_t k = 0; k < sizes.size(); ++k) rounded = rounded + ExactAmount::ofInteger(s.whole[k]) * sizes[k];
        s = split(rounded, sizes);
        rest = s.rest.rounded();
      }
    } else {
      // Units whose sizes differ by a power of π (radians in degrees and
      // minutes): the whole parts from the 38-digit value.
      const ExactAmount approximate = ExactAmount::of(total.rounded());
      s = split(approximate, sizes);
      rest = s.rest.roundedTo(digits);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const ExactAmount value = k + 1 < parts.size() ? ExactAmount::ofInteger(s.whole[k]) : ExactAmount::of(rest);
      result.parts.emplace_back(std::make_shared<const ExactAmount>(negative ? -value : value), parts[k]);
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    result.parts.clear();
    return refuse(BVUnitStatus::outOfRange, "the parts of " + quantity.text() + " have more digits than are held exactly");
  }
  return result;
}

}  // namespace borvale
