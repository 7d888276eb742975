#include "borvale/BVCurrencyExchangeRates.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace borvale {

// How readers stay apart from the writer: conversions read the watched
// names on every call from many threads at once, so each watched name has an
// atomic double of its own (NaN = no rate) that merge() stores into. A reader
// does one acquire load: no lock, no shared reference count, so
// readers never contend and never see half an entry. Everything else (any
// name, the entry list, the date) sits in a map under a mutex; those reads
// are rare. count() is an atomic so that the fetcher's "rates are in" check
// needs no lock either.
struct BVCurrencyExchangeRates::State {
  explicit State(std::span<const std::string_view> names)
      : watched(names.begin(), names.end()), slots(new std::atomic<double>[names.size()]) {
    for (std::size_t i = 0; i < watched.size(); ++i) {
      slots[i].store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
      slotOf.emplace(watched[i], i);  // a name watched twice keeps its first slot
    }
  }

  // Fixed at creation, read without a lock.
  std::vector<std::string_view> watched;
  std::unique_ptr<std::atomic<double>[]> slots;
  std::unordered_map<std::string_view, std::size_t> slotOf;

  std::atomic<std::size_t> count{0};

  mutable std::mutex mutex;
  std::map<std::string, double, std::less<>> rates;  // under mutex
  std::string reportDate;                            // under mutex
  std::optional<std::chrono::system_clock::time_point> fetchedAt;  // under mutex
};

namespace {
std::atomic<BVCurrencyExchangeRates*> sharedStore{nullptr};
}

BVCurrencyExchangeRates::BVCurrencyExchangeRates(std::span<const std::string_view> watched)
    : state_(new State(watched)) {}

BVCurrencyExchangeRates* BVCurrencyExchangeRates::shared() noexcept {
  return sharedStore.load(std::memory_order_acquire);
}

BVCurrencyExchangeRates& BVCurrencyExchangeRates::create(std::span<const std::string_view> watched) {
  // Lives until the process ends; the first caller's names win.
  static BVCurrencyExchangeRates* const store = [&] {
    auto* created = new BVCurrencyExchangeRates(watched);
    sharedStore.store(created, std::memory_order_release);
    return created;
  }();
  return *store;
}

std::optional<double> BVCurrencyExchangeRates::watchedRate(std::size_t slot) const noexcept {
  if (slot >= state_->watched.size()) return std::nullopt;
  double value = state_->slots[slot].load(std::memory_order_acquire);
  if (std::isnan(value)) return std::nullopt;
  return value;
}

std::optional<double> BVCurrencyExchangeRates::rate(std::string_view name) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->rates.find(name);
  if (found == state_->rates.end()) return std::nullopt;
  return found->second;
}

std::size_t BVCurrencyExchangeRates::count() const noexcept { return state_->count.load(std::memory_order_acquire); }

std::vector<std::pair<std::string, double>> BVCurrencyExchangeRates::entries() const {
  std::lock_guard lock(state_->mutex);
  return {state_->rates.begin(), state_->rates.end()};
}

std::string BVCurrencyExchangeRates::reportDate() const {
  std::lock_guard lock(state_->mutex);
  return state_->reportDate;
}

std::optional<std::chrono::system_clock::time_point> BVCurrencyExchangeRates::fetchedAt() const {
  std::lock_guard lock(state_->mutex);
  return state_->fetchedAt;
}

void BVCurrencyExchangeRates::merge(const std::vector<std::pair<std::string, double>>& rates, std::string reportDate) {
  std::lock_guard lock(state_->mutex);
  for (const auto& [name, value] : rates) {
    if (!std::isfinite(value) || value < 0) continue;  // never a rate
    state_->rates.insert_or_assign(name, value);
    auto slot = state_->slotOf.find(name);
    if (slot != state_->slotOf.end()) state_->slots[slot->second].store(value, std::memory_order_release);
  }
  state_->reportDate = std::move(reportDate);
  state_->fetchedAt = std::chrono::system_clock::now();
  state_->count.store(state_->rates.size(), std::memory_order_release);
}

}  // namespace borvale
