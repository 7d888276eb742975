/// @file
/// BVCurrencyExchangeRates: the process-wide store of exchange rates, from
/// currency name (exactly as the report spells it) to the value of one unit of
/// that currency in SDR. Created empty by the currency converter's first use,
/// written only by the fetcher's parser, never cleared: a currency missing from
/// a later report keeps its earlier rate.
///
///     if (auto* store = BVCurrencyExchangeRates::shared())
///       store->rate("Euro");             // 0.856786 after a download
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"

namespace borvale {

/// The process-wide store of exchange rates.
class BORVALE_EXPORT BVCurrencyExchangeRates {
 public:
  /// The store, or nullptr before create() has run.
  static BVCurrencyExchangeRates* shared() noexcept;

  /// Creates the store once (later calls return the same store). `watched` are
  /// names whose rates callers read on every conversion: each gets a slot that
  /// is read without a lock (see watchedRate). The names must outlive the store.
  static BVCurrencyExchangeRates& create(std::span<const std::string_view> watched);

  /// The rate stored under `watched[slot]`, read lock-free; nullopt when none.
  std::optional<double> watchedRate(std::size_t slot) const noexcept;
  /// The same rate's decimal value, BVDecimalNumber(*watchedRate(slot)),
  /// worked out once when the rate is stored rather than on every read.
  /// Throws as that conversion does for a rate outside the decimal range.
  std::optional<BVDecimalNumber> watchedDecimalRate(std::size_t slot) const;

  std::optional<double> rate(std::string_view name) const;  ///< The rate stored under `name`, if any.
  std::size_t count() const noexcept;  ///< How many rates are stored.
  std::vector<std::pair<std::string, double>> entries() const;  ///< sorted by name

  /// The first date of the header line of the last report stored ("December 08,
  /// 2026"), and when that report was stored; empty before the first.
  std::string reportDate() const;
  std::optional<std::chrono::system_clock::time_point> fetchedAt() const;  ///< See reportDate().

  /// Adds or overwrites the given rates; called by the fetcher's parser only.
  void merge(const std::vector<std::pair<std::string, double>>& rates, std::string reportDate);

 private:
  explicit BVCurrencyExchangeRates(std::span<const std::string_view> watched);
  struct State;
  State* state_;
};

}  // namespace borvale
