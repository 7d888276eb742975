// Records what completion handlers receive, for tests that wait for them.
//
//   CompletionRecorder recorder;
//   fetcher.fetchWithCompletionHandler(recorder.handler("first"));
//   ASSERT_TRUE(recorder.waitFor(1));
//   recorder.calls()[0].tag      // "first"
//   recorder.calls()[0].error    // std::nullopt on success
//
//   auto error = fetchOutcome(fetcher);   // one request, waited for
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "borvale/BVCurrencyFetcher.h"

namespace borvale::testing {

class CompletionRecorder {
 public:
  struct Call {
    std::string tag;
    std::optional<BVError> error;
  };

  // A handler that records its tag and the error it was called with.
  BVCompletionHandler handler(std::string tag = {});

  // True once at least `count` calls have arrived within the time limit.
  bool waitFor(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10));
  std::vector<Call> calls() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Call> calls_;
};

// Starts or joins a download and returns its outcome (nullopt on success).
// Fails the running test, and returns an error, when none arrives in time.
std::optional<BVError> fetchOutcome(BVCurrencyFetcher& fetcher,
                                    std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace borvale::testing
