#include "quantity/internal/BVNameIndex.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "borvale/BVMagnitudeUnitConverter.h"
#include "quantity/internal/BVCustomaryNames.h"
#include "quantity/internal/BVExpressionNames.h"
#include "units/BVUnits.h"

namespace borvale::inline v1::internal {
namespace {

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

// The plural rule reads a name word by word, so a name with an empty word
// (a leading, trailing or doubled separator) would have plurals that no key
// lists; the tables have none.
bool hasEmptyWord(std::string_view folded) noexcept {
  return folded.empty() || folded.front() == '-' || folded.back() == '-' || folded.find("--") != std::string_view::npos;
}

// The catalog of the k-th group of declarations, for the category that
// stands for it: a plain function for each group the index may hold.
template <std::size_t K>
const BVUnitCatalog& groupCatalog() {
  return NameIndex::instance().groupCatalog(K);
}
template <std::size_t... K>
constexpr std::array<const BVUnitCatalog& (*)(), sizeof...(K)> groupCatalogs(std::index_sequence<K...>) {
  return {&groupCatalog<K>...};
}
constexpr auto kGroupCatalogs = groupCatalogs(std::make_index_sequence<NameIndex::kMostGroups>());

}  // namespace

const NameIndex& NameIndex::instance() {
  // Never destroyed: a one-shot run would spend longer freeing the index
  // than using it. The pointer keeps it reachable for leak checkers.
  static const NameIndex* const index = new NameIndex;
  return *index;
}

std::string_view NameIndex::keep(std::string_view text) {
  if (text.size() > left_) {
    constexpr std::size_t kBlock = 32 * 1024;  // about what the tables' keys take, at most a few blocks
    left_ = std::max(kBlock, text.size());
    free_ = blocks_.emplace_back(std::make_unique_for_overwrite<char[]>(left_)).get();
  }
  const std::string_view kept(free_, text.size());
  std::copy(text.begin(), text.end(), free_);
  free_ += text.size();
  left_ -= text.size();
  return kept;
}

std::size_t NameIndex::hashOf(KeySpace space, std::string_view key) noexcept {
  // The same text in another space lands elsewhere.
  return std::hash<std::string_view>{}(key) ^ (static_cast<std::size_t>(space) * 0x9E3779B97F4A7C15u);
}

std::size_t NameIndex::slotOf(KeySpace space, std::string_view key, std::size_t hash) const noexcept {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t k = slots_[slot];
    if (k == 0) return slot;
    const Key& held = keys_[k - 1];
    if (held.hash == hash && held.space == space && held.text == key) return slot;
  }
}

void NameIndex::growSlots() {
  std::vector<std::uint32_t> slots(2 * slots_.size());
  const std::size_t mask = slots.size() - 1;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    std::size_t slot = keys_[k].hash & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::uint32_t>(k + 1);
  }
  slots_ = std::move(slots);
}

void NameIndex::add(KeySpace space, std::string_view key, NameEntry entry) {
  const std::size_t hash = hashOf(space, key);
  std::size_t slot = slotOf(space, key, hash);
  if (slots_[slot] == 0) {
    // At most half the slots taken, so that a probe ends soon.
    if (2 * (keys_.size() + 1) > slots_.size()) {
      growSlots();
      slot = slotOf(space, key, hash);
    }
    keys_.push_back({keep(key), hash, space});
    slots_[slot] = static_cast<std::uint32_t>(keys_.size());
  }
  added_.push_back({slots_[slot] - 1, entry});
}

