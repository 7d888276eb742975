// Every unit the library knows, declared once (units/BVUnits.def), and what
// its declaration gives: its exact factor to SI and its dimension, both
// derived by the compiler from the relation the declaration is written as.
//
//   {.group = "length", .identifier = "foot", .symbols = "ft", .names = "feet",
//    .definition = "0.3048 m, international foot (1959)", .source = "NIST SP 811 (2008) B.8",
//    .cldr = "foot"},
//
//   constexpr BVDeclaredUnit foot = declaredUnit("foot");
//   foot.factor                    // 1905/6250 (0.3048) m
//   foot.dimension                 // BVDimension::length()
//   declaredUnit("knot").factor    // 463/900 m/s: "nautical-mile/h"
//   declaredUnit("degree").factor  // π/180 rad
//
// A relation ("0.3048 m", "1/16 lb", "lbf·s²/ft", "648000/π au") multiplies
// numbers, π and unit names, each optionally raised to a superscript power
// (², ³, ⁻¹), and parenthesised groups; a multiplication sign (× · * ⋅) and
// a space multiply, "/" divides by the next factor alone. Whatever follows
// ", " is a note on the choice or the standard, shown with the relation. A
// name is an identifier or a symbol of exactly one other declaration, the SI
// prefixes of the magnitude table aside ("m" is the metre); with a power, a
// symbol that already carries it ("ft²") is taken first. Names and signs
// follow units/BVUnitCharacters.h. A declaration that names itself, directly
// or not, or a name that fits two units, stops the build.
//
// Internal to the library: the layers above read declarations through
// units/BVUnits.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "borvale/BVDimension.h"
#include "borvale/BVUnitCatalog.h"
#include "units/BVExactFactor.h"
#include "units/BVUnitCharacters.h"

