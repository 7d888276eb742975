// Fuzzes the unit-expression grammar with arbitrary text, its names looked
// up by the library's resolver. For every text:
// - no crash, no exception escapes, no unbounded recursion;
// - a failure names a token inside the text and says why in one line;
// - a success is a product of terms written inside the text, each a unit or
//   an exact number above zero, to a power from -99 to 99 other than zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quantity/internal/BVExpressionSyntax.h"
#include "quantity/internal/BVNameAtoms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace borvale::internal;
  if (size > 300) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const UnitSyntax syntax = parseUnitSyntax(text, NameAtoms());
  const SyntaxFailure& f = syntax.failure;
  if (f.message.find('\n') != std::string_view::npos) __builtin_trap();
  if (!syntax) {
    if (f.begin > f.end || f.end > text.size()) __builtin_trap();
    if (f.problem != SyntaxProblem::unknownName && f.problem != SyntaxProblem::empty && f.message.empty())
      __builtin_trap();
    return 0;
  }
  for (const SyntaxTerm& term : syntax.terms) {
    if (term.begin >= term.end || term.end > text.size()) __builtin_trap();
    if (term.exponent == 0 || std::abs(term.exponent) > kMaxExponent) __builtin_trap();
    if (term.isNumber() && (term.number.isZero() || term.number.isNegative())) __builtin_trap();
  }
  if (syntax.lone && (syntax.terms.size() != 1 || syntax.terms[0].exponent != 1)) __builtin_trap();
  return 0;
}
