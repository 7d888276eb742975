#include "support/currency_process.h"

#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace borvale::testing {

bool claimProcess() {
  static std::atomic<bool> claimed{false};
  return !claimed.exchange(true);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::optional<BVError> refreshAndWait(const BVCurrencyUnitConverter& converter) {
  // Shared with the handler, which may still be inside set_value when the
  // waiting thread has gone on.
  auto outcome = std::make_shared<std::promise<std::optional<BVError>>>();
  auto future = outcome->get_future();
  converter.refreshExchangeRatesWithCompletion(
      [outcome](const std::optional<BVError>& error) { outcome->set_value(error); });
  return future.get();
}

void Gate::close() {
  std::lock_guard lock(mutex_);
  open_ = false;
}

void Gate::open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  changed_.notify_all();
}

void Gate::pass() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return open_; });
}

}  // namespace borvale::testing
