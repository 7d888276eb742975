// The atoms of unit expressions as name resolution finds them
// (BVNameLookup.h): a name across every declared unit, the category tables'
// and those no table shows ("Hz", "V", "Δ°C"), where the bare SI prefixes of
// the magnitude category count as no unit, so that inside an expression "m"
// is the metre, "h" the hour and "d" the day, and "k" is no unit at all; and
// where "gal" is the gallon, "pt" the pint and "g" the gram, as GNU units and
// Pint read them.
//
//   NameAtoms atoms;
//   atoms.find("kPa")     // the pascal, under the kilo prefix
//   atoms.find("m")       // the metre (not milli)
//   atoms.find("kilo")    // nothing
//   atoms.find("kHz")     // hertz, under the kilo prefix, of no category
//
// Each atom is the declaration its row shows (units/BVUnits.h).
#pragma once

#include <optional>
#include <string_view>

#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVExpressionSyntax.h"

namespace borvale::inline v1::internal {

class NameAtoms final : public AtomResolver {
 public:
  std::optional<AtomRef> find(std::string_view name) const override;

  // The atom of a category's row, or nothing for a bare prefix.
  static std::optional<AtomRef> atomOf(const BVNamedUnit& unit) noexcept;
  // The unit an atom stands for as a category's row.
  static BVNamedUnit unitOf(const AtomRef& atom) noexcept { return {atom.category, atom.index, atom.prefix}; }
  // What the resolver says of `name` when it is no atom: the reason, the
  // candidates.
  static BVUnitResolution why(std::string_view name);
};

}  // namespace borvale::internal
