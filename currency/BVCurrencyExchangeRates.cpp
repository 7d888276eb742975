#include "borvale/BVCurrencyExchangeRates.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace borvale {

namespace {

// One watched rate: the double and its decimal value, published together
// under a sequence number (odd while merge() writes), so that a reader never
// pairs one rate's double with another's decimal. The decimal of a double has
// at most 17 digits, so a 64-bit mantissa holds it.
struct WatchedSlot {
  std::atomic<std::uint64_t> sequence{0};
  std::atomic<double> rate{std::numeric_limits<double>::quiet_NaN()};  // NaN: no rate
  std::atomic<std::uint64_t> mantissa{0};
  std::atomic<std::int32_t> exponent{0};
  std::atomic<bool> hasDecimal{false};  // false: outside the decimal range

  struct Reading {
    double rate;
    bool hasDecimal;
    std::uint64_t mantissa;
    std::int32_t exponent;
  };

  Reading read() const noexcept {
    for (;;) {
      const std::uint64_t before = sequence.load(std::memory_order_acquire);
      const Reading r{rate.load(std::memory_order_relaxed), hasDecimal.load(std::memory_order_relaxed),
                      mantissa.load(std::memory_order_relaxed), exponent.load(std::memory_order_relaxed)};
      std::atomic_thread_fence(std::memory_order_acquire);
      if ((before & 1) == 0 && sequence.load(std::memory_order_relaxed) == before) return r;
    }
  }

  // Single writer: merge(), under the store's mutex.
  void write(double value) noexcept {
    BVDecimalNumber decimal;
    bool inRange = true;
    try {
      decimal = BVDecimalNumber(value);
    } catch (const std::exception&) {
      inRange = false;  // the reader converts again and gets the exception
    }
    const std::uint64_t s = sequence.load(std::memory_order_relaxed);
    sequence.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    rate.store(value, std::memory_order_relaxed);
    hasDecimal.store(inRange && decimal.coefficientHigh() == 0, std::memory_order_relaxed);
    mantissa.store(decimal.coefficientLow(), std::memory_order_relaxed);
    exponent.store(decimal.exponent(), std::memory_order_relaxed);
    sequence.store(s + 2, std::memory_order_release);
  }
};

}  // namespace

// How readers stay apart from the writer: conversions read the watched
// names on every call from many threads at once, so each watched name has a
// slot of atomics of its own that merge() publishes into. A reader does a few
// loads: no lock, no shared reference count, no write, so readers never
// contend and never see half an entry. Everything else (any name, the entry
// list, the date) sits in a map under a mutex; those reads are rare. count()
// is an atomic so that the fetcher's "rates are in" check needs no lock either.
struct BVCurrencyExchangeRates::State {
  explicit State(std::span<const std::string_view> names)
      : watched(names.begin(), names.end()), slots(new WatchedSlot[names.size()]) {
    for (std::size_t i = 0; i < watched.size(); ++i)
      slotOf.emplace(watched[i], i);  // a name watched twice keeps its first slot
  }

  // Fixed at creation, read without a lock.
  std::vector<std::string_view> watched;
  std::unique_ptr<WatchedSlot[]> slots;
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
  const double value = state_->slots[slot].rate.load(std::memory_order_acquire);
  if (std::isnan(value)) return std::nullopt;
  return value;
}

std::optional<BVDecimalNumber> BVCurrencyExchangeRates::watchedDecimalRate(std::size_t slot) const {
  if (slot >= state_->watched.size()) return std::nullopt;
  const WatchedSlot::Reading r = state_->slots[slot].read();
  if (std::isnan(r.rate)) return std::nullopt;
  if (!r.hasDecimal) return BVDecimalNumber(r.rate);
  return BVDecimalNumber::decimalNumberWithMantissa(r.mantissa, static_cast<std::int16_t>(r.exponent), false);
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
    if (slot != state_->slotOf.end()) state_->slots[slot->second].write(value);
  }
  state_->reportDate = std::move(reportDate);
  state_->fetchedAt = std::chrono::system_clock::now();
  state_->count.store(state_->rates.size(), std::memory_order_release);
}

}  // namespace borvale