void NameIndex::addCategory(const BVCategory& shown, const BVUnitCatalog& catalog, bool table) {
  const std::size_t c = categories_.size();
  if (c >= kMostCategories || catalog.size() > UINT16_MAX) throw std::logic_error("more units than the index counts");
  Category& category = categories_.emplace_back();
  category.category = &shown;
  category.catalog = &catalog;
  category.table = table;
  category.codes = catalog.symbolsAreCodes();
  category.prefixes = &catalog == &BVMagnitudeUnitConverter::unitCatalog();
  const BVPrefixedUnits& prefixed = catalog.prefixed();
  const std::string_view lists[] = {prefixed.si, prefixed.siMultiples, prefixed.binary};
  for (std::size_t set = 0; set < 3; ++set)
    for (const std::string_view identifier : BVWords(lists[set]))
      category.prefixed[set].push_back(static_cast<std::uint16_t>(catalog.indexOf(identifier)));

  for (std::size_t r = 0; r < catalog.size(); ++r) {
    const BVUnitDescription& row = catalog[r];
    if (table) category.declared.push_back(findDeclaredUnit(row.identifier));
    const auto entry = [&](NameKind kind) {
      return NameEntry{static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(r), kind};
    };

    add(KeySpace::text, row.identifier, entry(NameKind::identifier));
    add(KeySpace::symbol, SymbolKey(row.identifier).view(), entry(NameKind::identifierSymbol));
    for (const std::string_view symbol : BVWords(row.symbols)) {
      add(KeySpace::symbol, SymbolKey(symbol).view(), entry(NameKind::symbol));
      if (category.codes) add(KeySpace::code, SymbolKey(symbol, true).view(), entry(NameKind::code));
    }
    for (const std::string_view name : BVWords(row.names)) add(KeySpace::text, name, entry(NameKind::spelled));
    const auto addFolded = [&](std::string_view name) {
      const FoldedName folded(name);
      if (hasEmptyWord(folded.view())) throw std::logic_error("a unit name with an empty word: " + std::string(name));
      add(KeySpace::folded, folded.view(), entry(NameKind::folded));
      forEachPlural(folded.view(), [&](std::string_view plural) { add(KeySpace::folded, plural, entry(NameKind::plural)); });
    };
    addFolded(row.identifier);
    for (const std::string_view name : BVWords(row.names)) addFolded(name);
  }
}

std::span<const NameIndex::NearNames> NameIndex::nearNames() const {
  std::call_once(nearOnce_, [this] { makeNearNames(); });
  return nearNames_;
}

void NameIndex::makeNearNames() const {
  nearNames_.resize(categories_.size());
  for (std::size_t c = 0; c < categories_.size(); ++c) {
    const BVUnitCatalog& catalog = *categories_[c].catalog;
    NearNames& names = nearNames_[c];
    // Folding keeps the length, so the texts fit in what the names take and
    // the views into them stay put.
    std::size_t size = 0;
    for (const BVUnitDescription& row : catalog.units()) {
      size += row.identifier.size();
      for (const std::string_view symbol : BVWords(row.symbols)) size += symbol.size();
      for (const std::string_view name : BVWords(row.names)) size += name.size();
    }
    names.texts.reserve(size);
    const auto add = [&](std::string_view name, std::size_t row) {
      const std::size_t at = names.texts.size();
      names.texts += FoldedName(name).view();
      const std::string_view folded = std::string_view(names.texts).substr(at);
      names.byText.push_back({nearName(folded), static_cast<std::uint16_t>(row)});
    };
    for (std::size_t r = 0; r < catalog.size(); ++r) {
      const BVUnitDescription& row = catalog[r];
      add(row.identifier, r);
      for (const std::string_view symbol : BVWords(row.symbols)) add(symbol, r);
      for (const std::string_view name : BVWords(row.names)) add(name, r);
    }
    names.byLength = names.byText;
    // The order within a length is immaterial: the nearest are chosen by
    // score and then row.
    std::sort(names.byLength.begin(), names.byLength.end(),
              [](const NearNames::Near& a, const NearNames::Near& b) { return a.name.text.size() < b.name.text.size(); });
    for (std::size_t length = 0, k = 0; length < names.byLengthFrom.size(); ++length) {
      while (k < names.byLength.size() && names.byLength[k].name.text.size() < length) ++k;
      names.byLengthFrom[length] = static_cast<std::uint32_t>(k);
    }
    std::sort(names.byText.begin(), names.byText.end(),
              [](const NearNames::Near& a, const NearNames::Near& b) { return a.name.text < b.name.text; });
  }
}