namespace borvale::inline v1::internal {

// How a unit converts.
enum class BVUnitKind : std::uint8_t {
  linear,               // through its factor
  prefix,               // a plain number whose symbol is an SI prefix (the
                        // magnitude table): "k" is read as kilo only before a unit
  absoluteTemperature,  // a scale with a zero of its own: through its factor
                        // and its zero, or as a difference inside a product
  currency,             // through exchange rates, at run time
};

// Which prefixes a unit takes, as a name resolver reads them.
enum class BVPrefixes : std::uint8_t {
  none,
  si,                    // every SI prefix, yocto (y) to yotta (Y)
  siMultiples,           // the SI prefixes from deca (da) up
  siMultiplesAndBinary,  // those and the binary ones, kibi (Ki) to exbi (Ei)
};

// One unit, as units/BVUnits.def writes it.
struct BVUnitDeclaration {
  // Where the unit is listed: a category ("length") or a quantity ("amount").
  std::string_view group;
  // Unique among all declarations, lower case with hyphens: "nautical-mile-uk".
  std::string_view identifier;
  // Space-separated; case is meaning ("Mb" megabit, "MB" megabyte).
  std::string_view symbols = {};
  // Spelled-out names and irregular plurals, space-separated ("feet").
  std::string_view names = {};
  // The relation that defines the unit, then optionally ", " and a note:
  // "0.3048 m, international foot (1959)". A base unit writes "SI base
  // unit" or "base unit" and gives its dimension; an absolute temperature
  // scale writes how its reading follows from another's: "°C × 1.8 + 32",
  // "K − 273.15". Empty for a currency.
  std::string_view definition = {};
  // The document the definition is taken from: "NIST SP 811 (2008) B.8".
  std::string_view source = {};
  BVPrefixes prefixes = BVPrefixes::none;
  // Its Unicode CLDR identifier, where CLDR has one: "kilometer-per-hour".
  std::string_view cldr = {};
  BVUnitKind kind = BVUnitKind::linear;
  // A base unit's dimension; for any other, when given, the build checks
  // that the relation has it.
  std::optional<BVDimension> dimension = {};
};

// A declaration with what its relation gives.
struct BVDeclaredUnit {
  const BVUnitDeclaration* declaration = nullptr;
  // One unit in SI units (currencies: one; their rates come at run time). For
  // a temperature scale, the size of its degree in kelvins.
  BVExactFactor factor = 1;
  BVDimension dimension = {};
  // For a temperature scale, its zero in kelvins (273.15 for Celsius,
  // 45967/180 for Fahrenheit): kelvins = reading × factor + zero. Zero
  // for every other unit.
  BVExactFactor zero = 0;
};

// The declarations name kinds and prefixes bare ("si", "prefix").
namespace table {
using enum BVUnitKind;
using enum BVPrefixes;
inline constexpr BVUnitDeclaration kUnitDeclarations[] = {
#include "units/BVUnits.def"
};
}  // namespace table
using table::kUnitDeclarations;

namespace declarations {

inline constexpr std::size_t kCount = std::size(kUnitDeclarations);

constexpr bool isBaseDefinition(std::string_view relation) {
  return relation == "SI base unit" || relation == "base unit";
}

// The relation of a definition: the text before its note.
constexpr std::string_view relationOf(std::string_view definition) {
  return definition.substr(0, definition.find(", "));
}

// `name` as a relation reads it: `text` followed by `suffix` ("ft" and "²").
struct Name {
  std::string_view text;
  std::string_view suffix = {};
};

// <0, 0 or >0 as `word` sorts before, with or after the name.
constexpr int compare(std::string_view word, const Name& name) {
  if (const int c = word.substr(0, name.text.size()).compare(name.text); c != 0) return c;
  return word.substr(name.text.size()).compare(name.suffix);  // the word begins with the text
}

// Every identifier and symbol of every declaration, sorted, so that a name
// is found by binary search: the compiler builds it once per translation
// unit, where a search through the declarations for each name of each
// relation would take it seconds.
struct NameEntry {
  std::string_view name;
  std::size_t unit = kCount;
  bool identifier = false;
};
constexpr std::size_t countNames() {
  std::size_t n = 0;
  for (const BVUnitDeclaration& unit : kUnitDeclarations) {
    ++n;
    for ([[maybe_unused]] const std::string_view symbol : BVWords(unit.symbols)) ++n;
  }
  return n;
}
constexpr std::array<NameEntry, countNames()> sortedNames() {
  std::array<NameEntry, countNames()> entries{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    entries[n++] = {kUnitDeclarations[i].identifier, i, true};
    for (const std::string_view symbol : BVWords(kUnitDeclarations[i].symbols)) entries[n++] = {symbol, i, false};
  }
  std::sort(entries.begin(), entries.end(), [](const NameEntry& a, const NameEntry& b) {
    return a.name != b.name ? a.name < b.name : a.unit < b.unit;
  });
  return entries;
}
inline constexpr auto kNames = sortedNames();

// The first entry that does not sort before `name`.
constexpr const NameEntry* firstNotBefore(const Name& name) {
  return std::lower_bound(kNames.begin(), kNames.end(), name,
                          [](const NameEntry& e, const Name& n) { return compare(e.name, n) < 0; });
}

// The index of the declaration whose identifier is `identifier`, or kCount.
constexpr std::size_t indexOf(std::string_view identifier) {
  for (const NameEntry* e = firstNotBefore({identifier}); e != kNames.end() && e->name == identifier; ++e)
    if (e->identifier) return e->unit;
  return kCount;
}

// The declaration a name stands for in the relation of `self` (kCount for a
// relation of no declaration), or kCount when none has it; the SI prefixes
// of the magnitude table are not units here ("m" is the metre), and a name
// that two units have throws.
constexpr std::size_t resolve(std::size_t self, const Name& name) {
  std::size_t found = kCount;
  for (const NameEntry* e = firstNotBefore(name); e != kNames.end() && compare(e->name, name) == 0; ++e) {
    if (e->unit == self || e->unit == found || kUnitDeclarations[e->unit].kind == BVUnitKind::prefix) continue;
    if (found != kCount) throw std::invalid_argument("a name in a relation that two units have");
    found = e->unit;  // a unit whose symbol is its identifier counts once: its entries are adjacent
  }
  return found;
}

// A factor with its dimension: what a relation, or a part of it, is worth.
struct Term {
  BVExactFactor factor = 1;
  BVDimension dimension = {};

