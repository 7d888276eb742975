#include "borvale/BVCurrencyRateSources.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <memory>
#include <utility>

#include "borvale/BVCurrencyExchangeRates.h"
#include "borvale/BVCurrencyFetcher.h"
#include "borvale/BVCurrencyUnitConverter.h"
#include "borvale/BVLog.h"
#include "currency/BVCurrencyClass.h"
#include "currency/BVDownload.h"
#include "currency/BVLocalFiles.h"
#include "currency/BVRateStore.h"
#include "currency/BVRatesCache.h"
#include "currency/BVReportParser.h"

namespace borvale::inline v1 {
namespace {

using namespace std::chrono_literals;

// Past this age the rates in force earn a warning of their own.
constexpr std::chrono::days kStaleAfter{31};
// How long a download runs before a person waiting for it is told.
constexpr std::chrono::seconds kSlowDownload{1};
// A download ends within its transfer time-out; this much more is the
// most a caller waits for its outcome.
constexpr std::chrono::seconds kOutcomeGrace{10};

std::string whichReport(const std::string& date) { return date.empty() ? "the report" : "the report of " + date; }

const BVCurrencyExchangeRates& heldRates() { return internal::currentRates(); }
bool ratesHeld() { return heldRates().count() > 0; }

// One run of the policy: its options and what it has found so far.
class Run {
 public:
  explicit Run(const BVCurrencyRateSources::Options& options) : options_(options) {
    // The rates come from here, not from a download the class would start.
    internal::initializeCurrencyClass(internal::BVFirstUse::suppliedRates);
  }

  void warn(BVRateWarningKind kind, std::string message) const {
    const std::string date = heldRates().reportDate();
    if (options_.warning) {
      options_.warning(BVRateWarning{kind, std::move(message), date});
    } else {
      BVLog(message);
    }
  }

  BVRateSourcesResult done(BVRateSource source) const {
    BVRateSourcesResult result;
    result.source = source;
    result.reportDate = heldRates().reportDate();
    result.downloadError = downloadError_;
    if (source != BVRateSource::shippedReport) warnIfStale();
    return result;
  }

  BVRateSourcesResult failed(std::string why) const {
    BVRateSourcesResult result;
    result.failure = std::move(why);
    result.downloadError = downloadError_;
    return result;
  }

  // The kept rates into the store; true when they are in force (or newer
  // ones were held already).
  bool loadCache() {
    const std::string& path = options_.cachePath;
    if (path.empty()) return false;
    internal::RatesUpdate update;
    std::string problem;
    switch (internal::readRatesCache(path, update, problem)) {
      case internal::CacheRead::missing:
        return false;
      case internal::CacheRead::refused:
        cacheRefused_ = true;
        warn(BVRateWarningKind::cacheIgnored, "ignoring the kept exchange rates: " + problem);
        return false;
      case internal::CacheRead::read:
        break;
    }
    if (const auto error = internal::publishUpdate(std::move(update))) {
      // Older than rates the process holds: those serve, and are newer.
      if (error->code() == BVReportErrorOlderReport) return true;
      cacheRefused_ = true;
      warn(BVRateWarningKind::cacheIgnored,
           "ignoring the kept exchange rates in " + path + ": " + error->localizedDescription());
      return false;
    }
    return true;
  }

  void keepRates() const {
    if (options_.cachePath.empty()) return;
    std::string problem;
    if (!internal::writeRatesCache(options_.cachePath, heldRates(), problem))
      warn(BVRateWarningKind::notKept, "the rates could not be kept for offline use: " + problem);
  }

  // A report in a file into the store; `reason` says why not, and `missing`
  // whether there is no such file.
  bool loadReportFile(const std::string& path, std::string& reason, bool* missing = nullptr) const {
    std::string text;
    const internal::FileRead read = internal::readRegularFile(path, internal::kMaxReportBytes, "a report", text, reason);
    if (missing != nullptr) *missing = read == internal::FileRead::missing;
    if (read != internal::FileRead::read) return false;
    const internal::ParsedReport report = internal::parseExchangeRateReport(text);
    if (report.problem) {
      reason = path + " is not a usable exchange-rate report: " + *report.problem;
      return false;
    }
    if (const auto refused = internal::publishReport(report)) {
      reason = path + " is not a usable exchange-rate report: " + refused->localizedDescription();
      return false;
    }
    return true;
  }

  // The shipped report, as the last resort; `why` says why it is needed.
  bool loadShippedReport(const std::string& why) const {
    const std::string& path = options_.shippedReportPath;
    if (path.empty()) return false;
    std::string reason;
    bool missing = false;
    if (!loadReportFile(path, reason, &missing)) {
      // Not installed is no news; installed and unreadable is.
      if (!missing) warn(BVRateWarningKind::shippedReport, "the report shipped with borvale cannot be read: " + reason);
      return false;
    }
    warn(BVRateWarningKind::shippedReport, why + "; using the rates shipped with borvale, from " +
                                               whichReport(heldRates().reportDate()) + ", which may be out of date");
    return true;
  }

