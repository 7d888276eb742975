#include "borvale/BVUnitCatalog.h"

#include <algorithm>

#include "borvale/BVQuoted.h"
#include "core/internal/BVNameMatching.h"

namespace borvale::inline v1 {
namespace {

using internal::FoldedName;

// Calls `visit(name)` for the identifier and each spelled-out name of `unit`,
// stopping at the first that returns true; returns whether one did.
template <class Visit>
bool anySpelledName(const BVUnitDescription& unit, Visit&& visit) {
  if (visit(unit.identifier)) return true;
  for (const std::string_view name : BVWords(unit.names))
    if (visit(name)) return true;
  return false;
}

}  // namespace

BVUnitLookup BVUnitCatalog::find(std::string_view text, BVSuggestions suggestions) const {
  BVUnitLookup lookup;
  if (text.empty()) return lookup;

  // 1. Identifiers are unique within a category, so an identifier always
  //    finds its own unit, whatever symbols other units list.
  if (const std::size_t i = indexOf(text); i < units_.size()) {
    lookup.found = true;
    lookup.index = i;
    return lookup;
  }
  // One rule over all units: true when it settled the lookup (one unit fits,
  // or several do).
  const auto settle = [&](auto&& matches) {
    std::size_t count = 0, first = 0;
    for (std::size_t i = 0; i < units_.size(); ++i)
      if (matches(units_[i]) && count++ == 0) first = i;
    if (count == 1) {
      lookup.found = true;
      lookup.index = first;
    } else if (count > 1) {
      lookup.ambiguous = true;
      for (std::size_t i = first; i < units_.size(); ++i)
        if (matches(units_[i])) lookup.candidates.push_back(i);
    }
    return count > 0;
  };

  // 2. Exact symbols and spelled-out names.
  const auto listsExactly = [&](const BVUnitDescription& unit) {
    for (const std::string_view symbol : BVWords(unit.symbols))
      if (internal::sameSymbol(symbol, text, symbolsAreCodes_)) return true;
    for (const std::string_view name : BVWords(unit.names))
      if (name == text) return true;
    return false;
  };
  if (settle(listsExactly)) return lookup;

  // 3 and 4. Identifiers and spelled-out names folded, then in the plural.
  const FoldedName folded(text);
  if (folded.fits()) {
    const auto equalFolded = [&](const BVUnitDescription& unit) {
      return anySpelledName(unit, [&](std::string_view name) { return FoldedName(name).view() == folded.view(); });
    };
    if (settle(equalFolded)) return lookup;
    const auto pluralFolded = [&](const BVUnitDescription& unit) {
      return anySpelledName(unit, [&](std::string_view name) {
        return internal::isPluralOf(folded.view(), FoldedName(name).view());
      });
    };
    if (settle(pluralFolded)) return lookup;
  }

  // Not found: the nearest names, symbols too, for the message.
  if (suggestions == BVSuggestions::none) return lookup;
  const FoldedName wanted(text.substr(0, std::min(text.size(), kLongestName)));
  const internal::NearName near = internal::nearName(wanted.view());
  internal::NearestChoice nearest;
  for (std::size_t i = 0; i < units_.size(); ++i) nearest.offer(internal::rowNearness(near, units_[i], nearest.limit()), i);
  for (const std::size_t index : nearest.chosen()) lookup.candidates.push_back(index);
  return lookup;
}

std::string BVUnitCatalog::describeFailure(std::string_view text, const BVUnitLookup& lookup) const {
  if (lookup.found) return {};
  std::string message = lookup.ambiguous ? "ambiguous " : "unknown ";
  message += name_;
  message += " unit ";
  appendQuoted(message, text);
  if (lookup.candidates.empty()) return message;
  message += lookup.ambiguous ? ": " : "; did you mean ";
  internal::appendAlternatives(message, lookup.candidates.size(), [&](std::size_t k) {
    const std::uint64_t index = lookup.candidates[k];
    if (index < units_.size()) internal::appendUnitDescription(message, units_[index]);
  });
  if (!lookup.ambiguous) message += '?';
  return message;
}

}  // namespace borvale
