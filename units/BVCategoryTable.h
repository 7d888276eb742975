// A category's table of rows as a view over the unit declarations: the table
// names, in the order of its enumeration, the declaration each enumerator
// shows, and the compiler fills in the rest from the declarations (symbols,
// names, the definition shown, the multiplier in the table's base unit
// rounded once, which units take prefixes), checking that every row has the
// base unit's dimension.
//
//   constexpr auto kTable = internal::categoryTable("metre", {
//       {BVLengthUnitAstronomicalUnit, "astronomical-unit"},
//       {BVLengthUnitCentimetre, "centimetre"},
//       …
//   });
//   static_assert(internal::rowsFollowEnumeration(kTable.rows, BVLengthUnitAngstrom));
//   constexpr BVUnitCatalog kCatalog{"length", "", kTable.rows, kTable.prefixed()};
//
// A row may ask for a library constant on every call instead of its stored
// multiplier ({BVForceUnitKilogramForce, "kilogram-force", BVConstants::gConstant_bv});
// the base row shows "base unit" as its definition; a row may show another
// definition where the table's base is not the SI unit (the angle table
// counts in degrees, so the radian shows "180°/π").
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "borvale/BVUnitCatalog.h"
#include "core/internal/BVUnitTable.h"
#include "units/BVUnitDeclarations.h"

namespace borvale::inline v1::internal {

// One row as a table writes it.
struct BVTableRow {
  std::uint64_t unit;          // its enumerator
  std::string_view identifier;  // the declaration it shows
  // When set, the multiplier is asked for on every call (a library constant).
  BVDecimalNumber (*compute)() = nullptr;
  // When set, shown instead of the declaration's definition.
  std::string_view definition = {};
};

template <std::size_t N>
struct BVCategoryTable {
  // The identifiers of the units that take each kind of prefix, space-separated.
  static constexpr std::size_t kListCapacity = 256;

  BVUnitDescription rows[N]{};
  BVDimension dimension;
  char si[kListCapacity] = {};
  char siMultiples[kListCapacity] = {};
  char binary[kListCapacity] = {};

  constexpr BVPrefixedUnits prefixed() const { return {.si = si, .siMultiples = siMultiples, .binary = binary}; }
};

namespace tables {

template <std::size_t Capacity>
constexpr void append(char (&list)[Capacity], std::string_view identifier) {
  std::size_t end = 0;
  while (list[end] != '\0') ++end;
  if (end + identifier.size() + 2 > Capacity) throw std::length_error("a prefix list too long for its buffer");
  if (end > 0) list[end++] = ' ';
  for (const char c : identifier) list[end++] = c;
}

// The multiplier a row stores: the declaration's factor in the base unit's,
// rounded once; a row that asks for a constant keeps the exact fraction
// beside it when the value does not terminate, and nothing else.
constexpr BVUnitMultiplier storedMultiplier(const BVExactFactor& factor, BVDecimalNumber (*compute)()) {
  const BVUnitMultiplier rounded = factor.multiplier();
  if (compute == nullptr) return rounded;
  if (rounded.ratioDenominator == 0) return {.compute = compute};
  BVUnitMultiplier m = rounded;
  m.compute = compute;
  return m;
}

template <class Table>
constexpr void appendPrefixes(Table& table, const BVUnitDeclaration& d) {
  switch (d.prefixes) {
    case BVPrefixes::none: break;
    case BVPrefixes::si: append(table.si, d.identifier); break;
    case BVPrefixes::siMultiples: append(table.siMultiples, d.identifier); break;
    case BVPrefixes::siMultiplesAndBinary:
      append(table.siMultiples, d.identifier);
      append(table.binary, d.identifier);
      break;
  }
}

}  // namespace tables

// The table of a linear category whose base unit is `base`; with an empty
// `base`, the table of a category that converts by rules of its own
// (temperature, currency), whose rows carry no multiplier and show their
// declarations' definitions.
template <std::size_t N>
consteval BVCategoryTable<N> categoryTable(std::string_view base, const BVTableRow (&rows)[N]) {
  BVCategoryTable<N> table;
  const bool linear = !base.empty();
  const BVDeclaredUnit baseUnit = declaredUnit(linear ? base : rows[0].identifier);
  table.dimension = baseUnit.dimension;
  bool baseListed = !linear;
  const BVUnitDeclaration* declared[N] = {};
  for (std::size_t i = 0; i < N; ++i) {
    const BVTableRow& row = rows[i];
    const BVDeclaredUnit unit = declaredUnit(row.identifier);
    const BVUnitDeclaration& d = *unit.declaration;
    declared[i] = &d;
    if (unit.dimension != table.dimension) throw std::invalid_argument("a row of another dimension than its table");
    const bool isBase = linear && row.identifier == base;
    baseListed = baseListed || isBase;
    std::string_view definition = row.definition.empty() ? d.definition : row.definition;
    if (isBase && row.definition.empty()) definition = "base unit";
    BVUnitMultiplier multiplier{};
    if (linear && !isBase) multiplier = tables::storedMultiplier(unit.factor / baseUnit.factor, row.compute);
    if (!linear && row.compute != nullptr) throw std::invalid_argument("a constant on a table without multipliers");
    table.rows[i] = {row.unit, d.identifier, d.symbols, d.names, multiplier, definition};
  }
  // The base unit's prefixes first, then the rows' in order.
  for (std::size_t pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < N; ++i)
      if ((rows[i].identifier == base) == (pass == 0)) tables::appendPrefixes(table, *declared[i]);
  if (!baseListed) throw std::invalid_argument("a table without a row for its base unit");
  return table;
}

}  // namespace borvale::internal
