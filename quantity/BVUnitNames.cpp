#include "borvale/BVUnitNames.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "core/internal/BVNameMatching.h"
#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVCustomaryNames.h"
#include "quantity/internal/BVExpressionNames.h"
#include "quantity/internal/BVNameIndex.h"
#include "quantity/internal/BVNameLookup.h"
#include "units/BVUnits.h"

namespace borvale::inline v1 {
namespace {

using internal::FoldedName;
using internal::NameEntries;
using internal::NameEntry;
using internal::NameIndex;
using internal::NameKind;
using internal::NameMatches;

// ---- Within one category ---------------------------------------------------------

// What the rules find in one category, before any message is written.
struct Within {
  BVNameStatus status = BVNameStatus::unknown;
  BVNamedUnit unit;
  std::vector<BVNamedUnit> candidates;  // ambiguous: all
  const internal::NameDefault* taken = nullptr;  // found through this customary default
  std::uint8_t alternatives = 0;                 // bit k: the name fits taken->alternatives[k] too
  std::size_t in = 0;                            // the index's category it was looked up in
  bool known() const noexcept { return status == BVNameStatus::found || status == BVNameStatus::ambiguous; }
};

// Calls `visit(row)` once for each row of category `c` that an entry of one
// of `lists` names with a kind `wanted(kind)` accepts, in the order of the
// rows. Each list is sorted by category and row, so this merges them.
template <std::size_t N, class Wanted, class Visit>
void forEachRow(std::size_t c, const NameEntries (&lists)[N], Wanted&& wanted, Visit&& visit) {
  NameEntries heads[N];
  std::size_t count = 0;
  for (const NameEntries list : lists)
    if (const NameEntries mine = internal::entriesOf(list, c); !mine.empty()) heads[count++] = mine;
  for (;;) {
    std::size_t row = SIZE_MAX;
    for (std::size_t k = 0; k < count; ++k) {
      while (!heads[k].empty() && !wanted(heads[k].front().kind)) heads[k] = heads[k].subspan(1);
      if (!heads[k].empty()) row = std::min<std::size_t>(row, heads[k].front().row);
    }
    if (row == SIZE_MAX) return;
    visit(row);
    for (std::size_t k = 0; k < count; ++k)
      while (!heads[k].empty() && heads[k].front().row == row) heads[k] = heads[k].subspan(1);
  }
}

// Whether an entry of `entries` names row `row` of category `c` with a kind
// `wanted` accepts.
template <class Wanted>
bool names(NameEntries entries, std::size_t c, std::size_t row, Wanted&& wanted) {
  for (const NameEntry& entry : internal::entriesOf(entries, c))
    if (entry.row == row && wanted(entry.kind)) return true;
  return false;
}

// One rule over the rows of category `c`: found when it fits one row,
// ambiguous listing them when it fits several. True when it settled the
// name.
template <std::size_t N, class Wanted>
bool settle(Within& within, const BVCategory& category, std::size_t c, const NameEntries (&lists)[N], Wanted&& wanted) {
  std::size_t count = 0, first = 0;
  forEachRow(c, lists, wanted, [&](std::size_t row) {
    if (count++ == 0) first = row;
  });
  if (count == 1) {
    within.status = BVNameStatus::found;
    within.unit = {&category, first, nullptr};
  } else if (count > 1) {
    within.status = BVNameStatus::ambiguous;
    forEachRow(c, lists, wanted, [&](std::size_t row) { within.candidates.push_back({&category, row, nullptr}); });
  }
  return count > 0;
}

// Rules 1 to 5 in category `c`, as BVUnitCatalog::find and the prefixes
// would apply them, through the index.
Within listedWithin(const NameIndex& index, const NameMatches& matches, std::size_t c) {
  Within within;
  const NameIndex::Category& indexed = index.categories()[c];
  const BVCategory& category = *indexed.category;
  // 1. Identifiers are unique within a category, so an identifier always
  //    finds its own unit, whatever symbols other units list.
  for (const NameEntry& entry : internal::entriesOf(matches.exact(), c)) {
    if (entry.kind == NameKind::identifier) {
      within.status = BVNameStatus::found;
      within.unit = {&category, entry.row, nullptr};
      return within;
    }
  }
  // 2. Exact symbols (in any case where they are codes) and spelled-out names.
  const bool codes = indexed.codes;
  if (settle(within, category, c, {matches.exact(), matches.symbol(), matches.code()}, [codes](NameKind kind) {
        return kind == NameKind::spelled || (kind == NameKind::symbol && !codes) || kind == NameKind::code;
      }))
    return within;
  // 3 and 4. Identifiers and spelled-out names folded, then in the plural.
  if (settle(within, category, c, {matches.folded()}, [](NameKind kind) { return kind == NameKind::folded; }))
    return within;
  if (settle(within, category, c, {matches.folded(), matches.pluralTrimmed()},
             [](NameKind kind) { return kind == NameKind::plural; }))
    return within;

  // 5. Prefixes, set by set and prefix by prefix, on the rows that take them
  //    in the order the catalog lists them; counted first, so that a name
  //    that fits one allocates nothing.
  std::size_t count = 0;
  for (std::size_t set = 0; set < 3; ++set) {
    const std::vector<std::uint16_t>& rows = indexed.prefixed[set];
    if (rows.empty()) continue;
    for (const NameMatches::Prefixed& match : matches.prefixes()) {
      const internal::NamePrefix& prefix = *match.prefix;
      if (!(set == 0 ? prefix.si : set == 1 ? prefix.multiple : prefix.binary)) continue;
      for (const std::uint16_t row : rows) {
        const bool fits =
            names(match.symbol, c, row,
                  [](NameKind kind) { return kind == NameKind::symbol || kind == NameKind::identifierSymbol; }) ||
            names(match.word, c, row, [](NameKind kind) { return kind == NameKind::folded || kind == NameKind::plural; }) ||
            names(match.wordTrimmed, c, row, [](NameKind kind) { return kind == NameKind::plural; });
        if (!fits) continue;
        const BVNamedUnit unit{&category, row, prefix.row};
        if (count++ == 0) within.unit = unit;
        if (count == 2) within.candidates.push_back(within.unit);
        if (count >= 2) within.candidates.push_back(unit);
      }
    }
  }
  if (count == 1) {
    within.status = BVNameStatus::found;
  } else if (count > 1) {
    within.status = BVNameStatus::ambiguous;
    within.unit = {};
  }
  return within;
}

// Whether `identifier` has `word` among its hyphen-separated words.
bool hasWord(std::string_view identifier, std::string_view word) {
  for (std::size_t start = 0; start <= identifier.size();) {
    const std::size_t end = std::min(identifier.find('-', start), identifier.size());
    if (identifier.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

// A name with the qualifiers in front of it split off: "US dry pints" is
// "us", "dry" and "pints".
struct Qualified {
  const internal::NameQualifier* qualifiers[4] = {};
  std::size_t count = 0;
  std::size_t rest = 0;  // where the name after them begins

  explicit Qualified(std::string_view text) noexcept {
    if (text.find_first_of(" -_") == std::string_view::npos) return;  // one word: no qualifier
    const FoldedName folded(text);
    if (!folded.fits()) return;
    while (count < std::size(qualifiers)) {
      const std::string_view remaining = folded.view().substr(rest);
      const std::size_t hyphen = remaining.find('-');
      if (hyphen == std::string_view::npos) break;  // a name must follow
      const internal::NameQualifier* qualifier = nullptr;
      for (const internal::NameQualifier& known : internal::kNameQualifiers)
        if (remaining.substr(0, hyphen) == known.word) qualifier = &known;
      if (qualifier == nullptr) break;
      qualifiers[count++] = qualifier;
      rest += hyphen + 1;
    }
  }
  // Whether every qualifier keeps `unit`, a unit of `indexed`.
  bool keeps(const NameIndex::Category& indexed, const BVNamedUnit& unit) const {
    const std::string_view identifier = unit.row().identifier;
    const auto answersTo = [&](std::string_view word) {
      if (hasWord(identifier, word)) return true;
      for (const auto& [row, as] : indexed.qualifiedAs)
        if (row == unit.index && as == word) return true;
      return false;
    };
    for (std::size_t k = 0; k < count; ++k)
      if (!answersTo(qualifiers[k]->has)) return false;
    return true;
  }
};

// Everything looked up of one name, once for every category: its matches in
// the index, and those of the name after its qualifiers, when it has any.
struct Lookup {
  NameMatches matches;
  Qualified qualified;
  std::optional<NameMatches> rest;

  Lookup(const NameIndex& index, std::string_view text) noexcept : matches(index, text), qualified(text) {
    if (qualified.count > 0) rest.emplace(index, text.substr(qualified.rest));
  }
};

// 6. Qualifiers in front of a name ("US gallon", "imperial fl oz"): the
//    units that the rest names by rules 1 to 5 and that every qualifier
//    keeps. Unknown when the text has no qualifier in front.
Within qualifiedWithin(const NameIndex& index, const Lookup& lookup, std::size_t c) {
  Within within;
  if (!lookup.rest) return within;
  Within named = listedWithin(index, *lookup.rest, c);
  if (named.status == BVNameStatus::found) named.candidates.push_back(named.unit);
  for (const BVNamedUnit& unit : named.candidates)
    if (lookup.qualified.keeps(index.categories()[c], unit)) within.candidates.push_back(unit);
  if (within.candidates.size() == 1) {
    within.status = BVNameStatus::found;
    within.unit = within.candidates.front();
    within.candidates.clear();
  } else if (within.candidates.size() > 1) {
    within.status = BVNameStatus::ambiguous;
  }
  return within;
}

// 7. The customary default among ambiguous candidates: the one default they
//    hold, when every other is one of its alternatives.
void takeDefault(const NameIndex::Category& indexed, Within& within) {
  const internal::NameDefault* preferred = nullptr;
  for (const BVNamedUnit& unit : within.candidates) {
    if (unit.prefix != nullptr) return;
    if (const internal::NameDefault* found = indexed.defaultOf(unit.index)) {
      if (preferred != nullptr) return;
      preferred = found;
    }
  }
  if (preferred == nullptr) return;
  std::uint8_t alternatives = 0;
  for (const BVNamedUnit& unit : within.candidates) {
    if (unit.index == preferred->row) continue;
    std::size_t k = 0;
    while (k < preferred->alternatives.size() && preferred->alternatives[k].row != unit.index) ++k;
    if (k == preferred->alternatives.size()) return;
    alternatives |= static_cast<std::uint8_t>(1u << k);
  }
  within.status = BVNameStatus::found;
  within.unit = {indexed.category, preferred->row, nullptr};
  within.taken = preferred;
  within.alternatives = alternatives;
}

// Every rule in category `c`.
Within resolveWithin(const NameIndex& index, const Lookup& lookup, std::size_t c, BVNameDefaults defaults) {
  Within within;
  if (lookup.matches.mayName(c)) within = listedWithin(index, lookup.matches, c);
  if (within.status == BVNameStatus::unknown && lookup.rest && lookup.rest->mayName(c))
    within = qualifiedWithin(index, lookup, c);
  if (within.status == BVNameStatus::ambiguous && defaults == BVNameDefaults::customary)
    takeDefault(index.categories()[c], within);
  within.in = c;
  return within;
}

// "gallon taken as gallon-us; gallon-imperial for the UK gallon", after a
// newline when `out` holds a note already, for a name that took a default;
// nothing for one that did not.
void appendNote(std::string& out, std::string_view text, const BVNamedUnit& unit, const internal::NameDefault* taken,
                std::uint8_t alternatives) {
  if (taken == nullptr) return;
  if (!out.empty()) out += '\n';
  out += text;
  out += " taken as ";
  out += unit.row().identifier;
  out += "; ";
  // The alternatives the name fits, in their order.
  const internal::NameDefault::Alternative* others[8];
  std::size_t count = 0;
  for (std::size_t k = 0; k < taken->alternatives.size() && k < std::size(others); ++k)
    if ((alternatives >> k & 1) != 0) others[count++] = &taken->alternatives[k];
  internal::appendAlternatives(out, count, [&](std::size_t k) {
    out += unit.category->catalog()[others[k]->row].identifier;
    out += " for ";
    out += others[k]->phrase;
  });
}

void appendNote(std::string& out, std::string_view text, const Within& within) {
  appendNote(out, text, within.unit, within.taken, within.alternatives);
}

// The index of `category` in BVCategories().
std::size_t indexOf(const BVCategory& category) {
  return static_cast<std::size_t>(&category - BVCategories().data());
}

// The suggestions for a name no unit has: the nearest names of the rows of
// the categories `first` up to `last`, as nearness scores them. Only names
// that could score within the limit are measured: those the text begins
// (a score of 3), found by a search, and those whose length is within the
// edit distance allowed, nearest lengths first, so that the limit falls
// early.
std::vector<BVNamedUnit> nearestUnits(const NameIndex& index, std::string_view text, std::size_t first, std::size_t last,
                                      bool barePrefixes = true) {
  const FoldedName wanted(text.substr(0, std::min(text.size(), BVUnitCatalog::kLongestName)));
  const internal::NearName near = internal::nearName(wanted.view());
  const std::size_t n = near.text.size();
  internal::NearestChoice nearest;
  const auto offer = [&](const NameIndex::NearNames::Near& name, std::size_t c) {
    nearest.offer(internal::nearness(near, name.name, nearest.limit()), c << 16 | name.row);
  };
  const auto admitted = [&](std::size_t c) { return barePrefixes || !index.categories()[c].prefixes; };
  const std::span<const NameIndex::NearNames> nearNames = index.nearNames();
  if (n >= 2) {
    for (std::size_t c = first; c < last; ++c) {
      if (!admitted(c)) continue;
      const auto& names = nearNames[c].byText;
      auto it = std::lower_bound(names.begin(), names.end(), near.text,
                                 [](const NameIndex::NearNames::Near& a, std::string_view b) { return a.name.text < b; });
      for (; it != names.end() && it->name.text.starts_with(near.text); ++it)
        if (it->name.text.size() > n) offer(*it, c);
    }
  }
  // Lengths n, n - 1, n + 1, n - 2, … while the distance they differ by is
  // within what nearness allows and the limit.
  const std::size_t allowed = std::max<std::size_t>(2, n / 3);
  for (std::size_t apart = 0; apart <= std::min(allowed, nearest.limit() / 2); ++apart) {
    for (const bool shorter : {true, false}) {
      if ((apart == 0 && !shorter) || (shorter && apart > n) || (!shorter && n + apart > BVUnitCatalog::kLongestName))
        continue;
      const std::size_t length = shorter ? n - apart : n + apart;
      for (std::size_t c = first; c < last; ++c) {
        if (!admitted(c)) continue;
        const NameIndex::NearNames& indexed = nearNames[c];
        for (std::size_t k = indexed.byLengthFrom[length]; k < indexed.byLengthFrom[length + 1]; ++k) {
          // Names too far to count by distance are passed over unmeasured:
          // the one way they could still count, beginning with the text,
          // is the search's above.
          const std::size_t most = std::min(allowed, nearest.limit() / 2);
          if (internal::mayBeWithin(near, indexed.byLength[k].name, most)) offer(indexed.byLength[k], c);
        }
      }
    }
  }
  std::vector<BVNamedUnit> units;
  for (const std::size_t id : nearest.chosen())
    units.push_back({index.categories()[id >> 16].category, id & 0xFFFF, nullptr});
  return units;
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

Elsewhere findElsewhere(const NameIndex& index, const Lookup& lookup, std::size_t except) {
  Elsewhere elsewhere;
  for (std::size_t c = 0; c < index.tables(); ++c) {
    if (c == except) continue;
    const Within within = resolveWithin(index, lookup, c, BVNameDefaults::strict);
    if (!within.known()) continue;
    elsewhere.categories.push_back(index.categories()[c].category);
    elsewhere.units.push_back(within.status == BVNameStatus::found ? within.unit : within.candidates.front());
  }
  if (!elsewhere.categories.empty()) return elsewhere;
  // A unit that no table shows ("µS", the microsiemens) is named by its
  // group alone: it is no unit of a category to list.
  for (std::size_t c = index.tables(); c < index.categories().size(); ++c)
    if (resolveWithin(index, lookup, c, BVNameDefaults::strict).known())
      elsewhere.categories.push_back(index.categories()[c].category);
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

// What the rules find across the categories `options` admits. A category
// that finds the name without a default settles it, as it does without
// defaults ("gal" alone is the galileo of acceleration). A default settles it
// only where no other category knows the name ("gallon"); where one does, the
// name is as ambiguous as without defaults. Allocates nothing for a name that
// one category finds without a default and no other knows.
struct Across {
  BVNameStatus status = BVNameStatus::unknown;
  Within found;                     // when found
  std::size_t knowing = 0;          // the categories that know the name (ambiguously, or through a default)
  const BVCategory* knows = nullptr;  // the last of them
};

// Inside an expression, a name that units of several categories have is
// read as kExpressionReadings says, when the unit it names there fits it:
// found is then that unit (with the note of a default it took).
bool readsInExpression(const NameIndex& index, const Lookup& lookup, const internal::UnitNameOptions& options,
                       Within& found) {
  for (const internal::ExpressionReading& reading : internal::kExpressionReadings) {
    if (reading.text != lookup.matches.text()) continue;
    for (std::size_t c = 0; c < index.tables(); ++c) {
      Within within = resolveWithin(index, lookup, c, options.defaults);
      if (within.status == BVNameStatus::found && within.unit.prefix == nullptr &&
          within.unit.row().identifier == reading.unit) {
        found = std::move(within);
        return true;
      }
    }
    return false;
  }
  return false;
}

// What is left of `within`, a lookup among the SI prefixes, when a prefix
// alone is no unit: the units there that are none ("one").
void dropBarePrefixes(const NameIndex::Category& prefixes, Within& within) {
  const auto bare = [&](const BVNamedUnit& unit) {
    const internal::BVDeclaredUnit* declared = prefixes.declared[unit.index];
    return declared == nullptr || declared->declaration->kind == internal::BVUnitKind::prefix;
  };
  if (within.status == BVNameStatus::found && bare(within.unit)) within = {};
  if (within.status != BVNameStatus::ambiguous) return;
  std::erase_if(within.candidates, bare);
  if (within.candidates.size() > 1) return;
  if (within.candidates.empty()) {
    within = {};
    return;
  }
  within.status = BVNameStatus::found;
  within.unit = within.candidates.front();
  within.candidates.clear();
}

// With `found` and `ambiguous` given, the units for a message: those of every
// category that finds the name, and the candidates of those that know it.
Across acrossCategories(const NameIndex& index, const Lookup& lookup, const internal::UnitNameOptions& options,
                        std::vector<BVNamedUnit>* found = nullptr, std::vector<BVNamedUnit>* ambiguous = nullptr) {
  Across across;
  std::size_t plain = 0, defaulted = 0;
  Within plainFound, defaultFound;  // the first of each
  // The tables first: a name that one of them knows is theirs, as it is
  // without the declarations ("C" is Celsius, not the coulomb), and the
  // declarations no table shows are looked at only for a name none knows.
  const std::size_t count = options.declarations ? index.categories().size() : index.tables();
  for (std::size_t c = 0; c < count; ++c) {
    if (c == index.tables() && plain + across.knowing > 0) break;
    // No entry of the name, or of what follows a qualifier, is in c: no rule finds it there.
    if (!lookup.matches.mayName(c) && !(lookup.rest && lookup.rest->mayName(c))) continue;
    Within within = resolveWithin(index, lookup, c, options.defaults);
    if (!options.barePrefixes && index.categories()[c].prefixes) dropBarePrefixes(index.categories()[c], within);
    if (within.status == BVNameStatus::found && within.taken == nullptr) {
      if (found != nullptr) found->push_back(within.unit);
      if (plain++ == 0) plainFound = std::move(within);
    } else if (within.known()) {
      ++across.knowing;
      across.knows = index.categories()[c].category;
      if (ambiguous != nullptr) ambiguous->insert(ambiguous->end(), within.candidates.begin(), within.candidates.end());
      if (within.taken != nullptr && defaulted++ == 0) defaultFound = std::move(within);
    }
  }
  across.status = BVNameStatus::found;
  if (options.expression && plain + across.knowing > 1 && readsInExpression(index, lookup, options, across.found))
    return across;
  if (plain == 1) {
    across.found = std::move(plainFound);
  } else if (plain == 0 && defaulted == 1 && across.knowing == 1) {
    across.found = std::move(defaultFound);
  } else {
    across.status = plain > 1 || across.knowing > 0 ? BVNameStatus::ambiguous : BVNameStatus::unknown;
  }
  return across;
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
  return resolveUnit(category, name, BVNameDefaults::customary);
}

BVUnitResolution resolveUnit(const BVCategory& category, std::string_view name, BVNameDefaults defaults) {
  const NameIndex& index = NameIndex::instance();
  const std::size_t c = indexOf(category);
  const Lookup lookup(index, name);
  Within within = resolveWithin(index, lookup, c, defaults);
  BVUnitResolution result;
  result.status = within.status;
  result.unit = within.unit;
  if (within.status == BVNameStatus::found) {
    appendNote(result.note, name, within);
    return result;
  }
  if (within.status == BVNameStatus::ambiguous) {
    result.reason = describeAmbiguous(&category, name, within.candidates);
    result.candidates = std::move(within.candidates);
    return result;
  }
  Elsewhere elsewhere = findElsewhere(index, lookup, c);
  if (!elsewhere.categories.empty()) {
    result.status = BVNameStatus::wrongCategory;
    appendBelonging(result.reason, name, elsewhere.categories);
    result.reason += ", not ";
    appendKindOfUnit(result.reason, {&category});
    result.candidates = std::move(elsewhere.units);
    return result;
  }
  // The catalog suggests nothing for the empty name.
  if (!name.empty()) result.candidates = nearestUnits(index, name, c, c + 1);
  BVUnitLookup failed;
  for (const BVNamedUnit& unit : result.candidates) failed.candidates.push_back(unit.index);
  result.reason = category.catalog().describeFailure(name, failed);
  return result;
}

BVUnitResolution resolveUnit(std::string_view name) { return resolveUnit(name, BVNameDefaults::customary); }

BVUnitResolution resolveUnit(std::string_view name, BVNameDefaults defaults) {
  return internal::describeUnitName(name, {.defaults = defaults, .declarations = false});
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
  return resolveUnitPair(from, to, BVNameDefaults::customary);
}

BVUnitPairResolution resolveUnitPair(std::string_view from, std::string_view to, BVNameDefaults defaults) {
  const NameIndex& index = NameIndex::instance();
  const Lookup fromLookup(index, from), toLookup(index, to);
  BVUnitPairResolution result;
  // The categories that know both names, one of them ambiguously or through a
  // customary default: the first of them, and how many. A default settles
  // the pair only where no category finds both without one and no other
  // knows both ("gal L": volume); otherwise the pair is as ambiguous as
  // without defaults.
  const BVCategory* knowsBoth = nullptr;
  std::size_t knowBoth = 0;
  Within fromTaken, toTaken;  // in knowsBoth
  std::vector<const BVCategory*> fromCategories, toCategories;
  for (std::size_t c = 0; c < index.tables(); ++c) {
    const BVCategory& category = *index.categories()[c].category;
    Within f = resolveWithin(index, fromLookup, c, defaults);
    Within t = resolveWithin(index, toLookup, c, defaults);
    if (f.known()) fromCategories.push_back(&category);
    if (t.known()) toCategories.push_back(&category);
    if (f.status == BVNameStatus::found && t.status == BVNameStatus::found && f.taken == nullptr &&
        t.taken == nullptr) {
      result.categories.push_back(&category);
      if (result.categories.size() == 1) {
        result.category = &category;
        result.from = f.unit;
        result.to = t.unit;
      }
    } else if (f.known() && t.known() && knowBoth++ == 0) {
      knowsBoth = &category;
      fromTaken = std::move(f);
      toTaken = std::move(t);
    }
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
  if (knowBoth == 1 && fromTaken.status == BVNameStatus::found && toTaken.status == BVNameStatus::found) {
    result.status = BVNameStatus::found;
    result.category = knowsBoth;
    result.from = fromTaken.unit;
    result.to = toTaken.unit;
    appendNote(result.note, from, fromTaken);
    appendNote(result.note, to, toTaken);
    return result;
  }
  if (knowsBoth != nullptr) {
    // One category has both names, and one of them twice over: its message.
    const BVUnitResolution f = resolveUnit(*knowsBoth, from, BVNameDefaults::strict);
    result.status = BVNameStatus::ambiguous;
    result.category = knowsBoth;
    result.reason = f ? resolveUnit(*knowsBoth, to, BVNameDefaults::strict).reason : f.reason;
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
  result.reason = resolveUnit(fromCategories.empty() ? from : to, defaults).reason;
  return result;
}

namespace internal {

std::string UnitName::note(std::string_view text) const {
  std::string out;
  if (status == BVNameStatus::found) appendNote(out, text, unit, taken, alternatives);
  return out;
}

UnitName lookUpUnitName(std::string_view text, const UnitNameOptions& options) {
  const NameIndex& index = NameIndex::instance();
  const Lookup lookup(index, text);
  const Across across = acrossCategories(index, lookup, options);
  UnitName name;
  name.status = across.status;
  if (across.status != BVNameStatus::found) return name;
  const NameIndex::Category& in = index.categories()[across.found.in];
  name.unit = across.found.unit;
  name.table = in.table;
  name.declared = in.declared[across.found.unit.index];
  name.taken = across.found.taken;
  name.alternatives = across.found.alternatives;
  if (text.find_first_of(" _") != std::string_view::npos) {
    bool bySymbol = false;
    for (const std::string_view symbol : BVWords(name.unit.row().symbols))
      bySymbol = bySymbol || (name.unit.prefix == nullptr && sameSymbol(symbol, text));
    bool joined = !bySymbol;
    for (const std::string_view symbol : kJoinedSymbols) joined = joined || sameSymbol(symbol, text);
    name.wordsJoined = joined;
  }
  return name;
}

BVUnitResolution describeUnitName(std::string_view text, const UnitNameOptions& options) {
  const NameIndex& index = NameIndex::instance();
  const Lookup lookup(index, text);
  BVUnitResolution result;
  Across across = acrossCategories(index, lookup, options);
  if (across.status == BVNameStatus::found) {
    result.status = BVNameStatus::found;
    result.unit = across.found.unit;
    appendNote(result.note, text, across.found);
    return result;
  }
  if (across.status == BVNameStatus::ambiguous) {
    std::vector<BVNamedUnit> found, ambiguous;
    across = acrossCategories(index, lookup, options, &found, &ambiguous);
    // Units of several categories are named with their category.
    const BVCategory* within = found.size() <= 1 && across.knowing == 1 ? across.knows : nullptr;
    result.status = BVNameStatus::ambiguous;
    result.candidates = found.size() > 1 ? std::move(found) : std::move(ambiguous);
    result.reason = describeAmbiguous(within, text, result.candidates);
    return result;
  }

  // Unknown everywhere: the nearest names of all categories.
  result.candidates = nearestUnits(index, text, 0, options.declarations ? index.categories().size() : index.tables(),
                                   options.barePrefixes);
  const std::size_t count = result.candidates.size();
  result.reason = "unknown unit ";
  internal::appendQuoted(result.reason, text);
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

}  // namespace internal
}  // namespace borvale
