/// @file
/// Text as it stands between quotes in a one-line message: quotes and
/// backslashes escaped, control bytes as `\xHH`, so a message never spans two
/// lines. The library's own messages quote names this way; programs that
/// build messages around them (the command-line tool) use it too.
///
///     std::string m = "unknown unit ";
///     borvale::appendQuoted(m, "mi\nle");   // unknown unit "mi\x0Ale"
#pragma once

#include <string>
#include <string_view>

#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// Appends `text` to `out` between double quotes, escaped as above.
BORVALE_EXPORT void appendQuoted(std::string& out, std::string_view text);

}  // namespace borvale
