// How unit names compare, for the catalog's lookups and the name resolution
// built on them: the folded form of identifiers and spelled-out names, the
// plural rule, symbols with their one equivalence, nearness for suggestions,
// and the way a unit is written in a message.
//
//   FoldedName("Kilometers").view()              // "kilometres"
//   isPluralOf("feet-per-second", "foot-per-second")   // true
//   sameSymbol("\u03BCs", "\u00B5s")              // true: Greek mu, micro sign
//   SymbolKey("\u03BCs").view()                   // "\u00B5s", as "µs" gives
//   sameSymbol("Mg", "mg")                        // false: case is meaning
//
// Each rule is written once here; an index that looks names up by key (the
// folded form, the symbol key, every plural of a name) builds its keys with
// the same functions, so that it finds exactly what a comparison would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVUnitCatalog.h"

namespace borvale::inline v1::internal {

// `text` as identifiers and spelled-out names are compared: ASCII letters in
// lower case, space and underscore as hyphens, the micro sign as the Greek
// mu, and the American "meter", "liter" and "deka" as "metre", "litre" and
// "deca". Folding keeps the length, so it fills a buffer and never allocates.
class FoldedName {
 public:
  explicit FoldedName(std::string_view text) noexcept;
  // False for text longer than any name may be (BVUnitCatalog::kLongestName):
  // it matches nothing.
  bool fits() const noexcept { return fits_; }
  std::string_view view() const noexcept { return {text_, size_}; }

 private:
  char text_[BVUnitCatalog::kLongestName];
  std::size_t size_ = 0;
  bool fits_ = false;
};

// Symbols compare byte for byte, case included, the micro sign (U+00B5) and
// the Greek mu (U+03BC) counting as one letter and space and underscore as a
// hyphen ("fl oz"); `ignoreCase` folds ASCII case too, for catalogs whose
// symbols are codes.
bool sameSymbol(std::string_view a, std::string_view b, bool ignoreCase = false) noexcept;

// The form in which sameSymbol compares `text`: two texts are the same symbol
// exactly when their keys are equal. Like FoldedName it keeps the length and
// fits names up to BVUnitCatalog::kLongestName.
class SymbolKey {
 public:
  explicit SymbolKey(std::string_view text, bool ignoreCase = false) noexcept;
  bool fits() const noexcept { return fits_; }  // false: longer than any symbol
  std::string_view view() const noexcept { return {text_, size_}; }

 private:
  char text_[BVUnitCatalog::kLongestName];
  std::size_t size_ = 0;
  bool fits_ = false;
};

// When `text` begins with `symbol`, compared as sameSymbol does, the length
// of that beginning; otherwise 0.
std::size_t symbolPrefixLength(std::string_view text, std::string_view symbol) noexcept;

// Folded `text` is folded `name` with one of its hyphen-separated words in
// the plural: "metres", "inches", "centuries", "feet", "feet-per-second",
// "pounds-force". The rule adds -s, or -es after s, x, z, ch and sh, turns a
// final consonant and y into -ies, and knows the few irregular plurals of
// the tables' words.
bool isPluralOf(std::string_view text, std::string_view name) noexcept;

// The plurals of one word as isPluralOf accepts them: each is the word's
// first `keep` bytes followed by `ending` ("inch": 4 and "es"; "century": 6
// and "ies"; "foot": 0 and "feet"). Fills `forms` and returns how many.
struct PluralForm {
  std::size_t keep = 0;
  std::string_view ending;
};
inline constexpr std::size_t kMostPluralForms = 3;
std::size_t pluralForms(std::string_view word, PluralForm (&forms)[kMostPluralForms]) noexcept;

// Calls `visit(plural)` for every text that isPluralOf accepts for folded
// `name`: "metres"; "foots" and "feet" for "foot"; "feet-per-second",
// "foot-pers-second" and "foot-per-seconds" for "foot-per-second". The view
// lasts for the call.
template <class Visit>
void forEachPlural(std::string_view name, Visit&& visit) {
  char text[BVUnitCatalog::kLongestName + 4];
  if (name.size() > BVUnitCatalog::kLongestName) return;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t hyphen = name.find('-', start);
    const std::size_t end = hyphen == std::string_view::npos ? name.size() : hyphen;
    PluralForm forms[kMostPluralForms];
    const std::size_t count = pluralForms(name.substr(start, end - start), forms);
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t size = 0;
      const auto put = [&](std::string_view part) {
        for (const char c : part) text[size++] = c;
      };
      put(name.substr(0, start + forms[k].keep));
      put(forms[k].ending);
      put(name.substr(end));
      visit(std::string_view(text, size));
    }
    start = end + 1;
  }
}

// How near `name` (folded inside) is to folded `text`, for "did you mean":
// twice the edit distance when it is at most a third of the text's length
// (and at least two), 3 when the text begins the name ("nautical"), and
// kNotNear otherwise. Lower is nearer.
inline constexpr std::size_t kNotNear = static_cast<std::size_t>(-1);

// A folded name as nearness reads it: the text, and how many of its bytes
// fall in each of a few classes (each letter, each digit, the hyphen, the
// rest in a few groups), which bounds the edit distance from below without
// computing it: an edit changes the counts by two at most.
struct NearName {
  static constexpr std::size_t kClasses = 48;
  std::string_view text;
  std::uint64_t present = 0;  // bit k: a byte of class k
  std::uint8_t counts[kClasses] = {};
};
NearName nearName(std::string_view folded) noexcept;

// The nearness of folded `candidate` to folded `text`, when it is at most
// `limit`; kNotNear when it is not. A limit only spares work: a score at or
// below it is the score nearness gives.
std::size_t nearness(const NearName& text, const NearName& candidate, std::size_t limit = kNotNear) noexcept;

// The nearness of the nearest of `row`'s names, symbols included, to folded
// `text`, under `limit` as above.
std::size_t rowNearness(const NearName& text, const BVUnitDescription& row, std::size_t limit = kNotNear);

// The suggestions of a failed lookup: of the ids offered with their scores,
// at most three, none more than one point worse than the best, best first
// and of equal scores the lowest id (the first row), so that a name one step
// away hides those two steps away. Offers may come in any order, an id more
// than once (its best score counts); limit() is the worst score that could
// still be chosen, for the next offer's nearness.
class NearestChoice {
 public:
  void offer(std::size_t score, std::size_t id);
  std::size_t limit() const noexcept { return best_ == kNotNear ? kNotNear - 1 : best_ + 1; }
  std::vector<std::size_t> chosen() const;

 private:
  struct Scored {
    std::size_t score, id;
  };
  std::vector<Scored> offers_;
  std::size_t best_ = kNotNear;
};

// A unit as messages write it: "mile (mi, miles)", or with a prefix
// "kilopascal (kPa)"; the bare identifier when it has no other name.
void appendUnitDescription(std::string& out, const BVUnitDescription& row, const BVUnitDescription* prefix = nullptr);

// "a", "a or b", "a, b or c" (or "a, b and c"): `count` items, the k-th
// written by `item(k)`.
template <class Item>
void appendAlternatives(std::string& out, std::size_t count, Item&& item, std::string_view last = " or ") {
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) out += k + 1 == count ? last : ", ";
    item(k);
  }
}

}  // namespace borvale::internal
