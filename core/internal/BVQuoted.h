// Text as it stands between quotes in a one-line message: quotes and
// backslashes escaped, control bytes as \xHH, so a message never spans two
// lines. Shared by the unit catalog's messages and the command-line tool's.
//
//   std::string m = "unknown unit ";
//   appendQuoted(m, "mi\nle");   // unknown unit "mi\x0Ale"
#pragma once

#include <string>
#include <string_view>

namespace borvale::internal {

void appendQuoted(std::string& out, std::string_view text);

}  // namespace borvale::internal
