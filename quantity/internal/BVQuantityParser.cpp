// The quantity reader of BVQuantitySyntax.h: amounts by hand, each unit
// part by the expression grammar.
#include <string>
#include <vector>

#include "core/internal/BVQuoting.h"
#include "quantity/internal/BVExpressionTokens.h"
#include "quantity/internal/BVQuantitySyntax.h"
#include "units/BVUnitCharacters.h"

namespace borvale::inline v1::internal {
namespace {

// ¼ ½ ¾ ⅐ ⅑ ⅒ ⅓ ⅔ ⅕ ⅖ ⅗ ⅘ ⅙ ⅚ ⅛ ⅜ ⅝ ⅞ as numerator and denominator.
struct Vulgar {
  char32_t c;
  int numerator, denominator;
};
constexpr Vulgar kVulgarFractions[] = {
    {0x00BC, 1, 4}, {0x00BD, 1, 2}, {0x00BE, 3, 4}, {0x2150, 1, 7}, {0x2151, 1, 9}, {0x2152, 1, 10},
    {0x2153, 1, 3}, {0x2154, 2, 3}, {0x2155, 1, 5}, {0x2156, 2, 5}, {0x2157, 3, 5}, {0x2158, 4, 5},
    {0x2159, 1, 6}, {0x215A, 5, 6}, {0x215B, 1, 8}, {0x215C, 3, 8}, {0x215D, 5, 8}, {0x215E, 7, 8},
};

class Reader {
 public:
  Reader(std::string_view text, std::size_t begin, std::size_t end, const AtomResolver& resolver, bool clockTimes)
      : text_(text), resolver_(resolver), clockTimes_(clockTimes) {
    Lexer lexer(text, begin, end);
    for (Token t = lexer.next();; t = lexer.next()) {
      tokens_.push_back(t);
      if (t.kind == TokenKind::end) break;
    }
  }

  QuantitySyntax run() {
    read();
    return std::move(result_);
  }

 private:
  bool read() {
    if (at(0).kind == TokenKind::end) return fail(SyntaxProblem::empty, at(0), "empty quantity");
    if (at(0).kind == TokenKind::minus || at(0).kind == TokenKind::plus) {
      result_.negative = at(0).kind == TokenKind::minus;
      ++next_;
      if (!beginsAmount(at(next_))) return expected(at(next_), "a number");
    }
    while (at(next_).kind != TokenKind::end) {
      QuantityTermSyntax term;
      const bool first = result_.terms.empty();
      if (beginsAmount(at(next_))) {
        if (!amount(term.amount)) return false;
        if (first && isClock()) return clock(term.amount);
        if (const Token& mark = at(next_); !mark.spaced && (is(mark, "'") || is(mark, "\""))) {
          if (!feetOrInches(term, mark)) return false;
          continue;
        }
        // "2*inch", as GNU units and Pint write a quantity.
        if (at(next_).kind == TokenKind::times && at(next_ + 1).kind != TokenKind::end) ++next_;
      } else if (!first) {
        return expected(at(next_), "a number");
      } else {
        term.amount.begin = term.amount.end = at(next_).begin;  // no amount: one
      }
      const std::size_t unitBegin = next_;
      skipUnit();
      if (next_ > unitBegin) {
        term.unit = parseUnitSyntax(text_, at(unitBegin).begin, at(next_ - 1).end, resolver_);
        if (!term.unit) {
          result_.failure = std::move(term.unit.failure);
          return false;
        }
      } else if (!first || at(next_).kind != TokenKind::end) {
        return needsUnit(term.amount);
      }
      result_.terms.push_back(std::move(term));
      if (isSumSign(next_)) ++next_;
    }
    return true;
  }

  const Token& at(std::size_t k) const noexcept { return tokens_[k < tokens_.size() ? k : tokens_.size() - 1]; }
  std::string_view spelling(const Token& t) const noexcept { return text_.substr(t.begin, t.end - t.begin); }
  bool is(const Token& t, std::string_view s) const noexcept { return t.kind == TokenKind::other && spelling(t) == s; }

  const Vulgar* vulgar(const Token& t) const noexcept {
    if (t.kind != TokenKind::other) return nullptr;
    const char32_t c = decodeUtf8(text_, t.begin).codePoint;
    for (const Vulgar& v : kVulgarFractions)
      if (v.c == c) return &v;
    return nullptr;
  }
  bool beginsAmount(const Token& t) const noexcept { return t.kind == TokenKind::number || vulgar(t) != nullptr; }
  static bool isWhole(std::string_view digits) noexcept {
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  }