NameIndex::NameIndex() {
  // Room for about what the tables and declarations give today (3,191 keys,
  // 3,547 entries); more only grows the arrays.
  slots_.resize(std::size_t{1} << 13);
  keys_.reserve(slots_.size() / 2);
  added_.reserve(slots_.size() / 2);

  // The prefixes: the SI ones are the magnitude units other than one, the
  // multiples those above it.
  const BVDecimalNumber one = BVDecimalNumber::one();
  const auto addPrefix = [&](const BVUnitDescription& row, bool si, bool multiple, bool binary) {
    NamePrefix prefix{&row, si, multiple, binary, {}, {}, {}, {}};
    const auto first = [](std::string_view key) { return static_cast<unsigned char>(key.front()); };
    for (const std::string_view symbol : BVWords(row.symbols)) {
      prefix.symbols.push_back(symbol);
      prefix.symbolStarts.set(first(SymbolKey(symbol).view()));
    }
    const auto addWord = [&](std::string_view word) {
      prefix.folded.push_back(keep(FoldedName(word).view()));
      prefix.foldedStarts.set(first(prefix.folded.back()));
    };
    addWord(row.identifier);
    for (const std::string_view word : BVWords(row.names)) addWord(word);
    prefixes_.push_back(std::move(prefix));
  };
  for (const BVUnitDescription& row : BVMagnitudeUnitConverter::unitCatalog().units()) {
    const BVDecimalNumber factor = row.multiplier.value();
    if (factor != one) addPrefix(row, true, factor > one, false);
  }
  for (const BVUnitDescription& row : kBinaryPrefixes) addPrefix(row, false, false, true);
  if (prefixes_.size() > kMostPrefixes) throw std::logic_error("more prefixes than a name can begin with");

  const std::span<const BVCategory> all = BVCategories();
  for (const BVCategory& category : all) addCategory(category, category.catalog(), true);
  tables_ = categories_.size();

  // The declarations that no table shows, by group, each group in the shape
  // of a category that makes no converter: its units by the same rules.
  std::vector<bool> shown(declaredUnits().size());
  for (const Category& category : categories_)
    for (const BVDeclaredUnit* declared : category.declared)
      if (declared != nullptr) shown[static_cast<std::size_t>(declared - declaredUnits().data())] = true;
  std::vector<std::string_view> groups;
  std::vector<std::vector<const BVDeclaredUnit*>> members;  // of each group, in the order declared
  for (std::size_t d = 0; d < declaredUnits().size(); ++d) {
    const BVDeclaredUnit& declared = declaredUnits()[d];
    if (shown[d] || declared.declaration->kind == BVUnitKind::prefix) continue;
    const std::string_view name = declared.declaration->group;
    const auto g = static_cast<std::size_t>(std::find(groups.begin(), groups.end(), name) - groups.begin());
    if (g == groups.size()) {
      groups.push_back(name);
      members.emplace_back();
    }
    members[g].push_back(&declared);
  }
  if (groups.size() > kMostGroups) throw std::logic_error("more groups of declarations than the index holds");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Group& group = groups_.emplace_back();
    group.rows.reserve(members[g].size());
    std::string lists[3];
    for (const BVDeclaredUnit* const member : members[g]) {
      const BVUnitDeclaration& declaration = *member->declaration;
      group.rows.push_back({group.rows.size(), declaration.identifier, declaration.symbols, declaration.names, {},
                            declaration.definition});
      const auto list = [&](std::size_t set) {
        if (!lists[set].empty()) lists[set] += ' ';
        lists[set] += declaration.identifier;
      };
      if (declaration.prefixes == BVPrefixes::si) list(0);
      if (declaration.prefixes == BVPrefixes::siMultiples || declaration.prefixes == BVPrefixes::siMultiplesAndBinary)
        list(1);
      if (declaration.prefixes == BVPrefixes::siMultiplesAndBinary) list(2);
    }
    group.declared = std::move(members[g]);
    const BVPrefixedUnits prefixed{.si = keep(lists[0]), .siMultiples = keep(lists[1]), .binary = keep(lists[2])};
    group.catalog.emplace(groups[g], "", group.rows, prefixed);
    group.category = {kGroupCatalogs[g], [] { return std::unique_ptr<BVUnitConverter>(); }};
    addCategory(group.category, *group.catalog, false);
    categories_.back().declared = group.declared;
  }

  // The customary names, by identifier, checked against the tables.
  const auto categoryOf = [&](std::string_view name) -> Category& {
    const BVCategory* found = BVFindCategory(name);
    if (found == nullptr) throw std::logic_error("a customary name of no category: " + std::string(name));
    return categories_[static_cast<std::size_t>(found - all.data())];
  };
  const auto rowIn = [](const Category& category, std::string_view identifier) {
    const BVUnitCatalog& catalog = category.category->catalog();
    const std::size_t row = catalog.indexOf(identifier);
    if (row == catalog.size()) throw std::logic_error("a customary name of no unit: " + std::string(identifier));
    return static_cast<std::uint16_t>(row);
  };
  for (const ExpressionReading& given : kExpressionReadings)
    if (findDeclaredUnit(given.unit) == nullptr) throw std::logic_error("an expression reading of no unit");
  for (const SecondReading& given : kSecondReadings)
    if (findDeclaredUnit(given.unit) == nullptr) throw std::logic_error("a second reading of no unit");
  for (const QualifiedAs& given : kQualifiedAs) {
    Category& category = categoryOf(given.category);
    category.qualifiedAs.emplace_back(rowIn(category, given.unit), given.word);
  }
  for (const CustomaryDefault& given : kCustomaryDefaults) {
    Category& category = categoryOf(given.category);
    const auto rowOf = [&](std::string_view identifier) { return rowIn(category, identifier); };
    NameDefault preferred{rowOf(given.unit), {}};
    for (const auto& other : given.alternatives)
      if (!other.unit.empty()) preferred.alternatives.push_back({rowOf(other.unit), other.phrase});
    if (preferred.alternatives.size() > 8) throw std::logic_error("more than eight units beside a default");
    category.defaults.push_back(std::move(preferred));
  }

  // Each key's entries in one array, sorted by category and row: counted,
  // placed in the order added, then sorted and rid of repeats key by key.
  for (const Added& added : added_) ++keys_[added.key].end;
  std::uint32_t placed = 0;
  for (Key& key : keys_) {
    key.begin = placed;
    placed += key.end;
    key.end = key.begin;
  }
  entries_.resize(added_.size());
  for (const Added& added : added_) entries_[keys_[added.key].end++] = added.entry;
  added_ = {};
  const auto before = [](const NameEntry& a, const NameEntry& b) {
    return std::tie(a.category, a.row, a.kind) < std::tie(b.category, b.row, b.kind);
  };
  const auto same = [](const NameEntry& a, const NameEntry& b) {
    return a.category == b.category && a.row == b.row && a.kind == b.kind;
  };
  std::uint32_t kept = 0;
  for (Key& key : keys_) {
    const auto first = entries_.begin() + key.begin;
    const auto last = entries_.begin() + key.end;
    // Added category by category and row by row, they mostly come sorted.
    if (!std::is_sorted(first, last, before)) std::sort(first, last, before);
    const auto distinct = std::unique(first, last, same);
    if (kept != key.begin) std::copy(first, distinct, entries_.begin() + kept);
    key.begin = kept;
    kept += static_cast<std::uint32_t>(distinct - first);
    key.end = kept;
  }
  entries_.resize(kept);
}

