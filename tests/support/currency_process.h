// What the currency tests need beyond the HTTP server: the converter class
// starts its first download on its first use, once per process, so each test
// runs in a process of its own (ctest runs every test so), and a gate that
// holds the server's replies so a test can see a conversion wait.
//
//   if (!claimProcess()) GTEST_SKIP() << kNeedsOwnProcess;
//   Gate gate;                                   // open
//   gate.close();
//   server.setHandler([&](const HttpRequest&) { gate.pass(); return reply; });
//   ... a conversion blocks ...
//   gate.open();                                 // the reply goes out
//   refreshAndWait(*converter)                   // nullopt, or the download's error
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

#include "borvale/BVCurrencyUnitConverter.h"

namespace borvale::testing {

inline constexpr const char* kNeedsOwnProcess =
    "the currency class is set up once per process; run this test on its own (ctest does)";

// True for the first caller in this process only.
bool claimProcess();

// Polls `condition` until it holds or `timeout` passes; returns its last value.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Refreshes the rates and waits for the handler; returns the download's error.
std::optional<BVError> refreshAndWait(const BVCurrencyUnitConverter& converter);

class Gate {
 public:
  void close();
  void open();
  // Returns at once while open; otherwise when open() is called.
  void pass();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = true;
};

}  // namespace borvale::testing