  bool fail(SyntaxProblem problem, const Token& t, std::string message, bool located = false) {
    result_.failure.problem = problem;
    result_.failure.begin = t.begin;
    result_.failure.end = t.end;
    if (!located) {
      result_.failure.message = std::move(message);
    } else {
      result_.failure.message = locateInText(text_, t.begin);
      if (!message.empty()) result_.failure.message.append(": ").append(message);
    }
    return false;
  }
  bool expected(const Token& t, std::string_view what) {
    std::string message;
    if (t.kind == TokenKind::end) {
      message.append(what).append(" must follow ");
      internal::appendQuoted(message, spelling(at(next_ - 1)));
    } else {
      message = "unexpected ";
      internal::appendQuoted(message, spelling(t));
      message.append(" where ").append(what).append(" belongs");
    }
    return fail(SyntaxProblem::unexpected, t, std::move(message), true);
  }
  bool needsUnit(const AmountSyntax& amount) {
    Token t;
    t.begin = amount.begin;
    t.end = amount.end;
    std::string message = "the amount ";
    internal::appendQuoted(message, text_.substr(amount.begin, amount.end - amount.begin));
    message += " has no unit; a sum names a unit for each amount (5 ft 10 in)";
    return fail(SyntaxProblem::unexpected, t, std::move(message), true);
  }

  bool number(const Token& t, BVDecimalNumber& value) {
    if (exactNumber(spelling(t), value)) return true;
    std::string message = "the number ";
    internal::appendQuoted(message, spelling(t));
    message += " is not exact in 38 digits";
    return fail(SyntaxProblem::badNumber, t, std::move(message), true);
  }

  // A number, a fraction "1/3", a mixed number "1 1/2" or "1½", or "½".
  bool amount(AmountSyntax& amount) {
    const Token& first = at(next_);
    amount.begin = first.begin;
    if (const Vulgar* v = vulgar(first)) {
      amount.numerator = v->numerator;
      amount.denominator = v->denominator;
      amount.end = first.end;
      ++next_;
      return true;
    }
    if (!number(first, amount.numerator)) return false;
    ++next_;
    amount.end = first.end;
    const bool whole = isWhole(spelling(first));
    if (at(next_).kind == TokenKind::divide && at(next_ + 1).kind == TokenKind::number) {
      if (!number(at(next_ + 1), amount.denominator)) return false;
      if (amount.denominator.isZero())
        return fail(SyntaxProblem::badNumber, at(next_ + 1), "a fraction cannot have zero below the line", true);
      amount.end = at(next_ + 1).end;
      next_ += 2;
    } else if (const Vulgar* v = vulgar(at(next_)); v != nullptr && whole) {
      amount.whole = amount.numerator;
      amount.numerator = v->numerator;
      amount.denominator = v->denominator;
      amount.end = at(next_).end;
      ++next_;
    } else if (whole && at(next_).kind == TokenKind::number && at(next_).spaced && isWhole(spelling(at(next_))) &&
               at(next_ + 1).kind == TokenKind::divide && !at(next_ + 1).spaced &&
               at(next_ + 2).kind == TokenKind::number && !at(next_ + 2).spaced && isWhole(spelling(at(next_ + 2)))) {
      amount.whole = amount.numerator;
      if (!number(at(next_), amount.numerator) || !number(at(next_ + 2), amount.denominator)) return false;
      if (amount.denominator.isZero())
        return fail(SyntaxProblem::badNumber, at(next_ + 2), "a fraction cannot have zero below the line", true);
      amount.end = at(next_ + 2).end;
      next_ += 3;
    }
    return true;
  }

  // The unit after an amount: every token up to the next term, which begins
  // at a number standing after a unit at the outer level ("5 ft 10 in"), not
  // after an operator ("kWh/100 km").
  void skipUnit() {
    int depth = 0;
    for (; at(next_).kind != TokenKind::end; ++next_) {
      const Token& t = at(next_);
      if (t.kind == TokenKind::open) ++depth;
      if (t.kind == TokenKind::close) --depth;
      if (depth == 0 && next_ > 0 && (isSumSign(next_) || (beginsAmount(t) && t.spaced)) && endsUnit(next_ - 1)) return;
    }
  }

