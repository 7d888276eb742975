#include "quantity/internal/BVExpressionTokens.h"

#include "quantity/internal/BVUtf8.h"

namespace borvale::inline v1::internal {
namespace {

bool isDigit(char32_t c) noexcept { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char32_t c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The superscript digits ⁰ to ⁹ as their values, -1 for anything else.
int superscriptDigit(char32_t c) noexcept {
  switch (c) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2074) + 4 : -1;
  }
}
bool isSuperscriptSign(char32_t c) noexcept { return c == 0x207A || c == 0x207B; }

bool isTimes(char32_t c) noexcept { return c == '*' || c == 0x00B7 || c == 0x00D7 || c == 0x22C5 || c == 0x2219; }

}  // namespace

bool isSpace(char32_t c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool isVulgarFraction(char32_t c) noexcept { return (c >= 0x00BC && c <= 0x00BE) || (c >= 0x2150 && c <= 0x215E); }

bool beginsName(char32_t c) noexcept {
  if (c < 0x80) return isAsciiLetter(c) || c == '_' || c == '%' || c == '$';
  if (c == kInvalidCodePoint || c < 0xA0) return false;  // C1 controls
  return !isSpace(c) && !isTimes(c) && superscriptDigit(c) < 0 && !isSuperscriptSign(c) && c != 0x00F7 &&
         c != 0x2212 && !isVulgarFraction(c);
}

bool continuesName(char32_t c) noexcept { return beginsName(c) || isDigit(c); }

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

  const bool point = c.codePoint == '.' && isDigit(at(end).codePoint);
  if (isDigit(c.codePoint) || point) {
    while (isDigit(at(end).codePoint)) ++end;
    if (!point && at(end).codePoint == '.') {
      ++end;
      while (isDigit(at(end).codePoint)) ++end;
    } else if (point) {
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
    for (;;) {
      const Utf8Character n = at(end);
      if (continuesName(n.codePoint)) {
        end += n.length;
      } else if (n.codePoint == '-' && continuesName(at(end + 1).codePoint)) {
        end += 1;
      } else if (n.codePoint == '.' && (beginsName(at(end + 1).codePoint) || at(end + 1).codePoint == '-')) {
        end += 1;
      } else {
        break;
      }
    }
    const std::string_view word = text_.substr(at_, end - at_);
    return finish(word == "per" || word == "Per" || word == "PER" ? TokenKind::per : TokenKind::name);
  }

  if (superscriptDigit(c.codePoint) >= 0 || isSuperscriptSign(c.codePoint)) {
    bool negative = c.codePoint == 0x207B;
    bool digits = false;
    int value = 0;
    if (isSuperscriptSign(c.codePoint)) {
      end = at_ + c.length;
    } else {
      end = at_;
    }
    for (Utf8Character d = at(end); superscriptDigit(d.codePoint) >= 0; d = at(end)) {
      if (value < 1000) value = value * 10 + superscriptDigit(d.codePoint);
      digits = true;
      end += d.length;
    }
    token.exponent = negative ? -value : value;
    token.badSuperscript = !digits;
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
