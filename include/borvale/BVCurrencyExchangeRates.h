/// @file
/// BVCurrencyExchangeRates: one immutable set of exchange rates, the value of
/// one unit of each currency in SDR. Each report the library accepts is
/// published as a new set, made of the report's rates and, for a currency it
/// does not list, the rate the set before held (so a rate comes from the newest
/// report that lists the currency, under either of its spellings). A set never
/// changes once published: a conversion reads its two rates from one set, so
/// both always come from the same publication.
///
/// A set holds every currency of the table and at most 256 rows that name
/// none (of at most 64 bytes each); beyond that, the names listed longest ago
/// give way, so no report can make a set too large to keep.
///
///     auto rates = BVCurrencyExchangeRates::current();
///     rates->rateForUnit(BVCurrencyUnitEuro);   // 0.856786 after a download
///     rates->reportDate();                       // "December 08, 2026"
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVDecimalNumber.h"
#include "borvale/BVExport.h"

namespace borvale::inline v1 {

namespace internal {
struct BVRateStoreAccess;
}

/// A set of exchange rates, as the reports accepted so far give them.
class BORVALE_EXPORT BVCurrencyExchangeRates {
 public:
  /// The set in force now; an empty set before the first report is accepted.
  static std::shared_ptr<const BVCurrencyExchangeRates> current();

  /// The rate of currency 0 to 51, nullopt when no report has given one; SDR
  /// (52) is the base and has none here. Rates are always positive.
  std::optional<double> rateForUnit(std::int64_t unit) const noexcept;
  /// The same rate as the report wrote it, digit for digit (the double above
  /// is the one nearest to it).
  std::optional<BVDecimalNumber> decimalRateForUnit(std::int64_t unit) const noexcept;
  /// The rate under a name as a report spells it: either spelling of a
  /// currency of the table ("U.S. Dollar", "U.S. dollar"), or the name of a
  /// row that names none of them.
  std::optional<double> rate(std::string_view name) const noexcept;
  /// How many rates the set holds, by currency.
  std::size_t count() const noexcept { return count_; }

  /// The first date of the header line of the newest report accepted, as it
  /// stands there ("December 08, 2026"), and when that report was accepted;
  /// empty and nullopt before the first.
  const std::string& reportDate() const noexcept { return reportDate_; }
  std::optional<std::chrono::system_clock::time_point> fetchedAt() const noexcept { return fetchedAt_; }  ///< See reportDate().

  /// The set written as a report, in Mac OS Roman as the IMF writes it: one
  /// row per rate, the date of the newest report. Read back through
  /// loadReportText it gives the same rates.
  std::string reportText() const;

 private:
  BVCurrencyExchangeRates() = default;

  struct UnitRate {
    bool present = false;
    double value = 0;
    BVDecimalNumber decimal;
  };
  struct NamedRate {
    std::string name;
    double value = 0;
    BVDecimalNumber decimal;
    int listedOn = 0;        ///< date key of the newest report that lists it
    std::uint32_t row = 0;   ///< its place in that report
  };
  std::array<UnitRate, BVCurrencyUnitSDR> units_{};
  std::vector<NamedRate> others_;  ///< rows that name no currency of the table, by name
  std::size_t count_ = 0;
  std::string reportDate_;
  int reportDateKey_ = 0;  ///< 20261208; 0 when the date is not one
  std::optional<std::chrono::system_clock::time_point> fetchedAt_;

  friend struct internal::BVRateStoreAccess;
};

}  // namespace borvale
