// The grammar of unit expressions: text to a product of units and exact
// numbers, each to an integer power, or the reason it is none, pointing at
// the token. Evaluation (factors, dimensions) is BVUnitExpression's; the
// grammar only asks a resolver whether a name names a unit.
//
//   expression := [ "/" | "per" ] product { ( "*" | "·" | "×" | "/" | "per" ) product }
//   product    := power { power }                  (juxtaposition: a space, or none)
//   power      := primary [ ( "^" | "**" ) integer | superscript ]
//   primary    := fraction | name | "(" expression ")"
//   fraction   := numeral { "/" numeral [ power ] }      (numeral: a number, π or pi)
//
// Juxtaposition binds tighter than "/", so a space gathers a denominator
// ("J/mol K" is J/(mol·K), "kWh/100 km" is kWh/(100 km)), and "*" and "/"
// are equal and go left to right ("m/s*s" is m), as in GNU units; but a
// quotient of two numbers is one number, as a fraction is read ("1/16 lb"
// is a sixteenth of a pound, "648000/π au" a parsec). A name is
// looked up as written first ("km/h" and "ft/s²" are names of their own,
// and so is the whole text when it is one), then:
//   - with the words after it, longest first, when one of them is no unit
//     by itself or the words are one name as written: "fl oz", "nautical
//     mile", "US gallon", "mm Hg"; other words that are all units multiply
//     ("lb ft/s" is pound × foot / second);
//   - as a symbol with a trailing power digit: "s2" is s^2, "cm3" cm^3;
//   - as a Unicode CLDR unit identifier: "meter-per-square-second",
//     "kilogram-square-meter-per-square-second", "liter-per-100-kilometer";
//   - "π" and "pi" are the number π ("π/180 rad").
//
//   parseUnitSyntax("J/mol K", resolver).terms
//       // J^1, mol^-1, K^-1
//   parseUnitSyntax("kg/m^x", resolver).failure.message
//       // in "kg/m^x" at character 6: unexpected "x" after "^"
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "borvale/BVCategories.h"
#include "borvale/BVDecimalNumber.h"
#include "units/BVUnitDeclarations.h"

namespace borvale::inline v1::internal {

// The unit a name stands for, as the resolver hands it to the grammar,
// which only keeps it: a declaration, maybe under a prefix, and where the
// name was found as a category's row, that row.
struct NameDefault;
struct SecondReading;
struct AtomRef {
  const BVDeclaredUnit* unit = nullptr;
  const BVUnitDescription* prefix = nullptr;  // "kilo", "kibi": a prefix row; none for a unit as declared
  const BVCategory* category = nullptr;       // the category whose row it is, when one
  std::uint64_t index = 0;                    // that row
  // A customary default the name was taken by ("gallon" as gallon-us), for
  // the note that says so; see BVNameLookup.h.
  const NameDefault* taken = nullptr;
  std::uint8_t alternatives = 0;
  // A name of words apart that is one name as written ("fl oz", "nautical
  // mile"), not a symbol that writes two units side by side ("lb ft").
  bool wordsJoined = false;
  // The second reading the name was read by ("C" as the coulomb), for the
  // note that says so; see BVExpressionNames.h.
  const SecondReading* second = nullptr;
};

// What the grammar asks of name resolution.
class AtomResolver {
 public:
  // The unit that `name` names as a whole, when exactly one does: no
  // message, no suggestions (the grammar tries names that are not units on
  // its way, "mol K" before "mol").
  virtual std::optional<AtomRef> find(std::string_view name) const = 0;

 protected:
  ~AtomResolver() = default;
};

// One factor of the product: a unit, or a number, to a power.
struct SyntaxTerm {
  AtomRef atom;            // a unit; no unit for a number
  BVDecimalNumber number;  // a number, where atom.unit is null: exact and above zero
  bool pi = false;         // a number that is π ("π", or "pi" where no unit has the name); number is one
  int exponent = 1;        // not zero
  std::size_t begin = 0;   // the bytes it was written as
  std::size_t end = 0;

  bool isNumber() const noexcept { return atom.unit == nullptr; }

  // A unit's term.
  static SyntaxTerm of(const AtomRef& atom, int exponent, std::size_t begin, std::size_t end) {
    SyntaxTerm term;
    term.atom = atom;
    term.exponent = exponent;
    term.begin = begin;
    term.end = end;
    return term;
  }
};

enum class SyntaxProblem {
  none,
  empty,        // no text, or only white space
  unexpected,   // a token the grammar has no place for
  unknownName,  // a name no unit has: the resolver says why and what is near
  badNumber,    // zero, or more digits than a decimal holds exactly
  badExponent,  // a power beyond ±99
  mixedUnit,    // "foot-and-inch": a list of units, not one
  tooLong,      // longer than kMaxExpressionLength, or nested too deep
};

struct SyntaxFailure {
  SyntaxProblem problem = SyntaxProblem::none;
  std::size_t begin = 0;  // the token at fault, in bytes
  std::size_t end = 0;
  // One line that quotes the text and counts characters from one:
  //   in "kg/m^x" at character 6: unexpected "x" after "^"
  // For unknownName only the place, "in "kg/mlie" at character 4", or
  // nothing when the name is the whole text: the resolver's reason follows.
  std::string message;
};

struct UnitSyntax {
  std::vector<SyntaxTerm> terms;  // in the order written, signed by "/" and powers
  // The text is one unit name and nothing else ("°C", "degF", "km/h"): a
  // lone temperature unit is a temperature, anything more a difference.
  bool lone = false;
  std::size_t begin = 0;  // the expression's bytes, without the white space around them
  std::size_t end = 0;
  SyntaxFailure failure;

  explicit operator bool() const noexcept { return failure.problem == SyntaxProblem::none; }
  std::string_view writtenIn(std::string_view text) const noexcept { return text.substr(begin, end - begin); }
};

inline constexpr std::size_t kMaxExpressionLength = 1000;  // bytes
inline constexpr int kMaxTermExponent = 99;                      // on any one term
inline constexpr int kMaxNesting = 32;                       // parentheses

UnitSyntax parseUnitSyntax(std::string_view text, const AtomResolver& resolver);
// The expression text[begin, end), for readers of larger texts (a quantity,
// a question): offsets and messages are those of the whole text.
UnitSyntax parseUnitSyntax(std::string_view text, std::size_t begin, std::size_t end, const AtomResolver& resolver);

// A number token's text as an exact decimal: false when it has more
// significant digits than a decimal holds (it would be rounded) or lies
// outside the range. "1.50" and "2.5e3" are exact.
bool exactNumber(std::string_view text, BVDecimalNumber& value);

// "in "<text>" at character <n>" for the byte offset `at`, characters
// counted from one as UTF-8 code points.
std::string locateInText(std::string_view text, std::size_t at);

// Appends the terms of the Unicode CLDR unit identifier text[begin, end)
// (its parts joined by hyphens: "kilogram-meter-per-square-second",
// "liter-per-100-kilometer", "pow4-meter"), each part looked up by
// `resolver`, the longest first. False with `failure` set when a part is no
// unit: the first one that is not, or the whole identifier when none is.
bool appendCldrTerms(std::string_view text, std::size_t begin, std::size_t end, const AtomResolver& resolver,
                     std::vector<SyntaxTerm>& terms, SyntaxFailure& failure);

}  // namespace borvale::internal
