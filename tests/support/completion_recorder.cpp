#include "support/completion_recorder.h"

#include <gtest/gtest.h>

namespace borvale::testing {

BVCompletionHandler CompletionRecorder::handler(std::string tag) {
  return [this, tag = std::move(tag)](const std::optional<BVError>& error) {
    std::lock_guard lock(mutex_);
    calls_.push_back({tag, error});
    arrived_.notify_all();
  };
}

bool CompletionRecorder::waitFor(std::size_t count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, limit, [&] { return calls_.size() >= count; });
}

std::vector<CompletionRecorder::Call> CompletionRecorder::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::optional<BVError> fetchOutcome(BVCurrencyFetcher& fetcher, std::chrono::milliseconds limit) {
  // Shared with the handler, which may still come after a time-out.
  auto recorder = std::make_shared<CompletionRecorder>();
  fetcher.fetchWithCompletionHandler(
      [recorder, handler = recorder->handler()](const std::optional<BVError>& error) { handler(error); });
  if (!recorder->waitFor(1, limit)) {
    ADD_FAILURE() << "no completion handler was called within " << limit.count() << " ms";
    return BVError("CompletionRecorder", -1);
  }
  return recorder->calls()[0].error;
}

}  // namespace borvale::testing
