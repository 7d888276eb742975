// Quantities as people write them: an exact amount and a unit expression,
// or a sum of such terms of one unit kind, before any evaluation:
//
//   "9.81 m/s^2"      9.81 × m/s^2
//   "1/3 cup"         1/3 × cup            (a fraction, exact)
//   "1 1/2 cups"      3/2 × cups           (a mixed number), also "1½ cups"
//   "-2.5e3 m"        -2500 × m
//   "5 ft 10 in"      5 ft + 10 in         (a new term at each number after a unit)
//   "5'10\""          5 ft + 10 in
//   "1:45"            1 h + 45 min         (only where asked: clockTimes)
//   "mile"            1 × mile             (no amount is one)
//
// A number after "/", "*" or "^" belongs to the unit ("kWh/100 km"); a sign
// stands only before the first amount and holds for the whole sum.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "quantity/internal/BVExpressionSyntax.h"

namespace borvale::inline v1::internal {

// whole + numerator / denominator, each exact; "2.5" is {0, 2.5, 1}, "1 1/2"
// is {1, 1, 2}, "¾" is {0, 3, 4}.
struct AmountSyntax {
  BVDecimalNumber whole;
  BVDecimalNumber numerator = BVDecimalNumber::one();
  BVDecimalNumber denominator = BVDecimalNumber::one();  // above zero
  std::size_t begin = 0;  // the bytes it was written as; begin == end when absent
  std::size_t end = 0;
};

struct QuantityTermSyntax {
  AmountSyntax amount;
  UnitSyntax unit;  // no terms: a bare number, the unit one
};

struct QuantitySyntax {
  bool negative = false;                // the sign before the first amount
  std::vector<QuantityTermSyntax> terms;  // at least one when read
  bool clock = false;                   // written as h:mm or h:mm:ss
  SyntaxFailure failure;

  explicit operator bool() const noexcept { return failure.problem == SyntaxProblem::none; }
};

// Reads text[begin, end) (offsets and messages are those of the whole
// text). `clockTimes`: read "1:45" and "1:45:30" as hours, minutes and
// seconds; otherwise such text is refused with a reason saying so.
QuantitySyntax parseQuantitySyntax(std::string_view text, std::size_t begin, std::size_t end,
                                   const AtomResolver& resolver, bool clockTimes);
inline QuantitySyntax parseQuantitySyntax(std::string_view text, const AtomResolver& resolver, bool clockTimes) {
  return parseQuantitySyntax(text, 0, text.size(), resolver, clockTimes);
}

// A list of units for a result in parts, largest first: "ft;in", "ft+in",
// "h;min;s", or the CLDR form "foot-and-inch", "hour-and-minute-and-second".
struct MixedUnitSyntax {
  std::vector<UnitSyntax> parts;  // two or more when it is a list
  SyntaxFailure failure;

  explicit operator bool() const noexcept { return failure.problem == SyntaxProblem::none; }
};

// Whether text[begin, end) is written as a list (a ";" or "+" outside
// parentheses, or "-and-" in a name), so that a reader can tell a list
// from a unit before reading either.
bool isMixedUnitList(std::string_view text, std::size_t begin, std::size_t end);

// Reads a list: each part as a unit expression; fails unless there are two
// parts or more, each a unit.
MixedUnitSyntax parseMixedUnitSyntax(std::string_view text, std::size_t begin, std::size_t end,
                                     const AtomResolver& resolver);

}  // namespace borvale::internal
