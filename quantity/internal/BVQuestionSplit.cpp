#include <vector>

#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVQuestionSyntax.h"

namespace borvale::inline v1::internal {
namespace {

bool endsOperand(TokenKind kind, std::string_view spelled) noexcept {
  return kind == TokenKind::name || kind == TokenKind::close || kind == TokenKind::superscript ||
         kind == TokenKind::number || (kind == TokenKind::other && (spelled == "'" || spelled == "\""));  // 5'10"
}

// An operator a number after it is a factor of, not a power: "kWh/100".
bool takesFactor(TokenKind kind) noexcept {
  return kind == TokenKind::times || kind == TokenKind::divide || kind == TokenKind::per;
}

}  // namespace

std::vector<QuestionSplit> questionSplits(std::string_view text, std::size_t begin, std::size_t end) {
  std::vector<Token> tokens;
  Lexer lexer(text, begin, end);
  for (Token t = lexer.next(); t.kind != TokenKind::end; t = lexer.next()) tokens.push_back(t);
  const auto spelled = [&](const Token& t) { return text.substr(t.begin, t.end - t.begin); };

  std::vector<QuestionSplit> separated, boundaries;
  int depth = 0;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::open) ++depth;
    if (t.kind == TokenKind::close) --depth;
    if (depth != 0 || k == 0) continue;
    // A separator: the word, or the arrow of one or two tokens, with
    // something on either side.
    const std::string_view word = spelled(t);
    std::size_t after = k + 1;
    bool separator = t.kind == TokenKind::name && (word == "to" || word == "in" || word == "as" || word == "into");
    separator = separator || (t.kind == TokenKind::other && word == "\u2192");
    if (t.kind == TokenKind::minus && k + 1 < tokens.size() && !tokens[k + 1].spaced &&
        spelled(tokens[k + 1]) == ">") {
      separator = true;
      after = k + 2;
    }
    if (separator && after < tokens.size() && t.spaced && tokens[after].spaced)
      separated.push_back({tokens.front().begin, tokens[k - 1].end, tokens[after].begin, tokens.back().end, true});

    // A word boundary before token k: before a name, or before the "1/" of
    // a reciprocal unit after a unit ("1 Hz 1/s"; "6 ft 1/2 in" stays a sum).
    const Token& last = tokens[k - 1];
    const bool unitEnded = last.kind != TokenKind::number || (k >= 2 && tokens[k - 2].kind == TokenKind::power) ||
                           (k >= 3 && tokens[k - 2].kind == TokenKind::minus && tokens[k - 3].kind == TokenKind::power);
    const bool reciprocal = t.kind == TokenKind::number && spelled(t) == "1" && k + 2 < tokens.size() &&
                            tokens[k + 1].kind == TokenKind::divide && !tokens[k + 1].spaced &&
                            !tokens[k + 2].spaced &&
                            (tokens[k + 2].kind == TokenKind::name || tokens[k + 2].kind == TokenKind::open) && unitEnded;
    if (!t.spaced || !endsOperand(last.kind, spelled(last)) || (t.kind != TokenKind::name && !reciprocal)) continue;
    if (last.kind == TokenKind::number && k >= 2 && takesFactor(tokens[k - 2].kind)) continue;
    boundaries.push_back({tokens.front().begin, last.end, t.begin, tokens.back().end, false});
  }
  std::vector<QuestionSplit> splits(separated.rbegin(), separated.rend());
  splits.insert(splits.end(), boundaries.rbegin(), boundaries.rend());
  return splits;
}

}  // namespace borvale::internal