  constexpr Term power(int n) const { return {factor.power(n), dimension.power(n)}; }
  friend constexpr Term operator*(const Term& a, const Term& b) {
    return {a.factor * b.factor, a.dimension * b.dimension};
  }
  friend constexpr Term operator/(const Term& a, const Term& b) {
    return {a.factor / b.factor, a.dimension / b.dimension};
  }
};

// Reads one relation. `unit(index)` is the value of another declaration.
//
// The compiler runs this reader, not the expression grammar above the
// tables (quantity/): a table's multipliers are constants built from these
// relations, and a relation that does not read fails the build rather than
// a lookup at run time. Both read characters by the one set of rules in
// units/BVUnitCharacters.h.
template <class UnitValue>
class RelationReader {
 public:
  constexpr RelationReader(std::size_t self, std::string_view text, UnitValue& unit)
      : self_(self), text_(text), unit_(unit) {}

  constexpr Term product() {
    Term value = factor();
    for (skipSpace(); pos_ < text_.size() && text_[pos_] != ')'; skipSpace()) {
      const bool divide = text_[pos_] == '/';
      if (const Utf8Character c = decodeUtf8(text_, pos_); divide || isTimes(c.codePoint)) pos_ += c.length;
      const Term next = factor();
      value = divide ? value / next : value * next;
    }
    return value;
  }

  constexpr bool atEnd() {
    skipSpace();
    return pos_ == text_.size();
  }

 private:
  // A superscript power after a factor ("²", "⁻¹"); one when there is none.
  struct Power {
    int n = 1;
    std::string_view text = {};
  };

  constexpr Term factor() {
    skipSpace();
    if (pos_ == text_.size()) throw std::invalid_argument("a relation that ends too early");
    if (text_[pos_] == '(') {
      ++pos_;
      const Term group = product();
      if (pos_ == text_.size() || text_[pos_] != ')') throw std::invalid_argument("a parenthesis not closed");
      ++pos_;
      return group.power(power().n);
    }
    if (isDigit(text_[pos_])) {
      const std::size_t start = pos_;
      skipDigits();
      if (pos_ + 1 < text_.size() && text_[pos_] == '.' && isDigit(text_[pos_ + 1])) {
        ++pos_;
        skipDigits();
      }
      if (pos_ + 1 < text_.size() && text_[pos_] == 'E') {
        const std::size_t mark = pos_++;
        if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
        if (pos_ < text_.size() && isDigit(text_[pos_])) {
          skipDigits();
        } else {
          pos_ = mark;
        }
      }
      const Term number{BVExactFactor::decimal(text_.substr(start, pos_ - start)), BVDimension()};
      return number.power(power().n);
    }
    if (!beginsName(decodeUtf8(text_, pos_).codePoint)) throw std::invalid_argument("an operator where a factor belongs");
    const std::size_t start = pos_;
    pos_ = nameEnd(text_, pos_);
    const std::string_view name = text_.substr(start, pos_ - start);
    const Power p = power();
    if (name == "\u03C0") return Term{BVExactFactor::pi(), BVDimension()}.power(p.n);
    if (p.n != 1) {
      const std::size_t whole = resolve(self_, {name, p.text});
      if (whole != kCount) return unit_(whole);
    }
    const std::size_t unit = resolve(self_, {name});
    if (unit == kCount) throw std::invalid_argument("a name in a relation that no unit has");
    return unit_(unit).power(p.n);
  }

  constexpr Power power() {
    const Superscript s = readSuperscript(text_, pos_);
    if (s.end == pos_) return {};
    if (s.bad) throw std::invalid_argument("a superscript sign without digits");
    const Power p{s.exponent, text_.substr(pos_, s.end - pos_)};
    pos_ = s.end;
    return p;
  }

  constexpr void skipDigits() {
    while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
  }
  constexpr void skipSpace() {
    for (Utf8Character c = decodeUtf8(text_, pos_); c.length > 0 && isSpace(c.codePoint); c = decodeUtf8(text_, pos_))
      pos_ += c.length;
  }