  bool endsUnit(std::size_t k) const noexcept {
    const TokenKind kind = at(k).kind;
    return kind == TokenKind::name || kind == TokenKind::close || kind == TokenKind::superscript;
  }
  // "+" between two terms, as in "5 ft + 10 in"; not in a power ("m^+2").
  bool isSumSign(std::size_t k) const noexcept {
    return at(k).kind == TokenKind::plus && beginsAmount(at(k + 1));
  }

  // 5' and 10": a foot or an inch.
  bool feetOrInches(QuantityTermSyntax& term, const Token& mark) {
    const auto atom = resolver_.find(is(mark, "'") ? "ft" : "in");
    if (!atom) return fail(SyntaxProblem::unknownName, mark, "", true);
    term.unit.terms.push_back(SyntaxTerm::of(*atom, 1, mark.begin, mark.end));
    term.unit.lone = true;
    term.unit.begin = mark.begin;
    term.unit.end = mark.end;
    result_.terms.push_back(std::move(term));
    ++next_;
    if (at(next_).kind != TokenKind::end && !beginsAmount(at(next_))) return expected(at(next_), "a number");
    return true;
  }

  // h:mm or h:mm:ss, the amount read being the hours.
  bool isClock() const noexcept { return is(at(next_), ":") && !at(next_).spaced; }
  bool clock(AmountSyntax& hours) {
    const Token& colon = at(next_);
    if (hours.denominator != BVDecimalNumber::one() || !isWhole(text_.substr(hours.begin, hours.end - hours.begin)))
      return fail(SyntaxProblem::unexpected, colon, "a time of day is written h:mm or h:mm:ss", true);
    const char* const names[] = {"h", "min", "s"};
    std::vector<AmountSyntax> parts = {hours};
    while (is(at(next_), ":") && !at(next_).spaced && parts.size() < 3) {
      const Token& digits = at(next_ + 1);
      if (digits.kind != TokenKind::number || digits.spaced || digits.end - digits.begin != 2 ||
          !isWhole(spelling(digits)) || spelling(digits) >= "60")
        return fail(SyntaxProblem::unexpected, digits.kind == TokenKind::end ? colon : digits,
                    "a time of day is written h:mm or h:mm:ss, minutes and seconds from 00 to 59", true);
      AmountSyntax part;
      BVDecimalNumber::parse(spelling(digits), part.numerator);
      part.begin = digits.begin;
      part.end = digits.end;
      parts.push_back(part);
      next_ += 2;
    }
    if (at(next_).kind != TokenKind::end) return expected(at(next_), "the end");
    if (!clockTimes_) {
      Token whole;
      whole.begin = hours.begin;
      whole.end = parts.back().end;
      std::string message;
      internal::appendQuoted(message, text_.substr(whole.begin, whole.end - whole.begin));
      message += " reads as hours and minutes only where the result is a time";
      return fail(SyntaxProblem::unexpected, whole, std::move(message), true);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const auto atom = resolver_.find(names[k]);
      if (!atom) return fail(SyntaxProblem::unknownName, colon, "", true);
      QuantityTermSyntax term;
      term.amount = parts[k];
      term.unit.terms.push_back(SyntaxTerm::of(*atom, 1, parts[k].begin, parts[k].end));
      term.unit.lone = true;
      term.unit.begin = parts[k].begin;
      term.unit.end = parts[k].end;
      result_.terms.push_back(std::move(term));
    }
    result_.clock = true;
    return true;
  }

  std::string_view text_;
  const AtomResolver& resolver_;
  bool clockTimes_;
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
  QuantitySyntax result_;
};

}  // namespace

QuantitySyntax parseQuantitySyntax(std::string_view text, std::size_t begin, std::size_t end,
                                   const AtomResolver& resolver, bool clockTimes) {
  if (end - begin > kMaxExpressionLength) {
    QuantitySyntax result;
    result.failure.problem = SyntaxProblem::tooLong;
    result.failure.begin = begin;
    result.failure.end = end;
    result.failure.message = "a quantity longer than " + std::to_string(kMaxExpressionLength) + " bytes";
    return result;
  }
  return Reader(text, begin, end, resolver, clockTimes).run();
}

}  // namespace borvale::internal
