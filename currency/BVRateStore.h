// The process-wide rate store: the BVCurrencyExchangeRates set in force,
// replaced whole by each accepted report.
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
#pragma once

#include <optional>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVError.h"
#include "currency/BVReportParser.h"

namespace borvale::inline v1::internal {

// Creates the store (once; later calls do nothing). Before it exists a
// report is accepted but stores nothing, and the set in force stays empty.
void createRateStore();

// Publishes `report` (a whole one) on top of the set in force. Refuses, with
// a BVReportErrorDomain error of code BVReportErrorOlderReport, a report
// dated before the one the set holds; the set stays.
std::optional<BVError> publishReport(const ParsedReport& report);

// The set in force, for the calling thread: valid until the same thread's
// next call.
const BVCurrencyExchangeRates& currentRates();

}  // namespace borvale::internal
