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

}  // namespace

std::optional<AtomRef> NameAtoms::atomOf(const BVNamedUnit& unit) noexcept {
  if (unit.category == nullptr || unit.index >= unit.category->catalog().size() || isPrefixOnly(unit)) return std::nullopt;
  const BVDeclaredUnit* declared = findDeclaredUnit(unit.row().identifier);
  if (declared == nullptr) return std::nullopt;
  AtomRef atom;
  atom.unit = declared;
  atom.prefix = unit.prefix;
  atom.category = unit.category;
  atom.index = unit.index;
  return atom;
}

const NameAtoms& NameAtoms::with(BVNameDefaults defaults) noexcept {
  static const NameAtoms customary(BVNameDefaults::customary), strict(BVNameDefaults::strict);
  return defaults == BVNameDefaults::strict ? strict : customary;
}

std::optional<AtomRef> NameAtoms::find(std::string_view name) const {
  const UnitName found = lookUpUnitName(name, {.defaults = defaults_, .barePrefixes = false});
  if (!found) return std::nullopt;
  std::optional<AtomRef> atom = atomOf(found.unit);
  if (atom) {
    atom->taken = found.taken;
    atom->alternatives = found.alternatives;
  }
  return atom;
}

BVUnitResolution NameAtoms::why(std::string_view name) const {
  // A bare prefix ("k") is found, as one, for the caller to say it is one.
  if (const UnitName bare = lookUpUnitName(name, {.defaults = defaults_}); bare && isPrefixOnly(bare.unit)) {
    BVUnitResolution prefix;
    prefix.status = BVNameStatus::found;
    prefix.unit = bare.unit;
    return prefix;
  }
  return describeUnitName(name, {.defaults = defaults_, .barePrefixes = false});
}

std::string NameAtoms::noteOf(const AtomRef& atom, std::string_view written) {
  if (atom.taken == nullptr) return {};
  UnitName name;
  name.status = BVNameStatus::found;
  name.unit = unitOf(atom);
  name.taken = atom.taken;
  name.alternatives = atom.alternatives;
  return name.note(written);
}

}  // namespace borvale::internal
