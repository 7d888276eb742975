/// @file
/// Where the library's log lines go (an unknown currency, a download that ran
/// past its time limit): standard error unless a sink is set.
///
///     borvale::BVSetLogSink([](std::string_view line) { myLogger.warn(line); });
///     borvale::BVSetLogSink(nullptr);   // back to standard error
#pragma once

#include <functional>
#include <string_view>

#include "borvale/BVExport.h"

namespace borvale::inline v1 {

/// Where log lines go: called with one line at a time.
using BVLogSink = std::function<void(std::string_view line)>;

/// Replaces the sink; safe to call from any thread. Lines arrive without a
/// trailing newline, one call per line.
BORVALE_EXPORT void BVSetLogSink(BVLogSink sink);

}  // namespace borvale
