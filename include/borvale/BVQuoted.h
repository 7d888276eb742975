/// @file
/// BVQuoted: text as the library's own messages quote what people type, for
/// a program that writes messages of its own around such text, as
/// std::quoted does for streams. The text stands between double quotes,
/// with quotes and backslashes escaped and every character that would break
/// the line, or hide or reorder what a reader sees, escaped: C0 controls,
/// DEL and bytes that are no UTF-8 as `\xHH`; C1 controls, line and
/// paragraph separators, bidirectional controls and invisible format
/// characters (U+202E, U+200B, U+FEFF and their kin) as `\uXXXX`. So a
/// message stays one line and shows what was typed.
///
///     std::string m = "unknown option " + borvale::BVQuoted("--fo\no").str();
///                                                  // unknown option "--fo\x0Ao"
///     std::cout << borvale::BVQuoted("abc\u202Efed");  // "abc\u202Efed"
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// Text to be written quoted; it refers to the text, which must outlive it.
class BORVALE_EXPORT BVQuoted {
 public:
  /// `text`, to be quoted.
  constexpr explicit BVQuoted(std::string_view text) noexcept : text_(text) {}

  /// The quoted text: `"mi\x0Ale"` for "mi\nle".
  std::string str() const;

 private:
  std::string_view text_;
};

/// Writes quoted.str().
BORVALE_EXPORT std::ostream& operator<<(std::ostream& os, const BVQuoted& quoted);

}  // namespace borvale
