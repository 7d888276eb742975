// Fuzzes the readers of unit expressions, quantities, lists of units and
// questions with arbitrary text, names looked up by the library's resolver;
// the first byte picks the reader. For every text:
// - no crash, no exception escapes, no unbounded recursion;
// - a failure names a token inside the text and says why in one line;
// - an expression read is a product of terms written inside the text, each
//   a unit or an exact number above zero, to a power from -99 to 99 other
//   than zero; a quantity's amounts have a denominator above zero; a list
//   has two parts or more; every split of a question has two sides inside
//   the text, the quantity before the target;
// - a unit read is written back, in ASCII and in Unicode, as text that reads
//   as the same unit (a temperature scale alone still alone).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "borvale/BVUnitExpression.h"
#include "quantity/internal/BVExpressionSyntax.h"
#include "quantity/internal/BVNameAtoms.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "quantity/internal/BVQuestionSyntax.h"

namespace {

using namespace borvale::internal;

void check(std::string_view text, const SyntaxFailure& f) {
  if (f.message.find('\n') != std::string_view::npos) __builtin_trap();
  if (f.problem == SyntaxProblem::none) return;
  if (f.begin > f.end || f.end > text.size()) __builtin_trap();
  if (f.problem != SyntaxProblem::unknownName && f.message.empty()) __builtin_trap();
}

void check(std::string_view text, const UnitSyntax& syntax) {
  check(text, syntax.failure);
  if (!syntax) return;
  for (const SyntaxTerm& term : syntax.terms) {
    if (term.begin >= term.end || term.end > text.size()) __builtin_trap();
    if (term.exponent == 0 || std::abs(term.exponent) > kMaxTermExponent) __builtin_trap();
    if (term.isNumber() && (term.number.isZero() || term.number.isNegative())) __builtin_trap();
  }
  if (syntax.lone && (syntax.terms.size() != 1 || syntax.terms[0].exponent != 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 300) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const NameAtoms atoms;
  switch (data[0] % 4) {
    case 0: {
      check(text, parseUnitSyntax(text, atoms));
      const borvale::BVUnitParse unit = borvale::parseUnit(text);
      if (unit.reason.find('\n') != std::string::npos || unit.reason.empty() != static_cast<bool>(unit)) __builtin_trap();
      if (!unit) break;
      for (const borvale::BVUnitStyle style : {borvale::BVUnitStyle::ascii, borvale::BVUnitStyle::unicode}) {
        const borvale::BVUnitParse again = borvale::parseUnit(unit.unit.text(style));
        if (!again || !(again.unit == unit.unit) || again.unit.isTemperature() != unit.unit.isTemperature())
          __builtin_trap();
      }
      break;
    }
    case 1: {
      const QuantitySyntax q = parseQuantitySyntax(text, atoms, data[0] & 4);
      check(text, q.failure);
      if (q && q.terms.empty()) __builtin_trap();
      for (const QuantityTermSyntax& term : q.terms) {
        if (term.amount.denominator.isZero() || term.amount.denominator.isNegative()) __builtin_trap();
        check(text, term.unit);
      }
      break;
    }
    case 2: {
      const MixedUnitSyntax list = parseMixedUnitSyntax(text, 0, text.size(), atoms);
      check(text, list.failure);
      if (list && list.parts.size() < 2) __builtin_trap();
      for (const UnitSyntax& part : list.parts) check(text, part);
      break;
    }
    default:
      for (const QuestionSplit& s : questionSplits(text, 0, text.size()))
        if (s.quantityBegin >= s.quantityEnd || s.quantityEnd >= s.targetBegin || s.targetBegin >= s.targetEnd ||
            s.targetEnd > text.size())
          __builtin_trap();
  }
  return 0;
}
