#include "support/completion_recorder.h"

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

}  // namespace borvale::testing
