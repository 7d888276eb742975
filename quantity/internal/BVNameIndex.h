// Every unit name of every category, folded once: the keys by which the
// resolver's rules (BVUnitNames.h) find rows without comparing each name of
// each table, the rows that take prefixes, the names prepared for
// suggestions, and the customary defaults. Built once, on first use
// (thread-safe), and only read after; a lookup allocates nothing. The keys
// sit in one open-addressed table over one array, with their texts in a few
// large blocks, so that building costs a few allocations and not one per
// key: a one-shot conversion builds the index, and it is never destroyed.
//
//   const NameIndex& index = NameIndex::instance();
//   const NameMatches kpa(index, "kPa");   // no listed name; kilo + "Pa", a symbol of the pascal
//   kpa.prefixes()[0].symbol               // the entries of "Pa": pressure, the pascal's row
//
// The keys are the forms in which BVNameMatching compares names (a name's
// text, its SymbolKey, its FoldedName and every plural of that), so a lookup
// by key finds exactly the rows a comparison with each would.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVUnitCatalog.h"
#include "core/internal/BVNameMatching.h"
#include "units/BVUnits.h"

namespace borvale::inline v1::internal {

// How a row lists the name an entry was found by.
enum class NameKind : std::uint8_t {
  identifier,        // exactly, the row's identifier
  spelled,           // exactly, one of its spelled-out names
  symbol,            // by SymbolKey, one of its symbols
  identifierSymbol,  // by SymbolKey, its identifier (what follows a prefix symbol: "kpascal")
  code,              // by SymbolKey in any case, a symbol of a catalog of codes
  folded,            // by FoldedName, its identifier or a spelled-out name
  plural,            // by FoldedName, one of those in the plural
};

// A row of a category that a key names, and how.
struct NameEntry {
  std::uint16_t category;  // in BVCategories()
  std::uint16_t row;
  NameKind kind;
};

// The entries of one key, sorted by category, then row.
using NameEntries = std::span<const NameEntry>;

// The key spaces: how a text is turned into the key it is looked up by.
enum class KeySpace { text, symbol, code, folded };

// The prefixes that units take, in the order rule 5 tries them: the SI
// prefixes (the magnitude rows other than one) from yocto up, then the binary
// ones.
struct NamePrefix {
  const BVUnitDescription* row;
  bool si;        // an SI prefix: taken by BVPrefixedUnits::si
  bool multiple;  // an SI prefix from deca up: taken by siMultiples too
  bool binary;    // a binary prefix: taken by BVPrefixedUnits::binary
  std::vector<std::string_view> symbols;  // its symbols
  std::vector<std::string_view> folded;   // its identifier and spelled-out names, folded
  // The first bytes of its symbols' keys and of its folded names, so that a
  // text is tried only on the prefixes it may begin with.
  std::bitset<256> symbolStarts, foldedStarts;
};

// A unit name that several units of one category share, read as the US
// customary unit ("gallon" as gallon-us), with the units it is preferred to
// and the phrase that names each in the note.
struct NameDefault {
  std::uint16_t row;
  struct Alternative {
    std::uint16_t row;
    std::string_view phrase;  // "the UK gallon"
  };
  std::vector<Alternative> alternatives;
};

class NameIndex {
 public:
  // The index of BVCategories(), built on the first call.
  static const NameIndex& instance();

  // The entries of `key` in `space`; empty when none.
  NameEntries find(KeySpace space, std::string_view key) const noexcept;

  // What the index holds of one category: of a table (BVCategories()), or
  // of a group of declarations that no table shows ("frequency": hertz…;
  // "temperature": delta-celsius…), which stands in the same shape, under a
  // category that makes no converter.
  struct Category {
    const BVCategory* category = nullptr;
    const BVUnitCatalog* catalog = nullptr;  // category->catalog()
    bool table = false;                      // a category of BVCategories()
    std::vector<const BVDeclaredUnit*> declared;  // the declaration each row shows (nullptr: none)
    bool codes = false;  // the catalog's symbols are codes, which match in any case
    bool prefixes = false;  // its units are the SI prefixes (the magnitude category)
    // The rows that take the prefixes of BVPrefixedUnits si, siMultiples and
    // binary, in the order the catalog lists them.
    std::array<std::vector<std::uint16_t>, 3> prefixed;
    std::vector<NameDefault> defaults;  // the customary defaults among its rows
    // Rows that answer to a qualifier word their identifier lacks.
    std::vector<std::pair<std::uint16_t, std::string_view>> qualifiedAs;

    // The default that row `row` is, or nullptr.
    const NameDefault* defaultOf(std::size_t row) const noexcept;
  };
  // The tables first, in the order of BVCategories(), then the groups.
  std::span<const Category> categories() const noexcept { return categories_; }
  // How many of them are tables.
  std::size_t tables() const noexcept { return tables_; }
  // The catalog of the k-th group of declarations.
  const BVUnitCatalog& groupCatalog(std::size_t k) const noexcept { return *groups_[k].catalog; }
  std::span<const NamePrefix> prefixes() const noexcept { return prefixes_; }

