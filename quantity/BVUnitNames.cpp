#include "borvale/BVUnitNames.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "borvale/BVMagnitudeUnitConverter.h"
#include "core/internal/BVNameMatching.h"
#include "core/internal/BVQuoting.h"

namespace borvale::inline v1 {
namespace {

using internal::FoldedName;

// ---- Prefixes ------------------------------------------------------------------

// The binary prefixes, 2^10 to 2^80, in the shape of unit rows.
constexpr std::uint64_t kExbi = std::uint64_t{1} << 60;
constexpr BVUnitDescription kBinaryPrefixes[] = {
    {0, "kibi", "Ki", "", {std::uint64_t{1} << 10, 0}},
    {1, "mebi", "Mi", "", {std::uint64_t{1} << 20, 0}},
    {2, "gibi", "Gi", "", {std::uint64_t{1} << 30, 0}},
    {3, "tebi", "Ti", "", {std::uint64_t{1} << 40, 0}},
    {4, "pebi", "Pi", "", {std::uint64_t{1} << 50, 0}},
    {5, "exbi", "Ei", "", {kExbi, 0}},
    {6, "zebi", "Zi", "", {.compute = [] { return BVDecimalNumber(kExbi) * (1 << 10); }}},
    {7, "yobi", "Yi", "", {.compute = [] { return BVDecimalNumber(kExbi) * (1 << 20); }}},
};

// The SI prefixes are the magnitude units other than one; the multiples are
// those above it.
enum class PrefixSet { si, siMultiples, binary };

template <class Visit>
void forEachPrefix(PrefixSet set, Visit&& visit) {
  if (set == PrefixSet::binary) {
    for (const BVUnitDescription& prefix : kBinaryPrefixes) visit(prefix);
    return;
  }
  const BVDecimalNumber one = BVDecimalNumber::one();
  for (const BVUnitDescription& prefix : BVMagnitudeUnitConverter::unitCatalog().units()) {
    const BVDecimalNumber factor = prefix.multiplier.value();
    if (factor != one && (set == PrefixSet::si || factor > one)) visit(prefix);
  }
}

// Calls `visit(index, prefix)` for every prefixed unit of `catalog` that
// `text` (and `folded`, its folded form) names: a prefix symbol on a symbol
// or on the identifier ("kbar", "Zibit"), or a prefix word on the identifier
// or a spelled-out name, in the plural too. The prefix is matched first, so
// the units are tried only after a prefix that begins the text.
template <class Visit>
void forEachPrefixedMatch(const BVUnitCatalog& catalog, std::string_view text, const FoldedName& folded,
                          Visit&& visit) {
  const BVPrefixedUnits& prefixed = catalog.prefixed();
  for (const auto& units : {std::pair{prefixed.si, PrefixSet::si}, std::pair{prefixed.siMultiples, PrefixSet::siMultiples},
                             std::pair{prefixed.binary, PrefixSet::binary}}) {
    const std::string_view list = units.first;
    if (list.empty()) continue;
    forEachPrefix(units.second, [&](const BVUnitDescription& prefix) {
      // What follows the prefix, written as a symbol and as a word.
      std::optional<std::string_view> symbolRest, wordRest;
      for (const std::string_view symbol : BVWords(prefix.symbols))
        if (const std::size_t length = internal::symbolPrefixLength(text, symbol); length > 0 && !symbolRest)
          symbolRest = text.substr(length);
      const auto beginsWith = [&](std::string_view word) {
        const FoldedName folding(word);
        if (!wordRest && folded.fits() && folded.view().starts_with(folding.view()))
          wordRest = folded.view().substr(folding.view().size());
      };
      beginsWith(prefix.identifier);
      for (const std::string_view name : BVWords(prefix.names)) beginsWith(name);
      if (!symbolRest && !wordRest) return;

      const auto symbolOf = [&](const BVUnitDescription& row) {
        if (internal::sameSymbol(*symbolRest, row.identifier)) return true;
        for (const std::string_view symbol : BVWords(row.symbols))
          if (internal::sameSymbol(*symbolRest, symbol)) return true;
        return false;
      };
      const auto nameOf = [&](const BVUnitDescription& row) {
        const auto names = [&](std::string_view name) {
          const FoldedName unit(name);
          return *wordRest == unit.view() || internal::isPluralOf(*wordRest, unit.view());
        };
        if (names(row.identifier)) return true;
        for (const std::string_view name : BVWords(row.names))
          if (names(name)) return true;
        return false;
      };
      for (const std::string_view identifier : BVWords(list)) {
        const std::size_t index = catalog.indexOf(identifier);
        if ((symbolRest && symbolOf(catalog[index])) || (wordRest && nameOf(catalog[index]))) visit(index, prefix);
      }
    });
  }
}

// ---- Within one category ---------------------------------------------------------

// What the rules find in one category, before any message is written.
struct Within {
  BVNameStatus status = BVNameStatus::unknown;
  BVNamedUnit unit;
  std::vector<BVNamedUnit> candidates;  // ambiguous: all; unknown: the nearest (with suggestions)
  bool known() const noexcept { return status == BVNameStatus::found || status == BVNameStatus::ambiguous; }
};

Within resolveWithin(const BVCategory& category, std::string_view text, BVSuggestions suggestions) {
  Within within;
  const BVUnitCatalog& catalog = category.catalog();
  // Suggestions only once the prefixes have not fitted either: a prefixed
  // name allocates nothing.
  BVUnitLookup lookup = catalog.find(text, BVSuggestions::none);
  if (lookup.found) {
    within.status = BVNameStatus::found;
    within.unit = {&category, lookup.index, nullptr};
    return within;
  }
  if (!lookup.ambiguous) {
    // 5. Prefixes: counted first, so that a name that fits one allocates
    //    nothing.
    const FoldedName folded(text);
    std::size_t count = 0;
    forEachPrefixedMatch(catalog, text, folded, [&](std::size_t index, const BVUnitDescription& prefix) {
      if (count++ == 0) within.unit = {&category, index, &prefix};
      if (count == 2) within.candidates.push_back(within.unit);
      if (count >= 2) within.candidates.push_back({&category, index, &prefix});
    });
    if (count == 1) {
      within.status = BVNameStatus::found;
      return within;
    }
    if (count > 1) {
      within.status = BVNameStatus::ambiguous;
      within.unit = {};
      return within;
    }
  }
  within.status = lookup.ambiguous ? BVNameStatus::ambiguous : BVNameStatus::unknown;
  if (!lookup.ambiguous && suggestions == BVSuggestions::nearest) lookup = catalog.find(text, suggestions);
  for (const std::uint64_t index : lookup.candidates) within.candidates.push_back({&category, index, nullptr});
  return within;
}

// ---- Messages ----------------------------------------------------------------------

void appendUnit(std::string& out, const BVNamedUnit& unit) {
  internal::appendUnitDescription(out, unit.row(), unit.prefix);
}

// "a mass unit", "an area unit", "a length or magnitude unit".
void appendKindOfUnit(std::string& out, const std::vector<const BVCategory*>& categories) {
  const std::string_view first = categories.front()->catalog().name();
  out += first.find_first_of("aeiou") == 0 ? "an " : "a ";
  internal::appendAlternatives(out, categories.size(), [&](std::size_t k) { out += categories[k]->catalog().name(); });
  out += " unit";
}

// "ambiguous length unit "nmi": nautical-mile (nmi) or nautical-mile-uk (nmi)",
// or, across categories, "ambiguous unit "m": metre (m, meter) in length or …".
std::string describeAmbiguous(const BVCategory* category, std::string_view text,
                              const std::vector<BVNamedUnit>& candidates) {
  std::string message = "ambiguous ";
  if (category != nullptr) {
    message += category->catalog().name();
    message += ' ';
  }
  message += "unit ";
  internal::appendQuoted(message, text);
  message += ": ";
  internal::appendAlternatives(message, candidates.size(), [&](std::size_t k) {
    appendUnit(message, candidates[k]);
    if (category == nullptr) {
      message += " in ";
      message += candidates[k].category->catalog().name();
    }
  });
  return message;
}

// The categories, other than `except`, whose units have the name, with the
// unit it names in each.
struct Elsewhere {
  std::vector<const BVCategory*> categories;
  std::vector<BVNamedUnit> units;
};

Elsewhere findElsewhere(std::string_view text, const BVCategory* except) {
  Elsewhere elsewhere;
  for (const BVCategory& category : BVCategories()) {
    if (&category == except) continue;
    const Within within = resolveWithin(category, text, BVSuggestions::none);
    if (!within.known()) continue;
    elsewhere.categories.push_back(&category);
    elsewhere.units.push_back(within.status == BVNameStatus::found ? within.unit : within.candidates.front());
  }
  return elsewhere;
}

// Text that matched a name holds only the characters of names, so messages
// show it as it was written, without quotes: "kg is a mass unit".
void appendBelonging(std::string& out, std::string_view text, const std::vector<const BVCategory*>& categories) {
  out += text;
  out += " is ";
  appendKindOfUnit(out, categories);
}

// The catalog of category names, so that category names are looked up and
// suggested by the same rules as unit names.
const BVUnitCatalog& categoryNames() {
  static const std::vector<BVUnitDescription> rows = [] {
    std::vector<BVUnitDescription> out;
    for (const BVCategory& category : BVCategories())
      out.push_back({out.size(), category.catalog().name(), "", category.catalog().aliases(), {}});
    return out;
  }();
  static const BVUnitCatalog catalog("category", "", rows);
  return catalog;
}

}  // namespace

BVDecimalNumber BVNamedUnit::factor() const {
  return prefix != nullptr ? prefix->multiplier.value() : BVDecimalNumber::one();
}

BVDecimalNumber BVNamedUnit::multiplier() const {
  if (index >= category->catalog().size()) return BVDecimalNumber::one();
  const BVDecimalNumber base = row().multiplier.value();
  return prefix != nullptr ? base * factor() : base;
}

std::string BVNamedUnit::identifier() const {
  std::string out(prefix != nullptr ? prefix->identifier : std::string_view());
  out += row().identifier;
  return out;
}

std::string BVNamedUnit::symbol() const {
  const auto firstSymbol = [](const BVUnitDescription& unit) {
    const BVWords symbols(unit.symbols);
    return symbols.begin() != symbols.end() ? *symbols.begin() : std::string_view();
  };
  const std::string_view unit = firstSymbol(row());
  const std::string_view scale = prefix != nullptr ? firstSymbol(*prefix) : std::string_view();
  if (unit.empty() || (prefix != nullptr && scale.empty())) return identifier();
  std::string out(scale);
  out += unit;
  return out;
}

BVUnitResolution resolveUnit(const BVCategory& category, std::string_view name) {
  Within within = resolveWithin(category, name, BVSuggestions::nearest);
  BVUnitResolution result;
  result.status = within.status;
  result.unit = within.unit;
  if (within.status == BVNameStatus::found) return result;
  if (within.status == BVNameStatus::ambiguous) {
    result.reason = describeAmbiguous(&category, name, within.candidates);
    result.candidates = std::move(within.candidates);
    return result;
  }
  Elsewhere elsewhere = findElsewhere(name, &category);
  if (!elsewhere.categories.empty()) {
    result.status = BVNameStatus::wrongCategory;
    appendBelonging(result.reason, name, elsewhere.categories);
    result.reason += ", not ";
    appendKindOfUnit(result.reason, {&category});
    result.candidates = std::move(elsewhere.units);
    return result;
  }
  BVUnitLookup lookup;
  for (const BVNamedUnit& unit : within.candidates) lookup.candidates.push_back(unit.index);
  result.reason = category.catalog().describeFailure(name, lookup);
  result.candidates = std::move(within.candidates);
  return result;
}

BVUnitResolution resolveUnit(std::string_view name) {
  BVUnitResolution result;
  std::vector<BVNamedUnit> found, ambiguous;
  const BVCategory* ambiguousIn = nullptr;
  std::size_t ambiguousCategories = 0;
  for (const BVCategory& category : BVCategories()) {
    Within within = resolveWithin(category, name, BVSuggestions::none);
    if (within.status == BVNameStatus::found) {
      found.push_back(within.unit);
    } else if (within.status == BVNameStatus::ambiguous) {
      ambiguousIn = &category;
      ++ambiguousCategories;
      ambiguous.insert(ambiguous.end(), within.candidates.begin(), within.candidates.end());
    }
  }
  if (found.size() == 1) {
    result.status = BVNameStatus::found;
    result.unit = found.front();
    return result;
  }
  if (found.size() > 1 || !ambiguous.empty()) {
    // Units of several categories are named with their category.
    const BVCategory* within = found.size() <= 1 && ambiguousCategories == 1 ? ambiguousIn : nullptr;
    result.status = BVNameStatus::ambiguous;
    result.candidates = found.size() > 1 ? std::move(found) : std::move(ambiguous);
    result.reason = describeAmbiguous(within, name, result.candidates);
    return result;
  }

  // Unknown everywhere: the nearest names of all categories.
  const FoldedName wanted(name.substr(0, std::min(name.size(), BVUnitCatalog::kLongestName)));
  struct Near {
    std::size_t score;
    BVNamedUnit unit;
  };
  std::vector<Near> near;
  for (const BVCategory& category : BVCategories()) {
    const BVUnitCatalog& catalog = category.catalog();
    for (std::size_t i = 0; i < catalog.size(); ++i)
      if (const std::size_t score = internal::rowNearness(wanted.view(), catalog[i]); score != internal::kNotNear)
        near.push_back({score, {&category, i, nullptr}});
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.score < b.score; });
  const std::size_t count = internal::nearestCount(near);
  for (std::size_t k = 0; k < count; ++k) result.candidates.push_back(near[k].unit);
  result.reason = "unknown unit ";
  internal::appendQuoted(result.reason, name);
  if (count > 0) {
    result.reason += "; did you mean ";
    internal::appendAlternatives(result.reason, count, [&](std::size_t k) {
      appendUnit(result.reason, result.candidates[k]);
      result.reason += " in ";
      result.reason += result.candidates[k].category->catalog().name();
    });
    result.reason += '?';
  }
  return result;
}

