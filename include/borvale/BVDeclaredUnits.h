/// @file
/// Every unit the library declares, as a listing shows it: where it is
/// listed (a category, "length", or the quantity it measures, "frequency"),
/// its names, the relation that defines it with the document that gives it,
/// and its dimension. What converts is elsewhere (BVUnitNames.h,
/// BVUnitExpression.h); this is the catalogue, for people.
///
///     for (const BVUnitInfo& unit : BVDeclaredUnits())
///       if (unit.group == "frequency") std::cout << unit.identifier << '\n';  // hertz, …
///     const BVUnitInfo& foot = *BVFindDeclaredUnit("foot");
///     foot.definition          // "12 in"
///     foot.source              // "NIST SP 811 (2008) B.8"
///     foot.dimension.words()   // "length"
#pragma once

#include <span>
#include <string_view>

#include "borvale/BVDimension.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// One declared unit.
struct BVUnitInfo {
  std::string_view group;       ///< its category ("length") or quantity ("frequency")
  std::string_view identifier;  ///< unique, lower case with hyphens: "nautical-mile-uk"
  std::string_view symbols;     ///< space-separated, may be empty: "mi"
  std::string_view names;       ///< spelled-out names, space-separated: "miles"
  std::string_view definition;  ///< "5280 ft"; empty for a currency
  std::string_view source;      ///< the document the definition is taken from
  BVDimension dimension;        ///< what it measures
};

/// Every declared unit, in the order of their declarations (grouped).
BORVALE_EXPORT std::span<const BVUnitInfo> BVDeclaredUnits() noexcept;

/// The unit declared with `identifier` exactly ("foot"); nullptr when none.
BORVALE_EXPORT const BVUnitInfo* BVFindDeclaredUnit(std::string_view identifier) noexcept;

}  // namespace borvale
