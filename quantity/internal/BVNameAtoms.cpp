#include "quantity/internal/BVNameAtoms.h"

#include "borvale/BVCategories.h"
#include "quantity/internal/BVNameLookup.h"
#include "units/BVUnits.h"

namespace borvale::inline v1::internal {
namespace {

// A bare prefix ("k", "m" as milli) is no unit inside an expression.
bool isPrefixOnly(const BVNamedUnit& unit) noexcept {
  const BVDeclaredUnit* declared = findDeclaredUnit(unit.row().identifier);
  return declared != nullptr && declared->declaration->kind == BVUnitKind::prefix;
}

// Names as an expression reads them: every declared unit, the bare prefixes
// aside, customary names and "g" as GNU units and Pint read them there.
constexpr UnitNameOptions kInExpressions{.barePrefixes = false, .expression = true};

}  // namespace

std::optional<AtomRef> NameAtoms::atomOf(const BVNamedUnit& unit) noexcept {
  if (unit.category == nullptr || unit.index >= unit.category->catalog().size() || isPrefixOnly(unit)) return std::nullopt;
  const BVDeclaredUnit* declared = findDeclaredUnit(unit.row().identifier);
  if (declared == nullptr) return std::nullopt;
  return AtomRef{declared, unit.prefix, unit.category, unit.index};
}

std::optional<AtomRef> NameAtoms::find(std::string_view name) const {
  const UnitName found = lookUpUnitName(name, kInExpressions);
  if (!found || found.declared == nullptr) return std::nullopt;
  // A unit that no table shows has no category row to convert through.
  if (!found.table) return AtomRef{found.declared, found.unit.prefix, nullptr, 0};
  return AtomRef{found.declared, found.unit.prefix, found.unit.category, found.unit.index};
}

BVUnitResolution NameAtoms::why(std::string_view name) {
  // The bare prefixes count here, so that "k" is found as kilo and the
  // message can say it is a prefix.
  UnitNameOptions options = kInExpressions;
  options.barePrefixes = true;
  return describeUnitName(name, options);
}

}  // namespace borvale::internal
