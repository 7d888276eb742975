// The process-wide rate store: the BVCurrencyExchangeRates set in force,
// replaced whole by each accepted report (or rates file).
//
//   internal::createRateStore();                  // the converter's first use
//   internal::publishReport(parsed);              // a fetcher, on its queue
//   internal::currentRates().decimalRateForUnit(BVCurrencyUnitEuro);  // any thread
//
// Readers never lock and never write shared memory on the way to a set they
// have read before: each thread keeps a reference to the set it last read and
// compares the store's generation with that set's; only a thread's first read
// of a new set takes the store's mutex to pick up a reference. So a set lives
// while a thread may still read it, and goes when the last thread that held
// it has moved on to a newer one or ended.
//
// What a set may hold is bounded, so that no report, however large, makes
// one that cannot be kept: the 52 currencies of the table always, and at
// most kMaxOtherRates rows that name none of them, each name at most
// kMaxNameBytes long. When more are listed, the names listed longest ago go
// first (a report's own rows rank by their order in it).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVError.h"
#include "currency/BVReportParser.h"

namespace borvale::inline v1::internal {

inline constexpr std::size_t kMaxOtherRates = 256;  // more than ISO 4217 has currencies
inline constexpr std::size_t kMaxNameBytes = 64;    // in UTF-8; the table's longest has 26

// The rates of a set, or those a report or a rates file brings: what is
// published, and what the rates file holds.
struct RatesUpdate {
  struct Other {
    std::string name;       // names no currency of the table; not empty
    ReportRate rate;
    int listedOn = 0;       // reportDateKey of the newest report that lists it
    std::uint32_t row = 0;  // its row's place in that report, from 0
  };
  std::array<std::optional<ReportRate>, BVCurrencyUnitSDR> units;  // by BVCurrencyUnit
  std::vector<Other> others;                                        // each name once, any order
  std::string reportDate;                                           // "December 08, 2026"
  std::optional<std::chrono::system_clock::time_point> fetchedAt;   // nullopt: when published
};

// A whole report's rows: each currency of the table under either spelling
// (the name column's row wins over today's spelling), the other names as
// rows of this report's date, in its order.
RatesUpdate updateFromReport(const ParsedReport& report);

// Everything `rates` holds, ages included.
RatesUpdate updateFromRates(const BVCurrencyExchangeRates& rates);

// Creates the store (once; later calls do nothing). Before it exists a
// report is accepted but stores nothing, and the set in force stays empty.
void createRateStore();

// Publishes `update` on top of the set in force. Refuses, with a
// BVReportErrorDomain error and the set left as it is, rates whose date is
// not a date (BVReportErrorUndatedReport), is more than a day after the
// machine's clock (BVReportErrorFutureReport), or is before the date of the
// set in force (BVReportErrorOlderReport).
std::optional<BVError> publishUpdate(RatesUpdate update);
std::optional<BVError> publishReport(const ParsedReport& report);  // publishUpdate(updateFromReport(report))

// The set in force, for the calling thread: valid until the same thread's
// next call.
const BVCurrencyExchangeRates& currentRates();

}  // namespace borvale::internal
