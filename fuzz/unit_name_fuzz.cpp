// Fuzzes unit name resolution with arbitrary text, across every category and
// within the one the first byte picks. For every name:
// - no crash, no exception escapes;
// - found exactly when the reason is empty, and the reason is one line;
// - an ambiguous name lists at least two candidates;
// - a unit found resolves again from its own identifier ("kilopascal" for
//   "kPa") to a unit of the same category and the same multiplier, or, when
//   listed, to the very same unit;
// - within a category, without defaults, a name the catalog's own lookup
//   finds or finds ambiguous resolves to just that (the index that
//   resolution looks names up in agrees with the comparisons);
// - defaults only settle refusals: a name found without them is found alike
//   with them and no note, and one that takes a default, with a one-line
//   note, is ambiguous without;
// - the lookup that unit expressions make is the resolution without its
//   message when held to the tables, and across every declaration finds a
//   row of the catalog it names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitNames.h"
#include "quantity/internal/BVNameLookup.h"

namespace {

using borvale::BVNameStatus;
using borvale::BVUnitResolution;

void check(const BVUnitResolution& r) {
  if (r.reason.empty() != (r.status == BVNameStatus::found)) __builtin_trap();
  if (r.reason.find('\n') != std::string::npos) __builtin_trap();
  if (r.status == BVNameStatus::ambiguous && r.candidates.size() < 2) __builtin_trap();
  if (!r) return;
  const BVUnitResolution again = borvale::resolveUnit(*r.unit.category, r.unit.identifier());
  if (!again || again.unit.category != r.unit.category) __builtin_trap();
  if (r.unit.prefix == nullptr ? !(again.unit == r.unit) : again.unit.multiplier() != r.unit.multiplier())
    __builtin_trap();
}

void checkDefaults(const BVUnitResolution& customary, const BVUnitResolution& strict) {
  check(customary);
  check(strict);
  if (!strict.note.empty()) __builtin_trap();
  if (strict && (!customary || !(customary.unit == strict.unit) || !customary.note.empty())) __builtin_trap();
  if (!customary.note.empty() && (!customary || strict.status != BVNameStatus::ambiguous)) __builtin_trap();
  if (customary.note.find('\n') != std::string::npos) __builtin_trap();
}

void checkCatalog(const borvale::BVCategory& category, std::string_view text, const BVUnitResolution& strict) {
  const borvale::BVUnitLookup lookup = category.catalog().find(text, borvale::BVSuggestions::none);
  if (lookup.found && !(strict.unit == borvale::BVNamedUnit{&category, lookup.index, nullptr})) __builtin_trap();
  if (!lookup.ambiguous) return;
  if (strict.status != BVNameStatus::ambiguous || strict.candidates.size() != lookup.candidates.size()) __builtin_trap();
  for (std::size_t k = 0; k < lookup.candidates.size(); ++k)
    if (!(strict.candidates[k] == borvale::BVNamedUnit{&category, lookup.candidates[k], nullptr})) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200) return 0;
  const auto categories = borvale::BVCategories();
  const borvale::BVCategory& category = categories[data[0] % categories.size()];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const BVUnitResolution strict = borvale::resolveUnit(category, text, borvale::BVNameDefaults::strict);
  checkDefaults(borvale::resolveUnit(category, text), strict);
  checkCatalog(category, text, strict);
  const BVUnitResolution across = borvale::resolveUnit(text);
  checkDefaults(across, borvale::resolveUnit(text, borvale::BVNameDefaults::strict));
  namespace internal = borvale::internal;
  const internal::UnitName tables = internal::lookUpUnitName(text, {.declarations = false});
  if (tables.status != across.status || !(tables.unit == across.unit) || tables.note(text) != across.note) __builtin_trap();
  for (const bool expression : {false, true}) {
    const internal::UnitName every = internal::lookUpUnitName(text, {.barePrefixes = false, .expression = expression});
    if (every && every.unit.index >= every.unit.category->catalog().size()) __builtin_trap();
    if (!every && internal::describeUnitName(text, {.barePrefixes = false, .expression = expression}).reason.empty())
      __builtin_trap();
  }
  return 0;
}
