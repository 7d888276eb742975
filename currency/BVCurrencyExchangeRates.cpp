#include "borvale/BVCurrencyExchangeRates.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/internal/BVLogWriter.h"
#include "core/internal/BVQuoting.h"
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
  struct Merged {
    std::shared_ptr<const BVCurrencyExchangeRates> rates;
    std::size_t listed = 0;   // names outside the table that the update brought
    std::size_t tooLong = 0;  // of them, names too long to keep
    std::size_t evicted = 0;  // names that gave way to the cap
  };
  static Merged merged(const BVCurrencyExchangeRates& held, const RatesUpdate& update);
  static RatesUpdate update(const BVCurrencyExchangeRates& rates);
};

}  // namespace internal

namespace {

using internal::BVCurrencyNames;
using internal::RatesUpdate;

struct UnitName {
  std::string_view name;
  std::int64_t unit;
  bool nameColumn;  // false: today's spelling
};

// Both columns of the table, sorted, for a lookup in log time: a report
// may list tens of thousands of rows. Never destroyed: a fetch queue may
// still be reading a report while the process exits.
const std::vector<UnitName>& unitNames() {
  static const std::vector<UnitName>* const names = [] {
    auto* all = new std::vector<UnitName>;
    for (std::int64_t unit = 0; unit < BVCurrencyUnitSDR; ++unit) {
      const internal::BVCurrencyRow& row = BVCurrencyNames[unit];
      all->push_back({row.name, unit, true});
      if (row.spelling != row.name) all->push_back({row.spelling, unit, false});
    }
    std::sort(all->begin(), all->end(), [](const UnitName& a, const UnitName& b) { return a.name < b.name; });
    return all;
  }();
  return *names;
}

// The entry of the table that `name` spells (either column), or nullptr.
const UnitName* unitEntry(std::string_view name) noexcept {
  const auto& names = unitNames();
  const auto at = std::lower_bound(names.begin(), names.end(), name,
                                   [](const UnitName& entry, std::string_view n) { return entry.name < n; });
  return at != names.end() && at->name == name ? &*at : nullptr;
}

std::int64_t unitNamed(std::string_view name) noexcept {
  const UnitName* entry = unitEntry(name);
  return entry ? entry->unit : -1;
}

bool isRatedUnit(std::int64_t unit) noexcept { return unit >= 0 && unit < BVCurrencyUnitSDR; }

BVError reportError(BVReportErrorCode code, std::string description) {
  return BVError(BVReportErrorDomain, code, {{BVLocalizedDescriptionKey, std::any(std::move(description))}});
}

struct Store {
  std::mutex publishing;  // one publication at a time, from start to end
  std::mutex mutex;       // the pointer below; a reader's first look at a new set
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

internal::BVRateStoreAccess::Merged internal::BVRateStoreAccess::merged(const BVCurrencyExchangeRates& held,
                                                                        const RatesUpdate& update) {
  using NamedRate = BVCurrencyExchangeRates::NamedRate;
  Merged result;
  std::shared_ptr<BVCurrencyExchangeRates> next(new BVCurrencyExchangeRates());
  next->units_ = held.units_;
  for (std::size_t unit = 0; unit < next->units_.size(); ++unit)
    if (const auto& rate = update.units[unit]) next->units_[unit] = {true, rate->value, rate->decimal};

  // The update's names, sorted, merged with the held ones (sorted already):
  // n log n in all, however many rows a report has.
  std::vector<const RatesUpdate::Other*> fresh;
  fresh.reserve(update.others.size());
  for (const RatesUpdate::Other& other : update.others) {
    if (other.name.empty() || unitNamed(other.name) >= 0) continue;
    ++result.listed;
    if (other.name.size() > kMaxNameBytes) {
      ++result.tooLong;
      continue;
    }
    fresh.push_back(&other);
  }
  std::stable_sort(fresh.begin(), fresh.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  std::vector<NamedRate> others;
  others.reserve(held.others_.size() + fresh.size());
  auto kept = held.others_.begin();
  for (auto at = fresh.begin(); at != fresh.end(); ++at) {
    if (at != fresh.begin() && (*at)->name == (*(at - 1))->name) continue;  // the first of a name
    for (; kept != held.others_.end() && kept->name < (*at)->name; ++kept) others.push_back(*kept);
    if (kept != held.others_.end() && kept->name == (*at)->name) ++kept;  // listed again: replaced
    others.push_back({(*at)->name, (*at)->rate.value, (*at)->rate.decimal, (*at)->listedOn, (*at)->row});
  }
  others.insert(others.end(), kept, held.others_.end());
  if (others.size() > kMaxOtherRates) {
    // The names listed most recently stay; within one report, its earlier rows.
    const auto newer = [](const NamedRate& a, const NamedRate& b) {
      if (a.listedOn != b.listedOn) return a.listedOn > b.listedOn;
      if (a.row != b.row) return a.row < b.row;
      return a.name < b.name;
    };
    std::nth_element(others.begin(), others.begin() + kMaxOtherRates, others.end(), newer);
    result.evicted = others.size() - kMaxOtherRates;
    others.resize(kMaxOtherRates);
    std::sort(others.begin(), others.end(), [](const NamedRate& a, const NamedRate& b) { return a.name < b.name; });
  }
  next->others_ = std::move(others);
  next->count_ = next->others_.size() + static_cast<std::size_t>(std::count_if(
                                            next->units_.begin(), next->units_.end(), [](const auto& r) { return r.present; }));
  next->reportDate_ = update.reportDate;
  next->reportDateKey_ = reportDateKey(update.reportDate);
  next->fetchedAt_ = update.fetchedAt.value_or(std::chrono::system_clock::now());
  result.rates = std::move(next);
  return result;
}

RatesUpdate internal::BVRateStoreAccess::update(const BVCurrencyExchangeRates& rates) {
  RatesUpdate update;
  for (std::size_t unit = 0; unit < rates.units_.size(); ++unit)
    if (rates.units_[unit].present) update.units[unit] = ReportRate{rates.units_[unit].decimal, rates.units_[unit].value};
  update.others.reserve(rates.others_.size());
  for (const auto& other : rates.others_)
    update.others.push_back({other.name, ReportRate{other.decimal, other.value}, other.listedOn, other.row});
  update.reportDate = rates.reportDate_;
  update.fetchedAt = rates.fetchedAt_;
  return update;
}

RatesUpdate internal::updateFromReport(const ParsedReport& report) {
  RatesUpdate update;
  const int key = reportDateKey(report.reportDate);
  std::array<const ReportRate*, BVCurrencyUnitSDR> byName{}, bySpelling{};
  std::uint32_t row = 0;
  for (const auto& [name, rate] : report.rates) {
    if (const UnitName* entry = unitEntry(name)) {
      // Within one report the name column's row wins over today's spelling.
      (entry->nameColumn ? byName : bySpelling)[static_cast<std::size_t>(entry->unit)] = &rate;
    } else {
      update.others.push_back({name, rate, key, row});
    }
    ++row;
  }
  for (std::size_t unit = 0; unit < update.units.size(); ++unit)
    if (const ReportRate* rate = byName[unit] ? byName[unit] : bySpelling[unit]) update.units[unit] = *rate;
  update.reportDate = report.reportDate;
  return update;
}

RatesUpdate internal::updateFromRates(const BVCurrencyExchangeRates& rates) { return BVRateStoreAccess::update(rates); }

void internal::createRateStore() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.created = true;
}

std::optional<BVError> internal::publishUpdate(RatesUpdate update) {
  Store& s = store();
  std::lock_guard publishing(s.publishing);
  std::shared_ptr<const BVCurrencyExchangeRates> held;
  {
    std::lock_guard lock(s.mutex);
    if (!s.created) return std::nullopt;  // dropped, as before the currency class is first used
    held = s.current;
  }
  const int key = reportDateKey(update.reportDate);
  if (key == 0) {
    std::string description = "the report's header gives no date";
    if (!update.reportDate.empty()) {
      description = "the report's date ";
      internal::appendQuoted(description, update.reportDate);
      description += " is not a date such as \"December 08, 2026\"";
    }
    return reportError(BVReportErrorUndatedReport, std::move(description));
  }
  // A day's grace for time zones: the report is dated where it is made.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  if (dayOfDateKey(key) > today + std::chrono::days(1)) {
    return reportError(BVReportErrorFutureReport, "the report of " + update.reportDate +
                                                      " is dated after today, " + reportDateText(today) +
                                                      " (is the machine's clock right?)");
  }
  if (const int heldKey = BVRateStoreAccess::dateKey(*held); heldKey != 0 && key < heldKey) {
    return reportError(BVReportErrorOlderReport, "the report of " + update.reportDate + " is older than the report of " +
                                                     held->reportDate() + " already held");
  }
  // Merged outside the readers' mutex: conversions go on with the set before.
  const BVRateStoreAccess::Merged merged = BVRateStoreAccess::merged(*held, update);
  {
    std::lock_guard lock(s.mutex);
    s.current = merged.rates;
    s.generation.fetch_add(1, std::memory_order_release);
  }
  if (merged.tooLong + merged.evicted > 0) {
    internal::writeLogLine("the report of " + update.reportDate + " lists " + std::to_string(merged.listed) +
          " names outside the currency table; " + std::to_string(merged.tooLong + merged.evicted) +
          " are not kept (the rates keep " + std::to_string(kMaxOtherRates) + " such names of at most " +
          std::to_string(kMaxNameBytes) + " bytes, those listed most recently)");
  }
  return std::nullopt;
}

std::optional<BVError> internal::publishReport(const ParsedReport& report) {
  return publishUpdate(updateFromReport(report));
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
