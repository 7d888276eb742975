// What people typed, as messages show it: between quotes, on one line, with
// nothing hidden or reordered. Controls, bytes that are no UTF-8, and the
// characters that break lines or steer the display (bidirectional controls,
// zero-width and other invisible format characters) are escaped; every other
// character is kept.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "borvale/BVNamedConversion.h"
#include "borvale/BVQuoted.h"

namespace borvale {
namespace {

TEST(MessageText, QuotedTextShowsWhatWasTypedOnOneLine) {
  const struct {
    std::string text;
    const char* quoted;
  } cases[] = {
      {"mile", R"("mile")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"mi\nle\r\t", R"("mi\x0Ale\x0D\x09")"},
      {std::string("a\0b", 3), R"("a\x00b")"},
      {"\x7F\x1B[2J", R"("\x7F\x1B[2J")"},
      // Kept: letters and signs of any script.
      {"\u00B5m 20 \u00B0C \u2192 \u00C5ngstr\u00F6m \u65E5 \U0001F600", "\"\u00B5m 20 \u00B0C \u2192 \u00C5ngstr\u00F6m \u65E5 \U0001F600\""},
      // Bidirectional controls: U+202E would show "abcfed" as "abcdef".
      {"abc\u202Efed", R"("abc\u202Efed")"},
      {"\u202A\u202B\u202C\u202D", R"("\u202A\u202B\u202C\u202D")"},
      {"\u2066x\u2069 \u200E\u200F\u061C", R"("\u2066x\u2069 \u200E\u200F\u061C")"},
      // Invisible: byte order mark, zero-width space and joiners, soft hyphen, word joiner, tags.
      {"\uFEFFmile", R"("\uFEFFmile")"},
      {"mi\u200Ble\u200C\u200D\u00AD\u2060", R"("mi\u200Ble\u200C\u200D\u00AD\u2060")"},
      {"m\U000E0041", R"("m\U000E0041")"},
      // Line and paragraph separators, C1 controls.
      {"a\u2028b\u2029c\u0085", R"("a\u2028b\u2029c\u0085")"},
      // Bytes that are no UTF-8: Latin-1, a stray continuation, a cut sequence, a surrogate.
      {"caf\xE9", R"("caf\xE9")"},
      {"\x80x\xE2\x82", R"("\x80x\xE2\x82")"},
      {"\xED\xA0\x80", R"("\xED\xA0\x80")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BVQuoted(c.text).str(), c.quoted);
    std::ostringstream stream;
    stream << BVQuoted(c.text);
    EXPECT_EQ(stream.str(), c.quoted);
  }
}

TEST(MessageText, ReasonsEscapeBidirectionalAndInvisibleCharacters) {
  const BVNamedConversion reversed = convertNamed("length", "1", "mi\u202Ele", "km");
  EXPECT_EQ(reversed.status, BVConversionStatus::badUnit);
  EXPECT_NE(reversed.reason.find(R"("mi\u202Ele")"), std::string::npos) << reversed.reason;
  const BVNamedConversion marked = convertNamed("1", "\uFEFFmile", "km");
  EXPECT_EQ(marked.status, BVConversionStatus::badUnit);
  EXPECT_NE(marked.reason.find(R"("\uFEFFmile")"), std::string::npos) << marked.reason;
  const BVNamedConversion amount = convertNamed("length", "1\u200B", "mile", "km");
  EXPECT_EQ(amount.status, BVConversionStatus::badAmount);
  EXPECT_NE(amount.reason.find(R"("1\u200B")"), std::string::npos) << amount.reason;
  for (const BVNamedConversion* r : {&reversed, &marked, &amount}) {
    EXPECT_EQ(r->reason.find("\u202E"), std::string::npos);
    EXPECT_EQ(r->reason.find("\uFEFF"), std::string::npos);
    EXPECT_EQ(r->reason.find("\u200B"), std::string::npos);
  }
}

}  // namespace
}  // namespace borvale
