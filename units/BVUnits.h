// The units layer as the layers above use it: every declared unit with its
// exact factor to SI, its dimension, its kind, its names and its source.
//
//   const BVDeclaredUnit* knot = findDeclaredUnit("knot");
//   knot->factor                       // 463/900: one knot in m/s, exact
//   knot->factor.multiplier()          // 0.51444…4 rounded once to 38 digits
//   knot->dimension.words()            // "length/time"
//   knot->declaration->symbols         // "kn kt"
//   knot->declaration->definition      // "nautical-mile/h, international"
//   knot->declaration->source          // "NIST SP 811 (2008) B.8"
//
//   findDeclaredUnitByCldr("kilometer-per-hour")->declaration->identifier
//                                      // "kilometre-per-hour"
//   const BVDeclaredUnit& f = *findDeclaredUnit("fahrenheit");
//   f.declaration->kind                // BVUnitKind::absoluteTemperature
//   f.factor, f.zero                   // 5/9 and 45967/180: K = °F × 5/9 + 45967/180
//   findDeclaredUnit("delta-fahrenheit")->factor   // 5/9, a linear unit
//
//   for (const BVDeclaredUnit& unit : declaredUnits())
//     if (unit.dimension == BVDimension::length()) …
//
// Every value here is built by the compiler; nothing is computed or
// allocated at run time, and any number of threads may read it. Lookups are
// binary searches over indices sorted at compile time.
#pragma once

#include <span>
#include <string_view>

#include "units/BVUnitDeclarations.h"

namespace borvale::inline v1::internal {

// Every declaration, in the order of units/BVUnits.def.
std::span<const BVDeclaredUnit> declaredUnits() noexcept;

// The unit whose identifier is `identifier` exactly ("foot"); nullptr when none.
const BVDeclaredUnit* findDeclaredUnit(std::string_view identifier) noexcept;

// The unit whose CLDR identifier is `cldr` exactly ("cubic-foot",
// "pound-force-per-square-inch"); nullptr when none has it.
const BVDeclaredUnit* findDeclaredUnitByCldr(std::string_view cldr) noexcept;

}  // namespace borvale::internal