BVCategoryResolution resolveCategory(std::string_view name) {
  BVCategoryResolution result;
  if ((result.category = BVFindCategory(name)) != nullptr) return result;
  const BVUnitCatalog& names = categoryNames();
  const BVUnitLookup lookup = names.find(name);
  if (lookup.found) {
    result.category = &BVCategories()[lookup.index];
    return result;
  }
  result.reason = "unknown category ";
  internal::appendQuoted(result.reason, name);
  if (!lookup.candidates.empty()) {
    result.reason += "; did you mean ";
    internal::appendAlternatives(result.reason, lookup.candidates.size(),
                                 [&](std::size_t k) { result.reason += names[lookup.candidates[k]].identifier; });
    result.reason += '?';
  }
  return result;
}

BVUnitPairResolution resolveUnitPair(std::string_view from, std::string_view to) {
  BVUnitPairResolution result;
  const BVCategory* knowsBoth = nullptr;  // the first category that knows both, one of them ambiguously
  std::vector<const BVCategory*> fromCategories, toCategories;
  for (const BVCategory& category : BVCategories()) {
    const Within f = resolveWithin(category, from, BVSuggestions::none);
    const Within t = resolveWithin(category, to, BVSuggestions::none);
    if (f.status == BVNameStatus::found && t.status == BVNameStatus::found) {
      result.categories.push_back(&category);
      if (result.categories.size() == 1) {
        result.category = &category;
        result.from = f.unit;
        result.to = t.unit;
      }
    } else if (f.known() && t.known() && knowsBoth == nullptr) {
      knowsBoth = &category;
    }
    if (f.known()) fromCategories.push_back(&category);
    if (t.known()) toCategories.push_back(&category);
  }
  if (result.categories.size() == 1) {
    result.status = BVNameStatus::found;
    result.categories.clear();
    return result;
  }
  if (result.categories.size() > 1) {
    result.status = BVNameStatus::ambiguous;
    result.category = nullptr;
    result.from = result.to = {};
    result.reason.append(from).append(" and ").append(to).append(" are units of ");
    internal::appendAlternatives(
        result.reason, result.categories.size(),
        [&](std::size_t k) { result.reason += result.categories[k]->catalog().name(); }, " and ");
    result.reason += " alike; name the category";
    return result;
  }
  if (knowsBoth != nullptr) {
    // One category has both names, and one of them twice over: its message.
    const BVUnitResolution f = resolveUnit(*knowsBoth, from);
    result.status = BVNameStatus::ambiguous;
    result.category = knowsBoth;
    result.reason = f ? resolveUnit(*knowsBoth, to).reason : f.reason;
    return result;
  }
  if (!fromCategories.empty() && !toCategories.empty()) {
    result.status = BVNameStatus::wrongCategory;
    appendBelonging(result.reason, from, fromCategories);
    result.reason.append(", ").append(to).append(" ");
    appendKindOfUnit(result.reason, toCategories);
    return result;
  }
  result.status = BVNameStatus::unknown;
  result.reason = resolveUnit(fromCategories.empty() ? from : to).reason;
  return result;
}

}  // namespace borvale
