#include "borvale/BVQuoted.h"

#include <cstdint>
#include <ostream>

#include "core/internal/BVQuoting.h"
#include "core/internal/BVUtf8.h"

namespace borvale::inline v1 {
namespace internal {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The code points written as escapes though they are valid UTF-8: C1
// controls, and Unicode's format characters (general category Cf) and
// separators (Zl, Zp), which are invisible, join or split what is around
// them, or reorder it (the bidirectional embeddings, overrides and isolates).
struct Range {
  char32_t first, last;
};
constexpr Range kEscaped[] = {
    {0x0080, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
    {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},
    {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool escaped(char32_t c) noexcept {
  for (const Range& r : kEscaped)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

void appendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte == '"' || byte == '\\') {
        out += '\\';
        out += static_cast<char>(byte);
      } else if (byte < 0x20 || byte == 0x7F) {
        out += "\\x";
        appendHex(out, byte, 2);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    const Utf8Character c = decodeUtf8(text, at);
    if (c.codePoint == kInvalidCodePoint) {
      out += "\\x";
      appendHex(out, byte, 2);
    } else if (escaped(c.codePoint)) {
      out += c.codePoint > 0xFFFF ? "\\U" : "\\u";
      appendHex(out, c.codePoint, c.codePoint > 0xFFFF ? 8 : 4);
    } else {
      out.append(text.substr(at, c.length));
    }
    at += c.length;
  }
  out += '"';
}

}  // namespace internal

std::string BVQuoted::str() const {
  std::string out;
  internal::appendQuoted(out, text_);
  return out;
}

std::ostream& operator<<(std::ostream& os, const BVQuoted& quoted) { return os << quoted.str(); }

}  // namespace borvale
