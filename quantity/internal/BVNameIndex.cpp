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
  static const NameIndex index;
  return index;
}

std::string_view NameIndex::keep(std::string_view text) { return texts_.emplace_back(text); }

void NameIndex::add(KeySpace space, std::string_view key, NameEntry entry) {
  auto& keys = building_[static_cast<std::size_t>(space)];
  auto it = keys.find(key);
  if (it == keys.end()) it = keys.emplace(keep(key), std::vector<NameEntry>{}).first;
  it->second.push_back(entry);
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
    const auto addNear = [&](std::string_view name) {
      category.nearByText.push_back({nearName(keep(FoldedName(name).view())), static_cast<std::uint16_t>(r)});
    };

    add(KeySpace::text, row.identifier, entry(NameKind::identifier));
    add(KeySpace::symbol, SymbolKey(row.identifier).view(), entry(NameKind::identifierSymbol));
    addNear(row.identifier);
    for (const std::string_view symbol : BVWords(row.symbols)) {
      add(KeySpace::symbol, SymbolKey(symbol).view(), entry(NameKind::symbol));
      if (category.codes) add(KeySpace::code, SymbolKey(symbol, true).view(), entry(NameKind::code));
      addNear(symbol);
    }
    for (const std::string_view name : BVWords(row.names)) {
      add(KeySpace::text, name, entry(NameKind::spelled));
      addNear(name);
    }
    const auto addFolded = [&](std::string_view name) {
      const FoldedName folded(name);
      if (hasEmptyWord(folded.view())) throw std::logic_error("a unit name with an empty word: " + std::string(name));
      add(KeySpace::folded, folded.view(), entry(NameKind::folded));
      forEachPlural(folded.view(), [&](std::string_view plural) { add(KeySpace::folded, plural, entry(NameKind::plural)); });
    };
    addFolded(row.identifier);
    for (const std::string_view name : BVWords(row.names)) addFolded(name);
  }
  category.nearByLength = category.nearByText;
  // The order within a length is immaterial: the nearest are chosen by
  // score and then row.
  std::sort(category.nearByLength.begin(), category.nearByLength.end(),
            [](const Category::Near& a, const Category::Near& b) { return a.name.text.size() < b.name.text.size(); });
  for (std::size_t length = 0, k = 0; length < category.nearLength.size(); ++length) {
    while (k < category.nearByLength.size() && category.nearByLength[k].name.text.size() < length) ++k;
    category.nearLength[length] = static_cast<std::uint32_t>(k);
  }
  std::sort(category.nearByText.begin(), category.nearByText.end(),
            [](const Category::Near& a, const Category::Near& b) { return a.name.text < b.name.text; });
}

NameIndex::NameIndex() {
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
  for (std::size_t d = 0; d < declaredUnits().size(); ++d) {
    const BVUnitDeclaration& declaration = *declaredUnits()[d].declaration;
    if (!shown[d] && declaration.kind != BVUnitKind::prefix &&
        std::find(groups.begin(), groups.end(), declaration.group) == groups.end())
      groups.push_back(declaration.group);
  }
  if (groups.size() > kMostGroups) throw std::logic_error("more groups of declarations than the index holds");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    Group& group = groups_.emplace_back();
    std::string lists[3];
    for (std::size_t d = 0; d < declaredUnits().size(); ++d) {
      const BVDeclaredUnit& declared = declaredUnits()[d];
      const BVUnitDeclaration& declaration = *declared.declaration;
      if (shown[d] || declaration.kind == BVUnitKind::prefix || declaration.group != groups[g]) continue;
      group.rows.push_back({group.rows.size(), declaration.identifier, declaration.symbols, declaration.names, {},
                            declaration.definition});
      group.declared.push_back(&declared);
      const auto list = [&](std::size_t set) {
        if (!lists[set].empty()) lists[set] += ' ';
        lists[set] += declaration.identifier;
      };
      if (declaration.prefixes == BVPrefixes::si) list(0);
      if (declaration.prefixes == BVPrefixes::siMultiples || declaration.prefixes == BVPrefixes::siMultiplesAndBinary)
        list(1);
      if (declaration.prefixes == BVPrefixes::siMultiplesAndBinary) list(2);
    }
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

  // Each key's entries in one array, sorted by category and row.
  for (std::size_t space = 0; space < building_.size(); ++space) {
    for (auto& [key, entries] : building_[space]) {
      std::sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
        return std::tie(a.category, a.row, a.kind) < std::tie(b.category, b.row, b.kind);
      });
      const auto same = [](const NameEntry& a, const NameEntry& b) {
        return a.category == b.category && a.row == b.row && a.kind == b.kind;
      };
      entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
      const auto begin = static_cast<std::uint32_t>(entries_.size());
      entries_.insert(entries_.end(), entries.begin(), entries.end());
      keys_[space].emplace(key, Range{begin, static_cast<std::uint32_t>(entries_.size())});
    }
    building_[space].clear();
  }
}

NameEntries NameIndex::find(KeySpace space, std::string_view key) const noexcept {
  const auto& keys = keys_[static_cast<std::size_t>(space)];
  const auto it = keys.find(key);
  if (it == keys.end()) return {};
  return NameEntries(entries_).subspan(it->second.begin, it->second.end - it->second.begin);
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