  std::size_t self_;
  std::string_view text_;
  std::size_t pos_ = 0;
  UnitValue& unit_;
};

// What a whole relation is worth.
template <class UnitValue>
constexpr Term readRelation(std::size_t self, std::string_view relation, UnitValue& unit) {
  RelationReader reader(self, relation, unit);
  const Term value = reader.product();
  if (!reader.atEnd()) throw std::invalid_argument("a relation with an unmatched parenthesis");
  return value;
}

// A temperature scale's reading as an affine function of another's:
// "°C × 1.8 + 32" is the Fahrenheit reading from the Celsius one.
struct ScaleRelation {
  std::size_t reference;
  BVExactFactor scale = 1;   // the reading per degree of the reference
  BVExactFactor shift = 0;   // added (or, when `below`, subtracted) last
  bool below = false;
};

constexpr ScaleRelation readScale(std::size_t self, std::string_view text) {
  const std::size_t end = text.find(' ');
  ScaleRelation r{resolve(self, {text.substr(0, end)})};
  if (r.reference == kCount || kUnitDeclarations[r.reference].kind != BVUnitKind::absoluteTemperature)
    throw std::invalid_argument("a temperature scale defined through what is not a scale");
  std::string_view rest = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  const auto number = [&] {
    const std::size_t stop = rest.find(' ');
    const BVExactFactor value = BVExactFactor::decimal(rest.substr(0, stop));
    rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
    return value;
  };
  if (rest.substr(0, 3) == "\u00D7 ") {
    rest.remove_prefix(3);
    r.scale = number();
  }
  if (rest.substr(0, 2) == "+ ") {
    rest.remove_prefix(2);
    r.shift = number();
  } else if (rest.substr(0, 4) == "\u2212 ") {
    rest.remove_prefix(4);
    r.shift = number();
    r.below = true;
  }
  if (!rest.empty()) throw std::invalid_argument("a temperature relation other than \"scale × a + b\"");
  return r;
}

// The deepest chain of relations through other units; deeper is a cycle.
inline constexpr int kMaxDepth = 24;

// The value of declaration `index`, evaluating those its relation names;
// with a `memo` (one slot per declaration), each is evaluated once.
constexpr BVDeclaredUnit evaluate(std::size_t index, std::span<std::optional<BVDeclaredUnit>> memo = {}, int depth = 0) {
  if (!memo.empty() && memo[index]) return *memo[index];
  if (depth > kMaxDepth) throw std::invalid_argument("a unit defined through itself");
  const BVUnitDeclaration& unit = kUnitDeclarations[index];
  BVDeclaredUnit result{.declaration = &unit};
  const std::string_view relation = relationOf(unit.definition);
  if (unit.kind == BVUnitKind::currency) {
    result.dimension = BVDimension::currency();
  } else if (isBaseDefinition(relation)) {
    if (!unit.dimension) throw std::invalid_argument("a base unit without its dimension");
    result.dimension = *unit.dimension;
  } else if (unit.kind == BVUnitKind::absoluteTemperature) {
    // reading = reference × scale ± shift, so kelvins = (reading ∓ shift) ×
    // reference factor / scale + reference zero.
    const ScaleRelation r = readScale(index, relation);
    const BVDeclaredUnit reference = evaluate(r.reference, memo, depth + 1);
    result.factor = reference.factor / r.scale;
    result.dimension = reference.dimension;
    const BVExactFactor offset = r.shift * result.factor;
    result.zero = r.below ? reference.zero + offset : reference.zero - offset;
  } else {
    auto unitValue = [&](std::size_t other) {
      const BVDeclaredUnit value = evaluate(other, memo, depth + 1);
      return Term{value.factor, value.dimension};
    };
    const Term value = readRelation(index, relation, unitValue);
    result.factor = value.factor;
    result.dimension = value.dimension;
  }
  if (unit.dimension && *unit.dimension != result.dimension)
    throw std::invalid_argument("a relation whose dimension is not the one declared");
  if (result.factor.isZero()) throw std::invalid_argument("a unit of size zero");
  if (!memo.empty()) memo[index] = result;
  return result;
}

// The value of a relation written outside any declaration, "kg·m²/s²",
// its names looked for among all declarations but the prefixes; a relation
// that does not read throws std::invalid_argument.
constexpr Term evaluateRelation(std::string_view relation) {
  auto unitValue = [](std::size_t other) {
    const BVDeclaredUnit value = evaluate(other);
    return Term{value.factor, value.dimension};
  };
  return readRelation(kCount, relation, unitValue);
}

}  // namespace declarations

// The declaration whose identifier is `identifier`, evaluated; at compile
// time an identifier that none has stops the build.
constexpr BVDeclaredUnit declaredUnit(std::string_view identifier) {
  const std::size_t i = declarations::indexOf(identifier);
  if (i == declarations::kCount) throw std::invalid_argument("no unit is declared with this identifier");
  return declarations::evaluate(i);
}

}  // namespace borvale::internal
