#include "core/internal/BVNameMatching.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace borvale::inline v1::internal {
namespace {

constexpr unsigned char kMicroSign[] = {0xC2, 0xB5};  // U+00B5
constexpr unsigned char kGreekMu[] = {0xCE, 0xBC};    // U+03BC

// Whether a micro sign or a Greek mu starts at `s[i]`; both take two bytes.
bool muAt(std::string_view s, std::size_t i) noexcept {
  if (i + 1 >= s.size()) return false;
  const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
  return (a == kMicroSign[0] && b == kMicroSign[1]) || (a == kGreekMu[0] && b == kGreekMu[1]);
}

char lowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Space and underscore stand for a hyphen in every kind of name.
char hyphenated(char c) noexcept { return c == ' ' || c == '_' ? '-' : c; }

// Spellings folded to one, each pair of the same length so that folding
// keeps the length.
constexpr struct {
  std::string_view from, to;
} kSpellings[] = {{"meter", "metre"}, {"liter", "litre"}, {"deka", "deca"}};

constexpr struct {
  std::string_view singular, plural;
} kIrregularPlurals[] = {{"foot", "feet"}, {"millennium", "millennia"}};

bool isVowel(char c) noexcept { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool wordIsPluralOf(std::string_view word, std::string_view singular) noexcept {
  for (const auto& irregular : kIrregularPlurals)
    if (singular == irregular.singular && word == irregular.plural) return true;
  if (singular.empty() || !word.starts_with(singular.substr(0, singular.size() - 1))) return false;
  const std::string_view ending = word.substr(singular.size() - 1);  // from the singular's last letter on
  const char last = singular.back();
  if (ending.size() == 2 && ending[0] == last && ending[1] == 's') return true;  // metre → metres
  const bool sibilant = last == 's' || last == 'x' || last == 'z' || singular.ends_with("ch") || singular.ends_with("sh");
  if (sibilant && ending.size() == 3 && ending[0] == last && ending.substr(1) == "es") return true;  // inch → inches
  return last == 'y' && singular.size() >= 2 && !isVowel(singular[singular.size() - 2]) && ending == "ies";
}

// The next hyphen-separated word of `rest`, which loses it and its hyphen.
std::string_view nextWord(std::string_view& rest) noexcept {
  const auto hyphen = rest.find('-');
  const std::string_view word = rest.substr(0, hyphen);
  rest.remove_prefix(hyphen == std::string_view::npos ? rest.size() : hyphen + 1);
  return word;
}

// Optimal string alignment distance over bytes: insertions, deletions,
// substitutions and swaps of two neighbours each cost one ("mlie" is one step
// from "mile"). Both are folded names, so rows of kLongestName + 1 suffice.
std::size_t editDistance(std::string_view a, std::string_view b) noexcept {
  using Row = std::array<std::size_t, BVUnitCatalog::kLongestName + 1>;
  const std::size_t n = a.size(), m = b.size();
  Row before{}, previous{}, current{};
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[j - 2] + 1);
      current[j] = best;
    }
    before = previous;
    previous = current;
  }
  return previous[m];
}

}  // namespace

FoldedName::FoldedName(std::string_view text) noexcept {
  if (text.size() > sizeof text_) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (muAt(text, i)) {
      std::memcpy(text_ + i, kGreekMu, 2);
      ++i;
      continue;
    }
    text_[i] = lowerAscii(hyphenated(text[i]));
  }
  size_ = text.size();
  for (const auto& spelling : kSpellings) {
    for (std::size_t at = view().find(spelling.from); at != std::string_view::npos;
         at = view().find(spelling.from, at + spelling.to.size()))
      std::memcpy(text_ + at, spelling.to.data(), spelling.to.size());
  }
  fits_ = true;
}

bool sameSymbol(std::string_view a, std::string_view b, bool ignoreCase) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (muAt(a, i) && muAt(b, i)) {
      ++i;
      continue;
    }
    const char x = hyphenated(a[i]), y = hyphenated(b[i]);
    if (ignoreCase ? lowerAscii(x) != lowerAscii(y) : x != y) return false;
  }
  return true;
}

std::size_t symbolPrefixLength(std::string_view text, std::string_view symbol) noexcept {
  if (symbol.empty() || text.size() < symbol.size()) return 0;
  return sameSymbol(text.substr(0, symbol.size()), symbol) ? symbol.size() : 0;
}

bool isPluralOf(std::string_view text, std::string_view name) noexcept {
  bool plural = false;
  while (!text.empty() || !name.empty()) {
    if (text.empty() || name.empty()) return false;
    const std::string_view word = nextWord(text), singular = nextWord(name);
    if (word == singular) continue;
    if (plural || !wordIsPluralOf(word, singular)) return false;
    plural = true;
  }
  return plural;
}

std::size_t nearness(std::string_view text, std::string_view name) {
  const FoldedName folded(name);
  if (!folded.fits()) return kNotNear;
  const std::string_view candidate = folded.view();
  std::size_t score = kNotNear;
  const std::size_t allowed = std::max<std::size_t>(2, text.size() / 3);
  // The distance is at least the difference of the lengths.
  const std::size_t apart = text.size() > candidate.size() ? text.size() - candidate.size() : candidate.size() - text.size();
  if (apart <= allowed && text.size() <= BVUnitCatalog::kLongestName)
    if (const std::size_t distance = editDistance(text, candidate); distance <= allowed) score = 2 * distance;
  if (text.size() >= 2 && candidate.size() > text.size() && candidate.starts_with(text))
    score = std::min<std::size_t>(score, 3);
  return score;
}

std::size_t rowNearness(std::string_view text, const BVUnitDescription& row) {
  std::size_t best = nearness(text, row.identifier);
  for (const std::string_view list : {row.symbols, row.names})
    for (const std::string_view name : BVWords(list)) best = std::min(best, nearness(text, name));
  return best;
}

void appendUnitDescription(std::string& out, const BVUnitDescription& row, const BVUnitDescription* prefix) {
  const std::string_view prefixSymbol = prefix != nullptr ? *BVWords(prefix->symbols).begin() : std::string_view();
  if (prefix != nullptr) out += prefix->identifier;
  out += row.identifier;
  bool first = true;
  const auto add = [&](std::string_view name) {
    out += first ? " (" : ", ";
    first = false;
    out += name;
  };
  for (const std::string_view symbol : BVWords(row.symbols)) {
    if (prefix == nullptr) {
      add(symbol);
    } else if (!prefixSymbol.empty()) {
      add(std::string(prefixSymbol) + std::string(symbol));
    }
  }
  if (prefix == nullptr)
    for (const std::string_view name : BVWords(row.names)) add(name);
  if (!first) out += ')';
}

}  // namespace borvale::internal
