// How unit names compare, for the catalog's lookups and the name resolution
// built on them: the folded form of identifiers and spelled-out names, the
// plural rule, symbols with their one equivalence, nearness for suggestions,
// and the way a unit is written in a message.
//
//   FoldedName("Kilometers").view()              // "kilometres"
//   isPluralOf("feet-per-second", "foot-per-second")   // true
//   sameSymbol("\u03BCs", "\u00B5s")              // true: Greek mu, micro sign
//   sameSymbol("Mg", "mg")                        // false: case is meaning
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

// When `text` begins with `symbol`, compared as sameSymbol does, the length
// of that beginning; otherwise 0.
std::size_t symbolPrefixLength(std::string_view text, std::string_view symbol) noexcept;

// Folded `text` is folded `name` with one of its hyphen-separated words in
// the plural: "metres", "inches", "centuries", "feet", "feet-per-second",
// "pounds-force". The rule adds -s, or -es after s, x, z, ch and sh, turns a
// final consonant and y into -ies, and knows the few irregular plurals of
// the tables' words.
bool isPluralOf(std::string_view text, std::string_view name) noexcept;

// How near `name` (folded inside) is to folded `text`, for "did you mean":
// twice the edit distance when it is at most a third of the text's length
// (and at least two), 3 when the text begins the name ("nautical"), and
// kNotNear otherwise. Lower is nearer.
inline constexpr std::size_t kNotNear = static_cast<std::size_t>(-1);
std::size_t nearness(std::string_view text, std::string_view name);

// The nearness of the nearest of `row`'s names, symbols included, to folded
// `text`.
std::size_t rowNearness(std::string_view text, const BVUnitDescription& row);

// Of scored suggestions, sorted best first, how many to offer: at most
// three, none more than one point worse than the best, so that a name one
// step away hides those two steps away.
template <class Scored>
std::size_t nearestCount(const Scored& sorted) {
  std::size_t k = 0;
  while (k < sorted.size() && k < 3 && sorted[k].score <= sorted[0].score + 1) ++k;
  return k;
}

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
