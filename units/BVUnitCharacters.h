// The characters unit text is made of, one rule each, for every reader of it:
// the declarations' relations (units/BVUnitDeclarations.h, read by the
// compiler) and the expression grammar (quantity/). UTF-8 is read one code
// point at a time (decodeUtf8, core/internal/BVUtf8.h, the library's one
// decoder); a byte that begins no valid sequence is one byte of its own, so
// a reader can point at it.
//
//   decodeUtf8("\u00B2x", 0)         // {U+00B2, 2}
//   decodeUtf8("\xFFx", 0)           // {kInvalidCodePoint, 1}
//   codePointCount("m\u00B7s")       // 3: positions in messages count characters
//   isTimes(U'\u00B7')               // true: * · × ⋅ ∙ multiply
//   superscriptDigit(U'\u00B3')      // 3; -1 for what is no superscript digit
//   readSuperscript("s\u207B\u00B9", 1)   // {-1, 6, false}: "⁻¹"
//   nameEnd("kg\u00B7m", 0)          // 2: a name is letters (any script: µ ° Ω Δ π),
//                                    // _ % $, digits after the first, a hyphen
//                                    // between two of those, a point before a letter
//   nameEnd("kilometer-per-hour/x", 0)   // 18
//
// Everything is constexpr and allocates nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/internal/BVUtf8.h"

namespace borvale::inline v1::internal {

// The characters in `text`, an invalid byte counting as one.
constexpr std::size_t codePointCount(std::string_view text) noexcept {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += decodeUtf8(text, at).length) ++count;
  return count;
}

constexpr bool isDigit(char32_t c) noexcept { return c >= '0' && c <= '9'; }
constexpr bool isAsciiLetter(char32_t c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// White space between tokens: ASCII white space and the Unicode spaces
// people paste (no-break, thin, narrow no-break).
constexpr bool isSpace(char32_t c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// The multiplication signs: * · × ⋅ ∙ (a space multiplies too, but is a
// space).
constexpr bool isTimes(char32_t c) noexcept {
  return c == '*' || c == 0x00B7 || c == 0x00D7 || c == 0x22C5 || c == 0x2219;
}

// The superscript digits ⁰ to ⁹ as their values, -1 for anything else.
constexpr int superscriptDigit(char32_t c) noexcept {
  switch (c) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2074) + 4 : -1;
  }
}
// ⁺ and ⁻.
constexpr bool isSuperscriptSign(char32_t c) noexcept { return c == 0x207A || c == 0x207B; }

// The vulgar fractions ¼ ½ ¾ and ⅐ to ⅞, which are amounts, not names.
constexpr bool isVulgarFraction(char32_t c) noexcept {
  return (c >= 0x00BC && c <= 0x00BE) || (c >= 0x2150 && c <= 0x215E);
}

// Whether a code point may begin a name, and continue one.
constexpr bool beginsName(char32_t c) noexcept {
  if (c < 0x80) return isAsciiLetter(c) || c == '_' || c == '%' || c == '$';
  if (c == kInvalidCodePoint || c < 0xA0) return false;  // C1 controls
  return !isSpace(c) && !isTimes(c) && superscriptDigit(c) < 0 && !isSuperscriptSign(c) && c != 0x00F7 &&
         c != 0x2212 && !isVulgarFraction(c);
}
constexpr bool continuesName(char32_t c) noexcept { return beginsName(c) || isDigit(c); }

// Where the name that begins at `at` (beginsName there) ends: its
// characters, a hyphen between two of them ("kilometer-per-hour",
// "quart-946-millilitres"), a point before a letter or a hyphen
// ("u.s.-dollar").
constexpr std::size_t nameEnd(std::string_view text, std::size_t at) noexcept {
  std::size_t end = at + decodeUtf8(text, at).length;
  for (;;) {
    const Utf8Character n = decodeUtf8(text, end);
    if (continuesName(n.codePoint)) {
      end += n.length;
    } else if (n.codePoint == '-' && continuesName(decodeUtf8(text, end + 1).codePoint)) {
      end += 1;
    } else if (n.codePoint == '.' &&
               (beginsName(decodeUtf8(text, end + 1).codePoint) || decodeUtf8(text, end + 1).codePoint == '-')) {
      end += 1;
    } else {
      return end;
    }
  }
}

// A superscript power at `at`: an optional ⁺ or ⁻, then superscript digits.
struct Superscript {
  int exponent = 0;    // past 999 it stops growing
  std::size_t end = 0;  // where it ends; `at` when there is none
  bool bad = false;     // a sign without digits ("⁻")
};
constexpr Superscript readSuperscript(std::string_view text, std::size_t at) noexcept {
  Superscript s{0, at, false};
  const Utf8Character first = decodeUtf8(text, at);
  if (superscriptDigit(first.codePoint) < 0 && !isSuperscriptSign(first.codePoint)) return s;
  const bool negative = first.codePoint == 0x207B;
  if (isSuperscriptSign(first.codePoint)) s.end += first.length;
  bool digits = false;
  for (Utf8Character d = decodeUtf8(text, s.end); superscriptDigit(d.codePoint) >= 0; d = decodeUtf8(text, s.end)) {
    if (s.exponent < 1000) s.exponent = s.exponent * 10 + superscriptDigit(d.codePoint);
    digits = true;
    s.end += d.length;
  }
  if (negative) s.exponent = -s.exponent;
  s.bad = !digits;
  return s;
}

}  // namespace borvale::internal