  // Every name of every row of a category, symbols included, folded and
  // prepared for nearness: by length, so that only names of a length near a
  // text's are measured (those of length L from byLength[byLengthFrom[L]] up
  // to byLength[byLengthFrom[L + 1]]), and in the order of their text, so
  // that the names a text begins are found by a search.
  struct NearNames {
    struct Near {
      NearName name;
      std::uint16_t row;
    };
    std::vector<Near> byLength, byText;
    std::array<std::uint32_t, BVUnitCatalog::kLongestName + 2> byLengthFrom{};
    std::string texts;  // the folded names the views hold
  };
  // Those of every category, in the order of categories(). Only a name that
  // is not found needs them, so they are made on the first call (thread-safe).
  std::span<const NearNames> nearNames() const;
  // At most this many prefixes and categories.
  static constexpr std::size_t kMostPrefixes = 32;
  static constexpr std::size_t kMostCategories = 256;
  static constexpr std::size_t kMostGroups = 64;

 private:
  NameIndex();
  void addCategory(const BVCategory& shown, const BVUnitCatalog& catalog, bool table);
  void makeNearNames() const;
  void add(KeySpace space, std::string_view key, NameEntry entry);
  std::string_view keep(std::string_view text);

  std::vector<Category> categories_;
  std::size_t tables_ = 0;
  // A group of declarations, as a catalog of rows.
  struct Group {
    std::vector<BVUnitDescription> rows;
    std::vector<const BVDeclaredUnit*> declared;
    std::optional<BVUnitCatalog> catalog;
    BVCategory category{};
  };
  std::deque<Group> groups_;
  std::vector<NamePrefix> prefixes_;
  mutable std::once_flag nearOnce_;
  mutable std::vector<NearNames> nearNames_;
  // The texts the index keeps (keys, folded names), in blocks that never move.
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
  // One key of one space, and where its entries lie in entries_.
  struct Key {
    std::string_view text;
    std::size_t hash;
    KeySpace space;
    std::uint32_t begin = 0, end = 0;
  };
  std::vector<Key> keys_;
  // The keys by hash, open-addressed: 0 is a free slot, k + 1 the key keys_[k].
  std::vector<std::uint32_t> slots_;
  std::vector<NameEntry> entries_;
  // While building: each entry as added, by the number of its key.
  struct Added {
    std::uint32_t key;
    NameEntry entry;
  };
  std::vector<Added> added_;

  static std::size_t hashOf(KeySpace space, std::string_view key) noexcept;
  // The slot of `key` in `space`: the one that holds it, or the free one where it would go.
  std::size_t slotOf(KeySpace space, std::string_view key, std::size_t hash) const noexcept;
  void growSlots();
};

// Everything the index knows of one text, looked up once for all categories:
// the entries of its exact text, its symbol key (case kept and in any case)
// and its folded form with its plural forms, and for each prefix it begins
// with, the entries of what follows. Holds views of the index and of the
// text only; allocates nothing.
class NameMatches {
 public:
  NameMatches(const NameIndex& index, std::string_view text) noexcept;

  std::string_view text() const noexcept { return text_; }
  NameEntries exact() const noexcept { return exact_; }    // identifiers and spelled-out names
  NameEntries symbol() const noexcept { return symbol_; }  // symbols, case kept
  NameEntries code() const noexcept { return code_; }      // symbols of codes, any case
  NameEntries folded() const noexcept { return folded_; }  // folded names and plurals
  // The plurals of the folded text less one trailing separator ("metres "),
  // which the plural rule reads as the text without it.
  NameEntries pluralTrimmed() const noexcept { return pluralTrimmed_; }

  // A prefix the text begins with, and the entries of what follows it.
  struct Prefixed {
    const NamePrefix* prefix = nullptr;
    bool bySymbol = false;  // a prefix symbol begins the text: `symbol` holds the rest's entries
    bool byWord = false;    // a prefix word begins the folded text: `word` and `wordTrimmed` do
    NameEntries symbol, word, wordTrimmed;
  };
  std::span<const Prefixed> prefixes() const noexcept { return {prefixed_.data(), prefixedCount_}; }

  // False when no entry above belongs to category `c`: no rule can find the
  // text there.
  bool mayName(std::size_t c) const noexcept { return categories_.test(c); }

 private:
  void note(NameEntries entries) noexcept;

  std::bitset<NameIndex::kMostCategories> categories_;
  std::string_view text_;
  NameEntries exact_, symbol_, code_, folded_, pluralTrimmed_;
  std::array<Prefixed, NameIndex::kMostPrefixes> prefixed_;
  std::size_t prefixedCount_ = 0;
};

// The entries of `entries` that belong to category `category`.
NameEntries entriesOf(NameEntries entries, std::size_t category) noexcept;

}  // namespace borvale::internal
