// The atoms of unit expressions as name resolution finds them
// (BVNameLookup.h): a name across every declared unit, the category tables'
// and those no table shows ("Hz", "V", "Δ°C"), where the bare SI prefixes of
// the magnitude category count as no unit, so that inside an expression "m"
// is the metre, "h" the hour and "d" the day, and "k" is no unit at all; and
// where "gal" is the gallon, "pt" the pint and "g" the gram, as GNU units and
// Pint read them. Customary names take their US defaults unless strict.
// The resolver of the second readings reads "C" as the coulomb and "F" as
// the farad (BVExpressionNames.h), for a question read again.
//
//   const NameAtoms& atoms = NameAtoms::with(BVNameDefaults::customary);
//   atoms.find("kPa")     // the pascal, under the kilo prefix
//   atoms.find("m")       // the metre (not milli)
//   atoms.find("kilo")    // nothing
//   atoms.find("kHz")     // hertz, under the kilo prefix, of no category
//   atoms.find("gallon")  // gallon-us, taken by a default (the atom says so)
//
// Each atom is the declaration its row shows (units/BVUnits.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVExpressionSyntax.h"

namespace borvale::inline v1::internal {

class NameAtoms final : public AtomResolver {
 public:
  explicit NameAtoms(BVNameDefaults defaults, bool secondReadings = false) noexcept
      : defaults_(defaults), secondReadings_(secondReadings) {}
  // The resolver of each kind of defaults, made once.
  static const NameAtoms& with(BVNameDefaults defaults) noexcept;
  // The customary one that reads names by kSecondReadings first; the atoms
  // it finds so say which (AtomRef::second).
  static const NameAtoms& secondReadings() noexcept;

  std::optional<AtomRef> find(std::string_view name) const override;
  BVNameDefaults defaults() const noexcept { return defaults_; }

  // The atom of a category's row, or nothing for a bare prefix.
  static std::optional<AtomRef> atomOf(const BVNamedUnit& unit) noexcept;
  // The unit an atom stands for as a category's row.
  static BVNamedUnit unitOf(const AtomRef& atom) noexcept { return {atom.category, atom.index, atom.prefix}; }
  // What the resolver says of `name` when it is no atom: the reason, the
  // candidates; found, for a bare prefix ("k"), which is one.
  BVUnitResolution why(std::string_view name) const;
  // The note of an atom taken by a default, for the name as written; empty
  // for any other.
  static std::string noteOf(const AtomRef& atom, std::string_view written);

 private:
  BVNameDefaults defaults_;
  bool secondReadings_;
};

}  // namespace borvale::internal
