// Text as it stands between quotes in the library's one-line messages: a
// name someone typed, a cell of a report. Quotes and backslashes are
// escaped; C0 controls, DEL and bytes that are no UTF-8 as \xHH; and the
// characters that would break the line, or hide or reorder what a reader
// sees (C1 controls, line and paragraph separators, the bidirectional
// controls, zero-width and other invisible format characters) as \uXXXX,
// or \UXXXXXXXX beyond U+FFFF. Everything else is kept as it is.
//
//   appendQuoted(m, "mi\nle")          // "mi\x0Ale"
//   appendQuoted(m, "abc\u202Efed")    // "abc\u202Efed": U+202E would show "abcdef"
//   appendQuoted(m, "\uFEFFmile")      // "\uFEFFmile"
//   appendQuoted(m, "caf\xE9")         // "caf\xE9": a Latin-1 byte, no UTF-8
//   appendQuoted(m, "µm 20 °C")        // "µm 20 °C"
#pragma once

#include <string>
#include <string_view>

namespace borvale::inline v1::internal {

// Appends `text` to `out` between double quotes, escaped as above.
void appendQuoted(std::string& out, std::string_view text);

}  // namespace borvale::internal
