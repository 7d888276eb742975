#include "quantity/internal/BVExpressionTokens.h"

namespace borvale::inline v1::internal {

Token Lexer::next() noexcept {
  Token token;
  while (at_ < text_.size()) {
    const Utf8Character c = decodeUtf8(text_, at_);
    if (!isSpace(c.codePoint)) break;
    at_ += c.length;
    token.spaced = true;
  }
  token.begin = at_;
  if (at_ >= text_.size()) {
    token.end = at_;
    return token;
  }
  const auto at = [&](std::size_t offset) { return decodeUtf8(text_, offset); };
  const Utf8Character c = at(at_);
  std::size_t end = at_ + c.length;
  const auto finish = [&](TokenKind kind) {
    token.kind = kind;
    token.end = end;
    at_ = end;
    return token;
  };

  // Digits, a point and digits, or a point and digits (".5").
  const bool point = c.codePoint == '.' && isDigit(at(end).codePoint);
  if (isDigit(c.codePoint) || point) {
    while (isDigit(at(end).codePoint)) ++end;
    if (!point && at(end).codePoint == '.') {
      ++end;
      while (isDigit(at(end).codePoint)) ++end;
    }
    // An exponent only where digits follow: "2e3" is 2000, "2em" two ems.
    if (const char32_t e = at(end).codePoint; e == 'e' || e == 'E') {
      std::size_t digits = end + 1;
      if (const char32_t sign = at(digits).codePoint; sign == '+' || sign == '-') ++digits;
      if (isDigit(at(digits).codePoint)) {
        end = digits;
        while (isDigit(at(end).codePoint)) ++end;
      }
    }
    return finish(TokenKind::number);
  }

  if (beginsName(c.codePoint)) {
    end = nameEnd(text_, at_);
    const std::string_view word = text_.substr(at_, end - at_);
    return finish(word == "per" || word == "Per" || word == "PER" ? TokenKind::per : TokenKind::name);
  }

  if (const Superscript power = readSuperscript(text_, at_); power.end > at_) {
    end = power.end;
    token.exponent = power.exponent;
    token.badSuperscript = power.bad;
    return finish(TokenKind::superscript);
  }

  switch (c.codePoint) {
    case '/':
    case 0x00F7: return finish(TokenKind::divide);
    case '^': return finish(TokenKind::power);
    case '*':
      if (at(end).codePoint == '*') {
        ++end;
        return finish(TokenKind::power);
      }
      return finish(TokenKind::times);
    case '(': return finish(TokenKind::open);
    case ')': return finish(TokenKind::close);
    case '-':
    case 0x2212: return finish(TokenKind::minus);
    case '+': return finish(TokenKind::plus);
    default: break;
  }
  return finish(isTimes(c.codePoint) ? TokenKind::times : TokenKind::other);
}

}  // namespace borvale::internal
