#include "quantity/internal/BVNameAtoms.h"

#include "borvale/BVCategories.h"
#include "units/BVUnits.h"

namespace borvale::inline v1::internal {
namespace {

// A bare prefix ("k", "m" as milli) is no unit inside an expression.
bool isPrefixOnly(const BVNamedUnit& unit) noexcept {
  const BVDeclaredUnit* declared = findDeclaredUnit(unit.row().identifier);
  return declared != nullptr && declared->declaration->kind == BVUnitKind::prefix;
}

// The candidates of `r` that are units, not bare prefixes.
std::optional<BVNamedUnit> soleUnit(const BVUnitResolution& r) {
  if (r.status == BVNameStatus::found) {
    if (isPrefixOnly(r.unit)) return std::nullopt;
    return r.unit;
  }
  if (r.status != BVNameStatus::ambiguous) return std::nullopt;
  std::optional<BVNamedUnit> sole;
  for (const BVNamedUnit& candidate : r.candidates) {
    if (isPrefixOnly(candidate)) continue;
    if (sole) return std::nullopt;
    sole = candidate;
  }
  return sole;
}

}  // namespace

std::optional<AtomRef> NameAtoms::atomOf(const BVNamedUnit& unit) noexcept {
  if (unit.category == nullptr || unit.index >= unit.category->catalog().size() || isPrefixOnly(unit)) return std::nullopt;
  const BVDeclaredUnit* declared = findDeclaredUnit(unit.row().identifier);
  if (declared == nullptr) return std::nullopt;
  return AtomRef{declared, unit.prefix, unit.category, unit.index};
}

std::optional<AtomRef> NameAtoms::find(std::string_view name) const {
  if (const auto unit = soleUnit(resolveUnit(name))) return atomOf(*unit);
  return std::nullopt;
}

BVUnitResolution NameAtoms::why(std::string_view name) { return resolveUnit(name); }

}  // namespace borvale::internal
