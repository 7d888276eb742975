// The grammar of BVExpressionSyntax.h, by recursive descent over the tokens
// of BVExpressionTokens.h with one token of look-ahead (more for a run of
// words that may be one name).
#include <cstdlib>
#include <optional>

#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVExpressionSyntax.h"
#include "quantity/internal/BVExpressionTokens.h"
#include "units/BVUnitCharacters.h"

namespace borvale::inline v1::internal {
namespace {

// Words tried together as one name: "US survey foot" is the longest.
constexpr std::size_t kLongestNameInWords = 4;

class Parser {
 public:
  Parser(std::string_view text, std::size_t begin, std::size_t end, const AtomResolver& resolver) noexcept
      : text_(text), lexer_(text, begin, end), resolver_(resolver) {
    token_ = lexer_.next();
  }

  UnitSyntax run() {
    if (!expression(0)) return std::move(result_);
    if (token_.kind != TokenKind::end) {
      unexpected(token_);
      return std::move(result_);
    }
    return std::move(result_);
  }

 private:
  std::string_view spelling(const Token& token) const noexcept {
    return text_.substr(token.begin, token.end - token.begin);
  }

  Token advance() noexcept {
    previous_ = token_;
    hasPrevious_ = true;
    token_ = lexer_.next();
    return previous_;
  }

  bool fail(SyntaxProblem problem, std::size_t begin, std::size_t end, std::string_view what) {
    SyntaxFailure& f = result_.failure;
    f.problem = problem;
    f.begin = begin;
    f.end = end;
    f.message = locateInText(text_, begin);
    f.message += ": ";
    f.message += what;
    return false;
  }

  // "unexpected ")" after "m"", or, at the end, what was missing.
  bool unexpected(const Token& token, std::string_view missing = "a unit") {
    std::string what;
    if (token.kind == TokenKind::end) {
      if (!hasPrevious_) {
        result_.failure.problem = SyntaxProblem::empty;
        result_.failure.message = "empty unit expression";
        return false;
      }
      what.append(missing).append(" must follow ");
      internal::appendQuoted(what, spelling(previous_));
    } else {
      what = "unexpected ";
      internal::appendQuoted(what, spelling(token));
      if (hasPrevious_) {
        what += " after ";
        internal::appendQuoted(what, spelling(previous_));
      }
    }
    return fail(SyntaxProblem::unexpected, token.begin, token.end, what);
  }

  static bool beginsPrimary(const Token& token) noexcept {
    return token.kind == TokenKind::number || token.kind == TokenKind::name || token.kind == TokenKind::open;
  }

  bool expression(int depth) {
    int sign = 1;
    if (token_.kind == TokenKind::divide || token_.kind == TokenKind::per) {
      advance();
      sign = -1;  // "/s", "per second": the reciprocal
    }
    if (!product(depth, sign)) return false;
    while (token_.kind == TokenKind::times || token_.kind == TokenKind::divide || token_.kind == TokenKind::per) {
      sign = advance().kind == TokenKind::times ? 1 : -1;
      if (!product(depth, sign)) return false;
    }
    return true;
  }

  bool product(int depth, int sign) {
    const std::size_t first = result_.terms.size();
    do {
      if (!power(depth)) return false;
    } while (beginsPrimary(token_));
    if (sign < 0)
      for (std::size_t k = first; k < result_.terms.size(); ++k) result_.terms[k].exponent = -result_.terms[k].exponent;
    return true;
  }

  bool power(int depth) {
    const std::size_t first = result_.terms.size();
    if (!primary(depth)) return false;
    return raise(first);
  }

  // A power after the terms from `first` on, when one follows, applied to
  // each of them.
  bool raise(std::size_t first) {
    int exponent = 1;
    if (token_.kind == TokenKind::power) {
      if (!integerAfterPower(exponent)) return false;
    } else if (token_.kind == TokenKind::superscript) {
      const Token s = advance();
      if (s.badSuperscript) return fail(SyntaxProblem::unexpected, s.begin, s.end, "a superscript sign needs digits");
      if (std::abs(s.exponent) > kMaxTermExponent) return tooLargePower(s.begin, s.end);
      exponent = s.exponent;
    } else {
      return true;
    }
    if (token_.kind == TokenKind::power || token_.kind == TokenKind::superscript) return unexpected(token_);
    for (std::size_t k = first; k < result_.terms.size(); ++k) {
      SyntaxTerm& term = result_.terms[k];
      if (std::abs(term.exponent * exponent) > kMaxTermExponent) return tooLargePower(term.begin, term.end);
      term.exponent *= exponent;
    }
    if (exponent == 0) result_.terms.resize(first);  // x^0 is one
    return true;
  }

  bool tooLargePower(std::size_t begin, std::size_t end) {
    return fail(SyntaxProblem::badExponent, begin, end,
                "a power beyond " + std::to_string(kMaxTermExponent) + " (or -" + std::to_string(kMaxTermExponent) + ")");
  }

