// UTF-8, one code point at a time: the library's one decoder, for every
// reader of text (unit names and expressions, messages that quote them). A
// byte that begins no valid sequence (a stray continuation byte, an overlong
// form, a surrogate, beyond U+10FFFF, a sequence cut short) is one byte of
// its own, so that a reader can point at it or escape it.
//
//   decodeUtf8("\u00B2x", 0)   // {U+00B2, 2}
//   decodeUtf8("\xFFx", 0)     // {kInvalidCodePoint, 1}
//   decodeUtf8("", 0)          // {kInvalidCodePoint, 0}: the end of the text
//
// Everything is constexpr and allocates nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace borvale::inline v1::internal {

inline constexpr char32_t kInvalidCodePoint = 0xFFFFFFFF;

struct Utf8Character {
  char32_t codePoint = kInvalidCodePoint;
  std::size_t length = 0;  // bytes; at least one unless at the end of the text
};

constexpr Utf8Character decodeUtf8(std::string_view text, std::size_t at) noexcept {
  if (at >= text.size()) return {kInvalidCodePoint, 0};
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return {kInvalidCodePoint, 1};
  }
  if (at + length > text.size()) return {kInvalidCodePoint, 1};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {kInvalidCodePoint, 1};
    value = (value << 6) | (byte(k) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kInvalidCodePoint, 1};
  return {value, length};
}

}  // namespace borvale::internal
