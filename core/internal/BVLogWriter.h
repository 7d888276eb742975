// The writer of the library's log lines: each line goes whole to the sink
// set with BVSetLogSink (BVLog.h), else to standard error with a line feed.
// Safe from any thread; lines never interleave.
//
//   internal::writeLogLine("unknown currency: Euro (0)");
#pragma once

#include <string_view>

namespace borvale::inline v1::internal {

void writeLogLine(std::string_view line);

}  // namespace borvale::internal