  // After "^" or "**": [ "(" ] [ sign ] digits [ ")" ].
  bool integerAfterPower(int& exponent) {
    advance();
    const bool parenthesised = token_.kind == TokenKind::open;
    if (parenthesised) advance();
    bool negative = false;
    if (token_.kind == TokenKind::minus || token_.kind == TokenKind::plus) negative = advance().kind == TokenKind::minus;
    if (token_.kind != TokenKind::number) return unexpected(token_, "a whole number");
    const Token digits = advance();
    const std::string_view spelled = spelling(digits);
    if (spelled.find_first_not_of("0123456789") != std::string_view::npos) {
      std::string what = "the power ";
      internal::appendQuoted(what, spelled);
      what += " is not a whole number";
      return fail(SyntaxProblem::badExponent, digits.begin, digits.end, what);
    }
    const std::size_t significant = spelled.find_first_not_of('0');
    if (significant != std::string_view::npos && spelled.size() - significant > 2) return tooLargePower(digits.begin, digits.end);
    int value = 0;
    for (const char c : spelled) value = value * 10 + (c - '0');
    if (value > kMaxTermExponent) return tooLargePower(digits.begin, digits.end);
    if (parenthesised) {
      if (token_.kind != TokenKind::close) return unexpected(token_, "\")\"");
      advance();
    }
    exponent = negative ? -value : value;
    return true;
  }

  bool primary(int depth) {
    switch (token_.kind) {
      case TokenKind::number: return fraction();
      case TokenKind::name: return isPi(token_) ? fraction() : name();
      case TokenKind::open: {
        if (depth >= kMaxNesting)
          return fail(SyntaxProblem::tooLong, token_.begin, token_.end,
                      "parentheses more than " + std::to_string(kMaxNesting) + " deep");
        const Token open = advance();
        if (!expression(depth + 1)) return false;
        if (token_.kind != TokenKind::close) {
          if (token_.kind != TokenKind::end) return unexpected(token_);
          return fail(SyntaxProblem::unexpected, open.begin, open.end, "\"(\" is not closed");
        }
        advance();
        return true;
      }
      default: return unexpected(token_);
    }
  }

  // π as a number: "π", or "pi" where no unit has the name.
  bool isPi(const Token& t) {
    if (t.kind != TokenKind::name) return false;
    const std::string_view spelled = spelling(t);
    return spelled == "\u03C0" || (spelled == "pi" && !find(t));
  }
  bool isNumeral(const Token& t) { return t.kind == TokenKind::number || isPi(t); }

  // A number, or a quotient of numbers ("1/16", "648000/π"), which is one
  // number: it binds tighter than a space, as a fraction is read, so
  // "1/16 lb" is a sixteenth of a pound (and "1/L" still one per litre).
  bool fraction() {
    if (!numeral()) return false;
    while (token_.kind == TokenKind::divide && isNumeral(lexer_.peek())) {
      advance();
      const std::size_t first = result_.terms.size();
      if (!numeral() || !raise(first)) return false;
      for (std::size_t k = first; k < result_.terms.size(); ++k) result_.terms[k].exponent = -result_.terms[k].exponent;
    }
    return true;
  }

  bool numeral() {
    if (token_.kind == TokenKind::number) return number();
    const Token token = advance();
    SyntaxTerm term;
    term.number = BVDecimalNumber::one();
    term.pi = true;
    term.begin = token.begin;
    term.end = token.end;
    result_.terms.push_back(term);
    return true;
  }

  bool number() {
    const Token token = advance();
    const std::string_view spelled = spelling(token);
    SyntaxTerm term;
    term.begin = token.begin;
    term.end = token.end;
    if (!exactNumber(spelled, term.number)) {
      std::string what = "the number ";
      internal::appendQuoted(what, spelled);
      what += " is not exact in 38 digits";
      return fail(SyntaxProblem::badNumber, token.begin, token.end, what);
    }
    if (term.number.isZero()) return fail(SyntaxProblem::badNumber, token.begin, token.end, "a unit cannot be zero");
    result_.terms.push_back(term);
    return true;
  }

  bool push(const AtomRef& atom, std::size_t begin, std::size_t end, int exponent = 1) {
    result_.terms.push_back(SyntaxTerm::of(atom, exponent, begin, end));
    return true;
  }

  // A name, alone or with the words after it (see BVExpressionSyntax.h).
  bool name() {
    Token run[kLongestNameInWords] = {token_};
    std::size_t words = 1;
    Lexer ahead = lexer_;
    for (Token next = ahead.next(); words < kLongestNameInWords && next.kind == TokenKind::name && next.spaced;
         next = ahead.next())
      run[words++] = next;
    if (words > 1) {
      bool alone[kLongestNameInWords];
      for (std::size_t k = 0; k < words; ++k) alone[k] = find(run[k]).has_value();
      for (std::size_t count = words; count >= 2; --count) {
        bool allUnits = true;
        for (std::size_t k = 0; k < count; ++k) allUnits = allUnits && alone[k];
        const std::size_t begin = run[0].begin, end = run[count - 1].end;
        if (const auto atom = resolver_.find(text_.substr(begin, end - begin)); atom && (!allUnits || atom->wordsJoined)) {
          for (std::size_t k = 0; k < count; ++k) advance();
          return push(*atom, begin, end);
        }
      }
    }
    return word(advance());
  }

