// The atoms of unit expressions as today's name resolution finds them: a
// name across every category (BVUnitNames.h), where the bare SI prefixes of
// the magnitude category count as no unit, so that inside an expression "m"
// is the metre, "h" the hour and "d" the day, and "k" is no unit at all.
//
//   NameAtoms atoms;
//   atoms.find("kPa")     // the pascal row under the kilo prefix
//   atoms.find("m")       // the metre (not milli)
//   atoms.find("kilo")    // nothing
#pragma once

#include <optional>
#include <string_view>

#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVExpressionSyntax.h"

namespace borvale::inline v1::internal {

class NameAtoms final : public AtomResolver {
 public:
  std::optional<AtomRef> find(std::string_view name) const override;

  // The unit an atom stands for, with its category.
  static BVNamedUnit unitOf(const AtomRef& atom);
  // Why `name` is no atom: the resolver's one-line reason.
  static std::string reasonFor(std::string_view name);
};

}  // namespace borvale::internal
