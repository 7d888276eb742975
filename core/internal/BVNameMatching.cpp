#include "core/internal/BVNameMatching.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <tuple>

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
  PluralForm forms[kMostPluralForms];
  const std::size_t count = pluralForms(singular, forms);
  for (std::size_t k = 0; k < count; ++k)
    if (word.size() == forms[k].keep + forms[k].ending.size() && word.starts_with(singular.substr(0, forms[k].keep)) &&
        word.ends_with(forms[k].ending))
      return true;
  return false;
}

// The next hyphen-separated word of `rest`, which loses it and its hyphen.
std::string_view nextWord(std::string_view& rest) noexcept {
  const auto hyphen = rest.find('-');
  const std::string_view word = rest.substr(0, hyphen);
  rest.remove_prefix(hyphen == std::string_view::npos ? rest.size() : hyphen + 1);
  return word;
}

// The byte of `s` at `i` as symbols compare: a hyphen for space and
// underscore, ASCII lower case when `ignoreCase`, and both bytes of a Greek mu
// read as the micro sign's. The second byte of a mu is never the first of
// one, so each byte is read alike wherever a comparison starts.
char symbolByte(std::string_view s, std::size_t i, bool ignoreCase) noexcept {
  if (muAt(s, i)) return static_cast<char>(kMicroSign[0]);
  if (i > 0 && muAt(s, i - 1)) return static_cast<char>(kMicroSign[1]);
  const char c = hyphenated(s[i]);
  return ignoreCase ? lowerAscii(c) : c;
}

