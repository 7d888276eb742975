// The tokens of a unit expression, read one at a time from UTF-8 text:
//
//   "kWh/100 km"  →  name "kWh", divide, number "100", name "km" (spaced)
//   "m·s⁻²"       →  name "m", times, name "s", superscript −2
//   "kg/m^x"      →  name "kg", divide, name "m", power, name "x"
//
// Characters are classed by units/BVUnitCharacters.h, which the
// declarations' relations are read by too: a name is a run of letters (any
// script, so µ, °, Ω and Δ too), `_`, `%` and `$`, with digits after its
// first character ("g0", "inH2O"), a hyphen between two of them
// ("kilometer-per-hour", "quart-946-millilitres") and a point before a
// letter or hyphen ("u.s.-dollar"); a vulgar fraction (½) is no letter.
// The word "per" is the
// division it stands for. Anything else is `other`, for the parser to point
// at; nothing is skipped but white space.
#pragma once

#include <cstddef>
#include <string_view>

#include "units/BVUnitCharacters.h"

namespace borvale::inline v1::internal {

enum class TokenKind {
  end,
  number,       // "100", "1.5", ".5", "2.5e3": digits, a point, an exponent
  name,         // "km", "°C", "kilometer-per-hour"
  per,          // the word "per"
  times,        // * · × ⋅ ∙
  divide,       // / ÷
  power,        // ^ or **
  superscript,  // ² ³ ⁻¹ ¹⁰: `exponent` holds the value
  open,         // (
  close,        // )
  minus,        // - or − (U+2212) outside a name
  plus,         // +
  other,        // any other character, or a byte that is not UTF-8
};

struct Token {
  TokenKind kind = TokenKind::end;
  std::size_t begin = 0;  // bytes of the text
  std::size_t end = 0;
  bool spaced = false;    // white space stands between it and the token before
  int exponent = 0;       // superscript: its value (past 999 it stops growing)
  bool badSuperscript = false;  // superscript: a sign without digits ("⁻")
};

class Lexer {
 public:
  explicit Lexer(std::string_view text) noexcept : Lexer(text, 0, text.size()) {}
  // The tokens of text[begin, end), offsets counted in the whole text.
  Lexer(std::string_view text, std::size_t begin, std::size_t end) noexcept
      : text_(text.substr(0, end)), at_(begin) {}

  // The next token, moving past it; `end` from then on at the end.
  Token next() noexcept;
  // The next token, staying where it is.
  Token peek() const noexcept {
    Lexer copy = *this;
    return copy.next();
  }
  std::string_view text() const noexcept { return text_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace borvale::internal