  // A download through the shared fetcher; its error, or nullopt.
  std::optional<BVError> download() {
    BVCurrencyFetcher& fetcher = BVCurrencyFetcher::sharedCurrencyFetcher();
    BVCurrencyFetcher::Options fetcherOptions = fetcher.options();
    if (options_.downloadTimeout) {
      fetcherOptions.transferTimeout = *options_.downloadTimeout;
      fetcherOptions.connectTimeout = std::min(fetcherOptions.connectTimeout, *options_.downloadTimeout);
      fetcher.setOptions(fetcherOptions);
    }
    address_ = internal::urlWithoutCredentials(fetcherOptions.url);
    // The handler runs on a thread of the fetcher's, maybe after this has
    // given up waiting: it shares the promise.
    auto outcome = std::make_shared<std::promise<std::optional<BVError>>>();
    auto future = outcome->get_future();
    fetcher.fetchWithCompletionHandler(
        [outcome](const std::optional<BVError>& error) { outcome->set_value(error); });
    const auto limit = std::chrono::steady_clock::now() + fetcherOptions.transferTimeout + kOutcomeGrace;
    bool slow = false;
    if (options_.progress && future.wait_for(kSlowDownload) == std::future_status::timeout) {
      slow = true;
      options_.progress(BVDownloadProgress::slow, address_);
    }
    std::optional<BVError> error;
    if (future.wait_until(limit) == std::future_status::ready) {
      error = future.get();
    } else {
      error = internal::transportError(28 /* CURLE_OPERATION_TIMEDOUT */,
                                       "the download did not end within its time limit");
    }
    if (slow) options_.progress(BVDownloadProgress::ended, address_);
    downloadError_ = error;
    return error;
  }

  const std::string& address() const noexcept { return address_; }
  bool cacheRefused() const noexcept { return cacheRefused_; }

 private:
  void warnIfStale() const {
    const BVCurrencyExchangeRates& rates = heldRates();
    const int key = internal::reportDateKey(rates.reportDate());
    if (key == 0) return;
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    if (internal::dayOfDateKey(key) + kStaleAfter < today)
      warn(BVRateWarningKind::staleRates,
           "the exchange rates are from " + whichReport(rates.reportDate()) + ", more than a month old");
  }

  const BVCurrencyRateSources::Options& options_;
  std::string address_;
  std::optional<BVError> downloadError_;
  bool cacheRefused_ = false;
};

}  // namespace

BVCurrencyRateSources::BVCurrencyRateSources() : BVCurrencyRateSources(Options{}) {}

BVCurrencyRateSources::BVCurrencyRateSources(Options options) : options_(std::move(options)) {}

BVRateSourcesResult BVCurrencyRateSources::obtainRates() const {
  Run run(options_);
  // The kept rates go in first, so that a download older than them does not
  // replace them, and so that they are at hand when the download fails.
  const bool cached = run.loadCache();
  const BVRateSource kept = cached ? BVRateSource::cache : BVRateSource::alreadyHeld;

  if (!options_.download) {
    if (cached) return run.done(BVRateSource::cache);
    if (ratesHeld()) return run.done(BVRateSource::alreadyHeld);
    const std::string& cache = options_.cachePath;
    const std::string none =
        cache.empty() ? std::string(defaultCachePath().empty() ? "no kept exchange rates (neither XDG_CACHE_HOME nor HOME is set)"
                                                               : "no kept exchange rates (no cache file is used)")
                      : (run.cacheRefused() ? "no usable kept exchange rates at " : "no kept exchange rates at ") + cache;
    if (run.loadShippedReport(none)) return run.done(BVRateSource::shippedReport);
    return run.failed(none + " and no shipped report");
  }

  const std::optional<BVError> error = run.download();
  if (!error) {
    run.keepRates();
    return run.done(BVRateSource::download);
  }
  const std::string why = error->localizedDescription();
  if (error->domain() == BVReportErrorDomain && error->code() == BVReportErrorOlderReport) {
    run.warn(BVRateWarningKind::olderDownload, "keeping the rates kept before: " + why);
    return run.done(kept);
  }
  if (ratesHeld()) {
    run.warn(BVRateWarningKind::notRefreshed,
             "rates are from " + whichReport(heldRates().reportDate()) + " and could not be refreshed: " + why);
    return run.done(kept);
  }
  const std::string failed = "cannot download the exchange rates from " + run.address() + ": " + why;
  if (run.loadShippedReport(failed + ", and there are no kept rates")) return run.done(BVRateSource::shippedReport);
  return run.failed(failed);
}

BVRateSourcesResult BVCurrencyRateSources::loadReportFile(const std::string& path) const {
  Run run(options_);
  std::string reason;
  if (!run.loadReportFile(path, reason)) return run.failed(reason);
  return run.done(BVRateSource::reportFile);
}

std::string BVCurrencyRateSources::defaultCachePath() {
  std::string folder;
  // The XDG rules ignore a relative XDG_CACHE_HOME.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/') {
    folder = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    folder = std::string(home) + "/.cache";
  } else {
    return {};
  }
  return folder + "/borvale/" + internal::kRatesCacheName;
}

std::string BVCurrencyRateSources::shippedReportPath() { return BVDataDirectory() + "/exchange-rates.tsv"; }

}  // namespace borvale