  // One word: a name, a symbol with a power digit, or a CLDR identifier.
  bool word(const Token& token) {
    const std::string_view spelled = spelling(token);
    if (const auto atom = find(token)) return push(*atom, token.begin, token.end);
    const std::size_t n = spelled.size();
    if (n >= 2 && spelled[n - 1] >= '2' && spelled[n - 1] <= '9' && (spelled[n - 2] < '0' || spelled[n - 2] > '9') &&
        spelled[n - 2] != '-')
      if (const auto atom = resolver_.find(spelled.substr(0, n - 1)))
        return push(*atom, token.begin, token.end, spelled[n - 1] - '0');
    if (spelled.find('-') != std::string_view::npos)
      return appendCldrTerms(text_, token.begin, token.end, resolver_, result_.terms, result_.failure);
    SyntaxFailure& f = result_.failure;
    f.problem = SyntaxProblem::unknownName;
    f.begin = token.begin;
    f.end = token.end;
    return false;
  }

  // A word looked up as a whole, remembered: a run of words asks for each
  // one alone before it is taken one word at a time.
  std::optional<AtomRef> find(const Token& token) {
    for (const Looked& looked : looked_)
      if (looked.begin == token.begin && looked.end == token.end) return looked.atom;
    const std::optional<AtomRef> atom = resolver_.find(spelling(token));
    looked_[lookedNext_++ % kLongestNameInWords] = {token.begin, token.end, atom};
    return atom;
  }

  struct Looked {
    std::size_t begin = 0, end = 0;  // end == begin: empty
    std::optional<AtomRef> atom;
  };
  Looked looked_[kLongestNameInWords];
  std::size_t lookedNext_ = 0;

  std::string_view text_;
  Lexer lexer_;
  const AtomResolver& resolver_;
  Token token_;     // the next token, not yet taken
  Token previous_;  // the one taken last
  bool hasPrevious_ = false;
  UnitSyntax result_;
};

// text[begin, end) without the white space around it, as offsets.
std::pair<std::size_t, std::size_t> trimmed(std::string_view text, std::size_t begin, std::size_t end) noexcept {
  while (begin < end) {
    const Utf8Character c = decodeUtf8(text, begin);
    if (!isSpace(c.codePoint)) break;
    begin += c.length;
  }
  while (end > begin) {
    std::size_t last = end - 1;
    while (last > begin && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    if (!isSpace(decodeUtf8(text, last).codePoint)) break;
    end = last;
  }
  return {begin, end};
}

}  // namespace

bool exactNumber(std::string_view text, BVDecimalNumber& value) {
  int digits = 0, trailingZeros = 0;
  bool leading = true;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
    trailingZeros = c == '0' ? trailingZeros + 1 : 0;
  }
  if (digits - trailingZeros > BVDecimalNumber::kPrecision) return false;
  return BVDecimalNumber::parse(text, value);
}

std::string locateInText(std::string_view text, std::size_t at) {
  std::string out = "in ";
  internal::appendQuoted(out, text);
  out += " at character ";
  out += std::to_string(codePointCount(text.substr(0, at)) + 1);
  return out;
}

UnitSyntax parseUnitSyntax(std::string_view text, const AtomResolver& resolver) {
  return parseUnitSyntax(text, 0, text.size(), resolver);
}

UnitSyntax parseUnitSyntax(std::string_view text, std::size_t from, std::size_t to, const AtomResolver& resolver) {
  UnitSyntax result;
  if (to - from > kMaxExpressionLength) {
    result.failure.problem = SyntaxProblem::tooLong;
    result.failure.begin = from;
    result.failure.end = to;
    result.failure.message = "a unit expression longer than " + std::to_string(kMaxExpressionLength) + " bytes";
    return result;
  }
  const auto [begin, end] = trimmed(text, from, to);
  // The whole text first: a listed name such as "km/h", "fur/ftn" or "lb ft"
  // is that unit, as it is by name. No name has both white space and an
  // operator ("kWh/100 km"), so such text is not looked up whole.
  result.begin = begin;
  result.end = end;
  const std::string_view whole = text.substr(begin, end - begin);
  const bool spaced = whole.find_first_of(" \t") != std::string_view::npos;
  if (begin < end && !(spaced && whole.find_first_of("/*^()") != std::string_view::npos)) {
    if (const auto atom = resolver.find(text.substr(begin, end - begin))) {
      result.terms.push_back(SyntaxTerm::of(*atom, 1, begin, end));
      result.lone = true;
      return result;
    }
  }
  result = Parser(text, begin, end, resolver).run();
  result.begin = begin;
  result.end = end;
  // An unknown name is placed unless it is the whole text; the resolver's
  // reason follows.
  if (SyntaxFailure& f = result.failure; f.problem == SyntaxProblem::unknownName) {
    const auto whole = trimmed(text, 0, text.size());
    f.message = f.begin == whole.first && f.end == whole.second ? std::string() : locateInText(text, f.begin);
  }
  return result;
}

}  // namespace borvale::internal
