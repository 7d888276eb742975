#include "quantity/internal/BVNameAtoms.h"

#include "borvale/BVCategories.h"
#include "quantity/internal/BVExpressionNames.h"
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
UnitNameOptions inExpressions(BVNameDefaults defaults) noexcept {
  return {.defaults = defaults, .barePrefixes = false, .expression = true};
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

const NameAtoms& NameAtoms::secondReadings() noexcept {
  static const NameAtoms second(BVNameDefaults::customary, true);
  return second;
}

std::optional<AtomRef> NameAtoms::find(std::string_view name) const {
  if (secondReadings_) {
    for (const SecondReading& reading : kSecondReadings) {
      if (name != reading.text) continue;
      std::optional<AtomRef> atom = with(defaults_).find(reading.unit);
      if (atom) atom->second = &reading;
      return atom;
    }
  }
  const UnitName found = lookUpUnitName(name, inExpressions(defaults_));
  if (!found || found.declared == nullptr) return std::nullopt;
  AtomRef atom;
  atom.unit = found.declared;
  atom.prefix = found.unit.prefix;
  // A unit that no table shows has no category row to convert through.
  if (found.table) {
    atom.category = found.unit.category;
    atom.index = found.unit.index;
  }
  atom.taken = found.taken;
  atom.alternatives = found.alternatives;
  atom.wordsJoined = found.wordsJoined;
  return atom;
}

BVUnitResolution NameAtoms::why(std::string_view name) const {
  // The bare prefixes count here, so that "k" is found as kilo and the
  // message can say it is a prefix.
  UnitNameOptions options = inExpressions(defaults_);
  options.barePrefixes = true;
  return describeUnitName(name, options);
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
