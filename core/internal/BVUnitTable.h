// What every category's source needs of its table of rows: the multiplier
// lookup and the compile-time check that the rows follow the enumeration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "borvale/BVUnitCatalog.h"

namespace borvale::inline v1::internal {

// The multiplier of `unit` in a linear table: the row's, or the decimal one
// for an index past the end (every index is read as unsigned).
inline BVDecimalNumber multiplierOf(std::span<const BVUnitDescription> table, std::uint64_t unit) {
  return unit < table.size() ? table[unit].multiplier.value() : BVDecimalNumber::one();
}

// True when `rows` holds one row per enumerator from 0 to `last`, in order:
// a row out of place, missing or doubled fails the static_assert beside the
// table, so a table cannot drift from its public enumeration.
//
//   static_assert(internal::rowsFollowEnumeration(kMassUnits, BVMassUnitFirkin));
template <std::size_t N>
consteval bool rowsFollowEnumeration(const BVUnitDescription (&rows)[N], std::uint64_t last) {
  if (N != last + 1) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].unit != i) return false;
  return true;
}

}  // namespace borvale::internal
