#include "borvale/BVCurrencyExchangeRates.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "currency/BVCurrencyNames.h"
#include "currency/BVRateStore.h"

namespace borvale::inline v1 {

namespace internal {

// Builds the sets; the only code that writes one.
struct BVRateStoreAccess {
  static std::shared_ptr<const BVCurrencyExchangeRates> empty() {
    return std::shared_ptr<const BVCurrencyExchangeRates>(new BVCurrencyExchangeRates());
  }
  static int dateKey(const BVCurrencyExchangeRates& rates) { return rates.reportDateKey_; }
  static std::shared_ptr<const BVCurrencyExchangeRates> merged(const BVCurrencyExchangeRates& held,
                                                                 const ParsedReport& report);
};

}  // namespace internal

namespace {

using internal::BVCurrencyNames;

// The unit that `name` spells (either column of the table), or -1.
std::int64_t unitNamed(std::string_view name) noexcept {
  for (std::int64_t unit = 0; unit < BVCurrencyUnitSDR; ++unit) {
    const internal::BVCurrencyRow& row = BVCurrencyNames[unit];
    if (row.name == name || row.spelling == name) return unit;
  }
  return -1;
}

bool isRatedUnit(std::int64_t unit) noexcept { return unit >= 0 && unit < BVCurrencyUnitSDR; }

struct Store {
  std::mutex mutex;  // writers; a reader's first look at a new set
  std::shared_ptr<const BVCurrencyExchangeRates> current = internal::BVRateStoreAccess::empty();  // under mutex
  std::atomic<std::uint64_t> generation{0};  // moves on with every set published
  bool created = false;                      // under mutex
};

// Never destroyed: detached handler threads may read rates while the
// process exits.
Store& store() {
  static Store* const shared = new Store;
  return *shared;
}

// What the calling thread read last.
struct ThreadView {
  std::uint64_t generation = UINT64_MAX;
  std::shared_ptr<const BVCurrencyExchangeRates> rates;
};
thread_local ThreadView view;

}  // namespace

std::shared_ptr<const BVCurrencyExchangeRates> internal::BVRateStoreAccess::merged(
    const BVCurrencyExchangeRates& held, const ParsedReport& report) {
  std::shared_ptr<BVCurrencyExchangeRates> next(new BVCurrencyExchangeRates(held));
  std::unordered_map<std::string_view, const ReportRate*> rows;  // a later row of a name wins
  for (const auto& [name, rate] : report.rates) rows.insert_or_assign(name, &rate);
  for (std::size_t unit = 0; unit < next->units_.size(); ++unit) {
    // Within one report the name column's row wins over today's spelling.
    auto row = rows.find(BVCurrencyNames[unit].name);
    if (row == rows.end()) row = rows.find(BVCurrencyNames[unit].spelling);
    if (row != rows.end()) next->units_[unit] = {true, row->second->value, row->second->decimal};
  }
  auto& others = next->others_;
  for (const auto& [name, rate] : rows) {
    if (unitNamed(name) >= 0) continue;
    auto at = std::lower_bound(others.begin(), others.end(), name,
                               [](const BVCurrencyExchangeRates::NamedRate& r, std::string_view n) { return r.name < n; });
    if (at != others.end() && at->name == name)
      *at = {std::string(name), rate->value, rate->decimal};
    else
      others.insert(at, {std::string(name), rate->value, rate->decimal});
  }
  next->count_ = others.size() + static_cast<std::size_t>(std::count_if(
                                     next->units_.begin(), next->units_.end(), [](const auto& r) { return r.present; }));
  next->reportDate_ = report.reportDate;
  next->reportDateKey_ = reportDateKey(report.reportDate);
  next->fetchedAt_ = std::chrono::system_clock::now();
  return next;
}

void internal::createRateStore() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.created = true;
}

std::optional<BVError> internal::publishReport(const ParsedReport& report) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  if (!s.created) return std::nullopt;  // dropped, as before the currency class is first used
  const int held = BVRateStoreAccess::dateKey(*s.current);
  if (const int key = reportDateKey(report.reportDate); key != 0 && held != 0 && key < held) {
    return BVError(BVReportErrorDomain, BVReportErrorOlderReport,
                   {{BVLocalizedDescriptionKey, std::any("the report of " + report.reportDate +
                                                         " is older than the report of " + s.current->reportDate() +
                                                         " already held")}});
  }
  s.current = BVRateStoreAccess::merged(*s.current, report);
  s.generation.fetch_add(1, std::memory_order_release);
  return std::nullopt;
}

const BVCurrencyExchangeRates& internal::currentRates() {
  Store& s = store();
  if (s.generation.load(std::memory_order_acquire) != view.generation) [[unlikely]] {
    std::lock_guard lock(s.mutex);
    view.rates = s.current;
    view.generation = s.generation.load(std::memory_order_relaxed);
  }
  return *view.rates;
}

std::shared_ptr<const BVCurrencyExchangeRates> BVCurrencyExchangeRates::current() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  return s.current;
}

std::optional<double> BVCurrencyExchangeRates::rateForUnit(std::int64_t unit) const noexcept {
  if (!isRatedUnit(unit) || !units_[static_cast<std::size_t>(unit)].present) return std::nullopt;
  return units_[static_cast<std::size_t>(unit)].value;
}

std::optional<BVDecimalNumber> BVCurrencyExchangeRates::decimalRateForUnit(std::int64_t unit) const noexcept {
  if (!isRatedUnit(unit) || !units_[static_cast<std::size_t>(unit)].present) return std::nullopt;
  return units_[static_cast<std::size_t>(unit)].decimal;
}

std::optional<double> BVCurrencyExchangeRates::rate(std::string_view name) const noexcept {
  if (const std::int64_t unit = unitNamed(name); unit >= 0) return rateForUnit(unit);
  auto at = std::lower_bound(others_.begin(), others_.end(), name,
                             [](const NamedRate& r, std::string_view n) { return r.name < n; });
  if (at == others_.end() || at->name != name) return std::nullopt;
  return at->value;
}

std::string BVCurrencyExchangeRates::reportText() const {
  // Names hold no tab or line end and never begin with "Currency" (they
  // were read from rows), so every row reads back as it was written.
  std::string text = "Currency\t" + reportDate_ + "\n";
  auto row = [&text](std::string_view name, const BVDecimalNumber& decimal) {
    text += name;
    text += '\t';
    text += decimal.stringValue();
    text += '\n';
  };
  for (std::size_t unit = 0; unit < units_.size(); ++unit)
    if (units_[unit].present) row(BVCurrencyNames[unit].name, units_[unit].decimal);
  for (const NamedRate& other : others_) row(other.name, other.decimal);
  text += "Currency units per SDR\n";  // the next table's header ends this one
  return internal::encodeMacRoman(text);
}

}  // namespace borvale
