#include "quantity/internal/BVNameAtoms.h"

#include <functional>

#include "borvale/BVCategories.h"
#include "borvale/BVMagnitudeUnitConverter.h"

namespace borvale::inline v1::internal {
namespace {

bool isPrefixOnly(const BVNamedUnit& unit) noexcept {
  return unit.category->catalog == &BVMagnitudeUnitConverter::unitCatalog;
}

AtomRef atomOf(const BVNamedUnit& unit) noexcept { return {&unit.row(), unit.prefix}; }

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

std::optional<AtomRef> NameAtoms::find(std::string_view name) const {
  if (const auto unit = soleUnit(resolveUnit(name))) return atomOf(*unit);
  return std::nullopt;
}

BVNamedUnit NameAtoms::unitOf(const AtomRef& atom) {
  const auto* row = static_cast<const BVUnitDescription*>(atom.unit);
  for (const BVCategory& category : BVCategories()) {
    const auto units = category.catalog().units();
    const std::less_equal<> atOrAfter;
    if (!units.empty() && atOrAfter(units.data(), row) && std::less<>()(row, units.data() + units.size()))
      return {&category, static_cast<std::uint64_t>(row - units.data()), static_cast<const BVUnitDescription*>(atom.prefix)};
  }
  return {};
}

std::string NameAtoms::reasonFor(std::string_view name) { return resolveUnit(name).reason; }

}  // namespace borvale::internal
