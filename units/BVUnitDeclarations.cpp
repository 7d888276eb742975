#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "units/BVUnits.h"

namespace borvale::inline v1::internal {
namespace {

constexpr std::size_t kCount = std::size(kUnitDeclarations);

// Every declaration evaluated once, by the compiler: a relation that does
// not parse, names a unit that is not declared, or is circular stops the
// build here.
constexpr std::array<BVDeclaredUnit, kCount> evaluateAll() {
  std::array<std::optional<BVDeclaredUnit>, kCount> memo{};
  std::array<BVDeclaredUnit, kCount> units{};
  for (std::size_t i = 0; i < kCount; ++i) units[i] = declarations::evaluate(i, memo);
  return units;
}
constexpr std::array<BVDeclaredUnit, kCount> kDeclared = evaluateAll();

// The indices of the declarations with a non-empty key, sorted by it.
template <class Key>
constexpr auto sortedBy(Key key) {
  std::array<std::size_t, kCount> order{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kCount; ++i)
    if (!key(kUnitDeclarations[i]).empty()) order[n++] = i;
  std::sort(order.begin(), order.begin() + n,
            [&](std::size_t a, std::size_t b) { return key(kUnitDeclarations[a]) < key(kUnitDeclarations[b]); });
  return std::pair{order, n};
}
constexpr auto identifierOf = [](const BVUnitDeclaration& d) { return d.identifier; };
constexpr auto cldrOf = [](const BVUnitDeclaration& d) { return d.cldr; };
constexpr auto kByIdentifier = sortedBy(identifierOf);
constexpr auto kByCldr = sortedBy(cldrOf);

// No key twice: an identifier names one unit, and so does a CLDR identifier.
template <class Key>
constexpr bool unique(const std::pair<std::array<std::size_t, kCount>, std::size_t>& sorted, Key key) {
  for (std::size_t i = 1; i < sorted.second; ++i)
    if (key(kUnitDeclarations[sorted.first[i - 1]]) == key(kUnitDeclarations[sorted.first[i]])) return false;
  return true;
}
static_assert(kByIdentifier.second == kCount, "every unit has an identifier");
static_assert(unique(kByIdentifier, identifierOf), "two units share an identifier");
static_assert(unique(kByCldr, cldrOf), "two units share a CLDR identifier");

template <class Key>
const BVDeclaredUnit* find(const std::pair<std::array<std::size_t, kCount>, std::size_t>& sorted, Key key,
                           std::string_view wanted) noexcept {
  const auto end = sorted.first.begin() + static_cast<std::ptrdiff_t>(sorted.second);
  const auto at = std::lower_bound(sorted.first.begin(), end, wanted,
                                   [&](std::size_t i, std::string_view w) { return key(kUnitDeclarations[i]) < w; });
  return at != end && key(kUnitDeclarations[*at]) == wanted ? &kDeclared[*at] : nullptr;
}

}  // namespace

std::span<const BVDeclaredUnit> declaredUnits() noexcept { return kDeclared; }

const BVDeclaredUnit* findDeclaredUnit(std::string_view identifier) noexcept {
  return find(kByIdentifier, identifierOf, identifier);
}

const BVDeclaredUnit* findDeclaredUnitByCldr(std::string_view cldr) noexcept { return find(kByCldr, cldrOf, cldr); }

}  // namespace borvale::internal
