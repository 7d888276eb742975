// Lists of units for results in parts (BVQuantitySyntax.h): split at the
// separators, each part read by the expression grammar.
#include <string>
#include <vector>

#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVQuantitySyntax.h"

namespace borvale::inline v1::internal {
namespace {

constexpr std::string_view kAnd = "-and-";

struct Range {
  std::size_t begin, end;
};

// The parts of a list, by its separators: ";" and "+" outside parentheses
// (a "+" in a power, "m^+2", is none), or "-and-" inside one name.
std::vector<Range> partsOf(std::string_view text, std::size_t begin, std::size_t end) {
  std::vector<Range> parts;
  Lexer lexer(text, begin, end);
  int depth = 0;
  std::size_t start = begin;
  TokenKind before = TokenKind::end;
  bool single = true;  // one name and nothing else
  std::size_t tokens = 0;
  Token name;
  for (Token t = lexer.next(); t.kind != TokenKind::end; before = t.kind, t = lexer.next()) {
    ++tokens;
    if (t.kind == TokenKind::name) name = t;
    single = single && tokens == 1 && t.kind == TokenKind::name;
    if (t.kind == TokenKind::open) ++depth;
    if (t.kind == TokenKind::close) --depth;
    const bool semicolon = t.kind == TokenKind::other && text.substr(t.begin, t.end - t.begin) == ";";
    const bool plus = t.kind == TokenKind::plus && before != TokenKind::power && before != TokenKind::open;
    if (depth == 0 && (semicolon || plus)) {
      parts.push_back({start, t.begin});
      start = t.end;
    }
  }
  if (!parts.empty()) {
    parts.push_back({start, end});
    return parts;
  }
  if (single) {
    const std::string_view spelled = text.substr(name.begin, name.end - name.begin);
    std::size_t from = 0;
    for (std::size_t at = spelled.find(kAnd); at != std::string_view::npos; at = spelled.find(kAnd, from)) {
      parts.push_back({name.begin + from, name.begin + at});
      from = at + kAnd.size();
    }
    if (!parts.empty()) parts.push_back({name.begin + from, name.end});
  }
  return parts;
}

}  // namespace

bool isMixedUnitList(std::string_view text, std::size_t begin, std::size_t end) {
  return !partsOf(text, begin, end).empty();
}

MixedUnitSyntax parseMixedUnitSyntax(std::string_view text, std::size_t begin, std::size_t end,
                                     const AtomResolver& resolver) {
  MixedUnitSyntax result;
  const std::vector<Range> parts = partsOf(text, begin, end);
  if (parts.empty()) {
    result.failure.problem = SyntaxProblem::unexpected;
    result.failure.begin = begin;
    result.failure.end = end;
    result.failure.message = "a list of units is written ft;in, ft+in or foot-and-inch";
    return result;
  }
  for (const Range& part : parts) {
    UnitSyntax unit = parseUnitSyntax(text, part.begin, part.end, resolver);
    if (!unit) {
      result.failure = std::move(unit.failure);
      result.parts.clear();
      return result;
    }
    result.parts.push_back(std::move(unit));
  }
  return result;
}

}  // namespace borvale::internal