// Optimal string alignment distance over bytes: insertions, deletions,
// substitutions and swaps of two neighbours each cost one ("mlie" is one step
// from "mile"), when it is at most `limit`; otherwise any value above it.
// Both are folded names, so rows of kLongestName + 1 suffice. Only the cells
// within `limit` of the diagonal can lead to a distance within it, so a row
// computes those alone, between cells that read as too far; the work stops
// once a whole row is past the limit.
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit) noexcept {
  limit = std::min(limit, BVUnitCatalog::kLongestName);
  const std::size_t n = a.size(), m = b.size();
  if (n > BVUnitCatalog::kLongestName || m > BVUnitCatalog::kLongestName) return limit + 1;
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  using Row = std::array<std::uint8_t, BVUnitCatalog::kLongestName + 2>;
  const std::size_t far = std::min<std::size_t>(limit + 1, 0xFF);
  const auto capped = [far](std::size_t v) { return static_cast<std::uint8_t>(std::min(v, far)); };
  Row rows[3];
  Row* before = &rows[0];
  Row* previous = &rows[1];
  Row* current = &rows[2];
  for (std::size_t j = 0; j <= m; ++j) (*previous)[j] = capped(j);
  for (std::size_t i = 1; i <= n; ++i) {
    const std::size_t lo = i > limit ? i - limit : 1, hi = std::min(m, i + limit);
    (*current)[lo - 1] = lo == 1 ? capped(i) : static_cast<std::uint8_t>(far);
    if (hi < m) (*current)[hi + 1] = static_cast<std::uint8_t>(far);
    std::size_t rowBest = lo == 1 ? capped(i) : far;
    for (std::size_t j = lo; j <= hi; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t best = std::min({std::size_t{(*previous)[j]} + 1, std::size_t{(*current)[j - 1]} + 1,
                                   std::size_t{(*previous)[j - 1]} + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        best = std::min(best, std::size_t{(*before)[j - 2]} + 1);
      (*current)[j] = capped(best);
      rowBest = std::min<std::size_t>(rowBest, (*current)[j]);
    }
    if (rowBest > limit) return limit + 1;
    Row* const spare = before;
    before = previous;
    previous = current;
    current = spare;
  }
  return (*previous)[m];
}

// The class of a byte, for NearName::counts: the letters, the digits, the
// hyphen, and every other byte in one of the last eleven by its low bits.
std::size_t byteClass(char c) noexcept {
  if (c >= 'a' && c <= 'z') return static_cast<std::size_t>(c - 'a');
  if (c >= '0' && c <= '9') return 26 + static_cast<std::size_t>(c - '0');
  if (c == '-') return 36;
  return 37 + static_cast<unsigned char>(c) % 11;
}

// The least edit distance that the counts of two names allow, when it is at
// most `most`; otherwise more than `most`. A class one name has and the other
// lacks counts one at least, so the classes present decide most pairs before
// the counts are read.
std::size_t distanceAtLeast(const NearName& a, const NearName& b, std::size_t most) noexcept {
  std::uint64_t apart = a.present ^ b.present;
  std::size_t total = 0;
  for (; apart != 0 && total <= 2 * most; apart &= apart - 1) ++total;
  if (total > 2 * most) return most + 1;
  total = 0;
  for (std::uint64_t either = a.present | b.present; either != 0; either &= either - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(either));
    total += a.counts[k] > b.counts[k] ? a.counts[k] - b.counts[k] : b.counts[k] - a.counts[k];
  }
  return (total + 1) / 2;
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
  for (std::size_t i = 0; i < a.size(); ++i)
    if (symbolByte(a, i, ignoreCase) != symbolByte(b, i, ignoreCase)) return false;
  return true;
}

SymbolKey::SymbolKey(std::string_view text, bool ignoreCase) noexcept {
  if (text.size() > sizeof text_) return;
  for (std::size_t i = 0; i < text.size(); ++i) text_[i] = symbolByte(text, i, ignoreCase);
  size_ = text.size();
  fits_ = true;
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

std::size_t pluralForms(std::string_view word, PluralForm (&forms)[kMostPluralForms]) noexcept {
  std::size_t count = 0;
  for (const auto& irregular : kIrregularPlurals)
    if (word == irregular.singular) forms[count++] = {0, irregular.plural};
  if (word.empty()) return count;
  forms[count++] = {word.size(), "s"};  // metre → metres
  const char last = word.back();
  if (last == 's' || last == 'x' || last == 'z' || word.ends_with("ch") || word.ends_with("sh"))
    forms[count++] = {word.size(), "es"};  // inch → inches
  else if (last == 'y' && word.size() >= 2 && !isVowel(word[word.size() - 2]))
    forms[count++] = {word.size() - 1, "ies"};  // century → centuries
  return count;
}

NearName nearName(std::string_view folded) noexcept {
  NearName name;
  name.text = folded.substr(0, std::min<std::size_t>(folded.size(), 255));  // counts fit a byte
  for (const char c : name.text) {
    ++name.counts[byteClass(c)];
    name.present |= std::uint64_t{1} << byteClass(c);
  }
  return name;
}

std::size_t nearness(const NearName& text, const NearName& candidate, std::size_t limit) noexcept {
  const std::size_t n = text.text.size(), m = candidate.text.size();
  std::size_t score = kNotNear;
  const std::size_t allowed = std::max<std::size_t>(2, n / 3);
  // Only distances whose score is within the limit count. The distance is at
  // least the difference of the lengths, and at least what the counts of the
  // two names' bytes allow.
  const std::size_t most = std::min(allowed, limit / 2);
  const std::size_t apart = n > m ? n - m : m - n;
  if (apart <= most && n <= BVUnitCatalog::kLongestName && distanceAtLeast(text, candidate, most) <= most)
    if (const std::size_t distance = editDistance(text.text, candidate.text, most); distance <= most)
      score = 2 * distance;
  if (limit >= 3 && n >= 2 && m > n && candidate.text[0] == text.text[0] && candidate.text.starts_with(text.text))
    score = std::min<std::size_t>(score, 3);
  return score;
}

std::size_t rowNearness(const NearName& text, const BVUnitDescription& row, std::size_t limit) {
  std::size_t best = kNotNear;
  const auto consider = [&](std::string_view name) {
    const FoldedName folded(name);
    if (folded.fits()) best = std::min(best, nearness(text, nearName(folded.view()), std::min(limit, best)));
  };
  consider(row.identifier);
  for (const std::string_view list : {row.symbols, row.names})
    for (const std::string_view name : BVWords(list)) consider(name);
  return best;
}

void NearestChoice::offer(std::size_t score, std::size_t id) {
  if (score > limit()) return;
  offers_.push_back({score, id});
  if (score >= best_) return;
  best_ = score;
  std::erase_if(offers_, [this](const Scored& offer) { return offer.score > limit(); });
}

std::vector<std::size_t> NearestChoice::chosen() const {
  std::vector<Scored> offers = offers_;
  const auto byScore = [](const Scored& a, const Scored& b) { return std::tie(a.score, a.id) < std::tie(b.score, b.id); };
  std::sort(offers.begin(), offers.end(), byScore);
  std::vector<std::size_t> ids;
  for (const Scored& offer : offers) {
    if (ids.size() == 3 || offer.score > limit()) break;
    if (std::find(ids.begin(), ids.end(), offer.id) == ids.end()) ids.push_back(offer.id);
  }
  return ids;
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