NameEntries NameIndex::find(KeySpace space, std::string_view key) const noexcept {
  const std::uint32_t k = slots_[slotOf(space, key, hashOf(space, key))];
  if (k == 0) return {};
  const Key& held = keys_[k - 1];
  return NameEntries(entries_).subspan(held.begin, held.end - held.begin);
}

const NameDefault* NameIndex::Category::defaultOf(std::size_t row) const noexcept {
  for (const NameDefault& preferred : defaults)
    if (preferred.row == row) return &preferred;
  return nullptr;
}

NameMatches::NameMatches(const NameIndex& index, std::string_view text) noexcept : text_(text) {
  if (text.empty()) return;  // no rule finds the empty name
  exact_ = index.find(KeySpace::text, text);
  const SymbolKey symbolKey(text);
  if (symbolKey.fits()) symbol_ = index.find(KeySpace::symbol, symbolKey.view());
  if (const SymbolKey key(text, true); key.fits()) code_ = index.find(KeySpace::code, key.view());
  const FoldedName folded(text);
  // A separator at the end ends no word: the plural rule reads "metres-" as
  // "metres".
  const auto trimmed = [&](std::string_view name) {
    return name.ends_with('-') ? index.find(KeySpace::folded, name.substr(0, name.size() - 1)) : NameEntries();
  };
  if (folded.fits()) {
    folded_ = index.find(KeySpace::folded, folded.view());
    pluralTrimmed_ = trimmed(folded.view());
  }

  // A byte of a symbol key depends on that byte and its neighbours only.
  const auto symbolStart = static_cast<unsigned char>(SymbolKey(text.substr(0, 2)).view().front());
  const auto foldedStart = static_cast<unsigned char>(folded.fits() ? folded.view().front() : 0);
  for (const NamePrefix& prefix : index.prefixes()) {
    if (!prefix.symbolStarts.test(symbolStart) && !(folded.fits() && prefix.foldedStarts.test(foldedStart))) continue;
    Prefixed match;
    match.prefix = &prefix;
    for (const std::string_view symbol : prefix.symbols) {
      if (const std::size_t length = symbolPrefixLength(text, symbol); length > 0) {
        match.bySymbol = true;
        if (const SymbolKey rest(text.substr(length)); rest.fits()) match.symbol = index.find(KeySpace::symbol, rest.view());
        break;
      }
    }
    if (folded.fits()) {
      for (const std::string_view word : prefix.folded) {
        if (folded.view().starts_with(word)) {
          match.byWord = true;
          const std::string_view rest = folded.view().substr(word.size());
          match.word = index.find(KeySpace::folded, rest);
          match.wordTrimmed = trimmed(rest);
          break;
        }
      }
    }
    if (match.symbol.empty() && match.word.empty() && match.wordTrimmed.empty()) continue;
    prefixed_[prefixedCount_++] = match;
    note(match.symbol);
    note(match.word);
    note(match.wordTrimmed);
  }
  for (const NameEntries entries : {exact_, symbol_, code_, folded_, pluralTrimmed_}) note(entries);
}

void NameMatches::note(NameEntries entries) noexcept {
  for (const NameEntry& entry : entries) categories_.set(entry.category);
}

NameEntries entriesOf(NameEntries entries, std::size_t category) noexcept {
  const auto below = [](const NameEntry& e, std::size_t c) { return e.category < c; };
  const auto above = [](std::size_t c, const NameEntry& e) { return c < e.category; };
  const auto begin = std::lower_bound(entries.begin(), entries.end(), category, below);
  const auto end = std::upper_bound(begin, entries.end(), category, above);
  return entries.subspan(static_cast<std::size_t>(begin - entries.begin()), static_cast<std::size_t>(end - begin));
}

}  // namespace borvale::internal
