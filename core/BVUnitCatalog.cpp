#include "borvale/BVUnitCatalog.h"

#include <algorithm>

#include "borvale/BVQuoted.h"

namespace borvale {
namespace {

// ---- Walking the names of a row --------------------------------------------

// Calls `visit(word)` for each word of a space-separated list, stopping early
// when it returns true; returns whether one did.
template <class Visit>
bool anyWord(std::string_view list, Visit&& visit) {
  while (!list.empty()) {
    const auto space = list.find(' ');
    const std::string_view word = list.substr(0, space);
    if (!word.empty() && visit(word)) return true;
    if (space == std::string_view::npos) break;
    list.remove_prefix(space + 1);
  }
  return false;
}

// The same for the identifier, every symbol and every spelled-out name of
// `unit`.
template <class Visit>
bool anyName(const BVUnitDescription& unit, Visit&& visit) {
  return visit(unit.identifier) || anyWord(unit.symbols, visit) || anyWord(unit.names, visit);
}

// A symbol or spelled-out name of `unit` written exactly as `text`.
bool listsExactly(const BVUnitDescription& unit, std::string_view text) {
  const auto same = [&](std::string_view word) { return word == text; };
  return anyWord(unit.symbols, same) || anyWord(unit.names, same);
}

// ---- The relaxed form of a name --------------------------------------------
// Read one "letter" at a time, so that names compare in place without a
// folded copy: ASCII lower case, space and underscore as a hyphen, and the
// micro sign (U+00B5, C2 B5) as the Greek mu (U+03BC, CE BC). Every other
// byte stands for itself.

constexpr unsigned kMu = 0x3BC;

unsigned nextFolded(std::string_view s, std::size_t& i) noexcept {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xB5) {
    i += 2;
    return kMu;
  }
  if (c == 0xCE && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) {
    i += 2;
    return kMu;
  }
  ++i;
  if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
  if (c == ' ' || c == '_') return '-';
  return c;
}

bool equalRelaxed(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (nextFolded(a, i) != nextFolded(b, j)) return false;
  }
  return i == a.size() && j == b.size();
}

std::vector<unsigned> folded(std::string_view s) {
  std::vector<unsigned> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(nextFolded(s, i));
  return out;
}

// Optimal string alignment distance: insertions, deletions, substitutions and
// swaps of two neighbours each cost one ("mlie" is one step from "mile").
std::size_t editDistance(const std::vector<unsigned>& a, const std::vector<unsigned>& b) {
  const std::size_t n = a.size(), m = b.size();
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) best = std::min(best, before[j - 2] + 1);
      current[j] = best;
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[m];
}

// ---- Messages ----------------------------------------------------------------

// "mile (mi, miles)", or the bare identifier of a unit without symbols.
void appendUnit(std::string& out, const BVUnitDescription& unit) {
  out += unit.identifier;
  if (unit.symbols.empty() && unit.names.empty()) return;
  out += " (";
  bool first = true;
  anyName(unit, [&](std::string_view name) {
    if (name.data() == unit.identifier.data()) return false;  // the identifier itself
    if (!first) out += ", ";
    out += name;
    first = false;
    return false;
  });
  out += ')';
}

}  // namespace

BVUnitLookup BVUnitCatalog::find(std::string_view text) const {
  BVUnitLookup lookup;
  if (text.empty()) return lookup;

  // 1. Exact. Identifiers are unique within a category, so an identifier
  //    always finds its own unit, whatever symbols other units list.
  for (std::size_t i = 0; i < units_.size(); ++i) {
    if (units_[i].identifier == text) {
      lookup.found = true;
      lookup.index = i;
      return lookup;
    }
  }
  // One rule of matching over all units: true when it settled the lookup
  // (one unit fits, or several do).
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
  if (settle([&](const BVUnitDescription& unit) { return listsExactly(unit, text); })) return lookup;

  // 2. Relaxed: counts only when it points at one unit.
  if (settle([&](const BVUnitDescription& unit) {
        return anyName(unit, [&](std::string_view name) { return equalRelaxed(name, text); });
      }))
    return lookup;

  // 3. Not found: the nearest names, for the message. A name is near when a
  //    few edits turn one into the other (at most one per three letters, and
  //    at least two allowed), or when the text begins it ("nautical").
  const std::vector<unsigned> wanted = folded(text);
  const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 3);
  struct Near {
    std::size_t score;  // twice the distance; 3 for a beginning
    std::size_t index;
  };
  std::vector<Near> near;
  for (std::size_t i = 0; i < units_.size(); ++i) {
    std::size_t best = SIZE_MAX;
    anyName(units_[i], [&](std::string_view name) {
      const std::vector<unsigned> candidate = folded(name);
      const std::size_t distance = editDistance(wanted, candidate);
      if (distance <= allowed) best = std::min(best, 2 * distance);
      if (wanted.size() >= 2 && candidate.size() > wanted.size() &&
          std::equal(wanted.begin(), wanted.end(), candidate.begin()))
        best = std::min<std::size_t>(best, 3);
      return false;
    });
    if (best != SIZE_MAX) near.push_back({best, i});
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.score < b.score; });
  // Only the closest few: a name one step away hides those two steps away.
  for (std::size_t k = 0; k < near.size() && k < 3 && near[k].score <= near[0].score + 1; ++k)
    lookup.candidates.push_back(near[k].index);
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
  const std::size_t count = lookup.candidates.size();
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) message += k + 1 == count ? " or " : ", ";
    const std::uint64_t index = lookup.candidates[k];
    if (index < units_.size()) appendUnit(message, units_[index]);
  }
  if (!lookup.ambiguous) message += '?';
  return message;
}

}  // namespace borvale
