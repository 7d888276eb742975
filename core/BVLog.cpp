#include "borvale/BVLog.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/internal/BVLogWriter.h"

namespace borvale::inline v1 {

namespace {

// The sink is shared so that a line being written keeps its sink alive while
// another thread replaces it; the mutex also keeps lines from interleaving.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<const BVLogSink> sink;
};

LogState& logState() {
  static LogState* state = new LogState;  // never destroyed: logging may run during exit
  return *state;
}

}  // namespace

void BVSetLogSink(BVLogSink sink) {
  auto& state = logState();
  auto replacement = sink ? std::make_shared<const BVLogSink>(std::move(sink)) : nullptr;
  std::lock_guard lock(state.mutex);
  state.sink = std::move(replacement);
}

void internal::writeLogLine(std::string_view line) {
  auto& state = logState();
  std::lock_guard lock(state.mutex);
  if (state.sink) {
    (*state.sink)(line);
    return;
  }
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace borvale
