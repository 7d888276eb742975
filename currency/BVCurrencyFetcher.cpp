#include "borvale/BVCurrencyFetcher.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/internal/BVLogWriter.h"
#include "currency/BVCurlLibrary.h"
#include "currency/BVDownload.h"
#include "currency/BVRateStore.h"
#include "currency/BVReportParser.h"
#include "currency/BVSerialQueue.h"

namespace borvale::inline v1 {

namespace internal {

// What a fetcher is, behind its interface: the fetch queue and everything
// only its steps touch (the `_onqueue_` operations), the count of ended
// downloads the waits wait on, and the threads it started.
class BVCurrencyFetcherImpl {
 public:
  explicit BVCurrencyFetcherImpl(BVCurrencyFetcher::Options options);
  ~BVCurrencyFetcherImpl();

  void fetchWithCompletionHandler(BVCompletionHandler handler);
  void fetchInitialRatesAndWaitIfNecessary();
  std::optional<BVError> loadReportText(std::string_view bytes);
  bool isFetching() const noexcept { return currentlyFetching_.load(std::memory_order_acquire); }
  BVCurrencyFetcher::Options options() const;
  void setOptions(BVCurrencyFetcher::Options options);

 private:
  struct Threads;

  void _onqueue_fetchCurrencies();
  void _onqueue_completeDownload(DownloadOutcome& download);
  std::optional<BVError> _onqueue_handleString(std::string_view bytes);
  void _onqueue_downloadEnded();
  void _onqueue_performCallbacks(const std::optional<BVError>& error);
  bool _onqueue_ratesWanted() const;
  void startDownloadThread();

  /// Written only on the fetch queue; atomic so that the wait can read it
  /// without a round trip through the queue.
  std::atomic<bool> currentlyFetching_{false};
  /// Requests submitted to the queue and not yet registered there: while one
  /// is on its way, the wait cannot tell from the flag alone.
  std::atomic<std::uint64_t> requestsOnTheWay_{0};
  std::unique_ptr<BVSerialQueue> fetchQueue_;
  std::vector<BVCompletionHandler> pendingHandlers_;  // fetch queue only
  std::uint64_t downloadsStarted_ = 0;                // fetch queue only
  BVCurrencyFetcher::Options options_;                // fetch queue only, once constructed

  /// How many downloads have ended, and until when the last one started may
  /// run; the waits wait on them.
  std::mutex endedMutex_;
  std::condition_variable endedChanged_;
  std::uint64_t downloadsEnded_ = 0;                            // under endedMutex_
  std::chrono::steady_clock::time_point lastDownloadsLimit_{};  // under endedMutex_

  /// Download and handler threads still running; the destructor waits for them.
  std::shared_ptr<Threads> threads_;
};

}  // namespace internal

namespace {

using internal::BVCurrencyFetcherImpl;
using internal::transportError;

// How long past its own transfer time-out a download may run before the
// waits give up on it: time to hand its body to the queue and parse it.
constexpr std::chrono::seconds kWaitGrace{10};

// libcurl is loaded (and set up) by the thread that asks for the first
// download, before any thread of the fetcher's may use it: loading it on a
// download thread would race with a process that exits meanwhile, whose
// exit handlers tear down libraries the loader is still starting. A failure
// is left for the download to report.
void loadLibcurl() {
  std::string problem;
  internal::BVCurlLibrary::load(problem);
}

BVError reportError(std::string problem) {
  return BVError(BVReportErrorDomain, BVReportErrorNotAReport, {{BVLocalizedDescriptionKey, std::any(std::move(problem))}});
}

}  // namespace

// Threads the fetcher started and has not seen end. Shared with each thread
// so that a thread's last touch (the count going down) never outlives it.
struct BVCurrencyFetcherImpl::Threads {
  std::mutex mutex;
  std::condition_variable ended;
  int running = 0;  // under mutex

  void started() {
    std::lock_guard lock(mutex);
    ++running;
  }
  void finished() {
    std::lock_guard lock(mutex);
    --running;
    ended.notify_all();
  }
  void waitAll() {
    std::unique_lock lock(mutex);
    ended.wait(lock, [this] { return running == 0; });
  }
  int count() {
    std::lock_guard lock(mutex);
    return running;
  }
};

BVCurrencyFetcherImpl::BVCurrencyFetcherImpl(BVCurrencyFetcher::Options options)
    : fetchQueue_(std::make_unique<BVSerialQueue>("org.borvale.currencyFetcher")),
      options_(std::move(options)),
      threads_(std::make_shared<Threads>()) {}

BVCurrencyFetcherImpl::~BVCurrencyFetcherImpl() {
  // A handler may start another download while we wait, so wait until the
  // queue itself sees no download and no thread of ours running.
  for (;;) {
    threads_->waitAll();
    bool idle = false;
    fetchQueue_->sync([&] { idle = !currentlyFetching_.load(std::memory_order_relaxed) && threads_->count() == 0; });
    if (idle) break;
  }
  fetchQueue_.reset();
}

void BVCurrencyFetcherImpl::fetchWithCompletionHandler(BVCompletionHandler handler) {
  loadLibcurl();
  requestsOnTheWay_.fetch_add(1, std::memory_order_relaxed);
  fetchQueue_->async([this, handler = std::move(handler)]() mutable {
    if (handler) pendingHandlers_.push_back(std::move(handler));
    if (!currentlyFetching_.load(std::memory_order_relaxed)) _onqueue_fetchCurrencies();
    // After the flag is up: a wait that sees no request on its way sees the download.
    requestsOnTheWay_.fetch_sub(1, std::memory_order_release);
  });
}

bool BVCurrencyFetcherImpl::_onqueue_ratesWanted() const {
  return currentlyFetching_.load(std::memory_order_relaxed) || internal::currentRates().count() == 0;
}

void BVCurrencyFetcherImpl::fetchInitialRatesAndWaitIfNecessary() {
  // Rates in, no download running and no request on its way: go on without
  // a round trip through the queue, so that conversions on many threads
  // never meet in one place.
  if (requestsOnTheWay_.load(std::memory_order_acquire) == 0 && !currentlyFetching_.load(std::memory_order_acquire) &&
      internal::currentRates().count() > 0)
    return;
  loadLibcurl();
  // The check step runs behind every request submitted before it; it joins
  // the running download or starts one, with no gap in which that could end.
  std::optional<std::uint64_t> download;
  fetchQueue_->sync([&] {
    if (!_onqueue_ratesWanted()) return;
    if (!currentlyFetching_.load(std::memory_order_relaxed)) _onqueue_fetchCurrencies();
    download = downloadsStarted_;
  });
  if (!download) return;
  // The completion step counts the download as ended once its rates are
  // stored, before its handlers run: a handler that blocks holds up no wait.
  std::unique_lock lock(endedMutex_);
  if (!endedChanged_.wait_until(lock, lastDownloadsLimit_, [&] { return downloadsEnded_ >= *download; })) {
    lock.unlock();
    internal::writeLogLine("the exchange-rate download has run past its time limit; converting with the rates held");
  }
}

BVCurrencyFetcher::Options BVCurrencyFetcherImpl::options() const {
  BVCurrencyFetcher::Options copy;
  fetchQueue_->sync([&] { copy = options_; });
  return copy;
}

void BVCurrencyFetcherImpl::setOptions(BVCurrencyFetcher::Options options) {
  fetchQueue_->sync([&] { options_ = std::move(options); });
}

std::optional<BVError> BVCurrencyFetcherImpl::loadReportText(std::string_view bytes) {
  std::optional<BVError> error;
  fetchQueue_->sync([&] { error = _onqueue_handleString(bytes); });
  return error;
}

void BVCurrencyFetcherImpl::_onqueue_fetchCurrencies() {
  currentlyFetching_.store(true, std::memory_order_release);
  ++downloadsStarted_;
  {
    std::lock_guard lock(endedMutex_);
    lastDownloadsLimit_ = std::chrono::steady_clock::now() + options_.transferTimeout + kWaitGrace;
  }
  threads_->started();
  // The download thread only hands its outcome to the queue; the fetcher
  // outlives it because the destructor waits for every thread it counts.
  try {
    startDownloadThread();
  } catch (const std::system_error& e) {
    // No thread to be had: this download ends at once, as a failure.
    threads_->finished();
    DownloadOutcome failed;
    failed.error = transportError(CURLE_FAILED_INIT, std::string("could not start a download: ") + e.what());
    _onqueue_completeDownload(failed);
  }
}

void BVCurrencyFetcherImpl::startDownloadThread() {
  std::thread([this, threads = threads_, options = options_] {
    auto outcome = std::make_shared<DownloadOutcome>();
    try {
      *outcome = internal::downloadReport(options);
    } catch (const std::exception& e) {
      outcome->error = transportError(CURLE_OUT_OF_MEMORY, e.what());
      outcome->body.clear();
    }
    fetchQueue_->async([this, outcome] { _onqueue_completeDownload(*outcome); });
    threads->finished();
  }).detach();
}

void BVCurrencyFetcherImpl::_onqueue_completeDownload(DownloadOutcome& download) {
  // One queue step: storing the rates, leaving the fetching state, ending
  // the waits and handing the handlers over happen with no other step
  // between them, so a handler's own request finds the download over.
  std::optional<BVError> outcome;
  if (download.error) {
    outcome = std::move(download.error);
  } else if (download.response.statusCode < 200 || download.response.statusCode > 299) {
    long status = download.response.statusCode;
    outcome = BVError(BVHTTPErrorDomain, status, {{BVHTTPResponseKey, std::any(std::move(download.response))}});
  } else {
    outcome = _onqueue_handleString(download.body);
  }
  currentlyFetching_.store(false, std::memory_order_release);
  _onqueue_downloadEnded();
  _onqueue_performCallbacks(outcome);
}

void BVCurrencyFetcherImpl::_onqueue_downloadEnded() {
  {
    std::lock_guard lock(endedMutex_);
    downloadsEnded_ = downloadsStarted_;
  }
  endedChanged_.notify_all();
}

std::optional<BVError> BVCurrencyFetcherImpl::_onqueue_handleString(std::string_view bytes) {
  // A report is taken whole or not at all: an error page sent with a success
  // status, a body cut off or damaged on the way, a table without a usable
  // rate would all leave the store worse than it was.
  const internal::ParsedReport report = internal::parseExchangeRateReport(bytes);
  if (report.problem) return reportError(*report.problem);
  return internal::publishReport(report);
}

void BVCurrencyFetcherImpl::_onqueue_performCallbacks(const std::optional<BVError>& error) {
  std::vector<BVCompletionHandler> batch;
  batch.swap(pendingHandlers_);
  if (batch.empty()) return;
  // Each batch gets a thread of its own: a handler may block waiting for the
  // next download, which must never keep a later batch from running.
  threads_->started();
  std::thread([batch = std::move(batch), error, threads = threads_]() mutable {
    for (const auto& handler : batch) {
      try {
        handler(error);
      } catch (const std::exception& e) {
        internal::writeLogLine(std::string("completion handler threw: ") + e.what());
      } catch (...) {
        internal::writeLogLine("completion handler threw");
      }
    }
    batch.clear();  // the handlers' captures go before the fetcher may
    threads->finished();
  }).detach();
}

// ---------------------------------------------------------------- the interface

BVCurrencyFetcher& BVCurrencyFetcher::sharedCurrencyFetcher() {
  static BVCurrencyFetcher* const shared = [] {
    Options options;
    if (const char* url = std::getenv("BORVALE_EXCHANGE_RATES_URL"); url && *url) options.url = url;
    return new BVCurrencyFetcher(std::move(options));
  }();
  return *shared;
}

BVCurrencyFetcher::BVCurrencyFetcher(Options options)
    : impl_(std::make_unique<BVCurrencyFetcherImpl>(std::move(options))) {}

BVCurrencyFetcher::BVCurrencyFetcher(std::string url) : BVCurrencyFetcher(Options{.url = std::move(url)}) {}

BVCurrencyFetcher::~BVCurrencyFetcher() = default;

void BVCurrencyFetcher::fetchWithCompletionHandler(BVCompletionHandler handler) {
  impl_->fetchWithCompletionHandler(std::move(handler));
}

void BVCurrencyFetcher::fetchInitialRatesAndWaitIfNecessary() { impl_->fetchInitialRatesAndWaitIfNecessary(); }

std::optional<BVError> BVCurrencyFetcher::loadReportText(std::string_view bytes) { return impl_->loadReportText(bytes); }

bool BVCurrencyFetcher::isFetching() const noexcept { return impl_->isFetching(); }

BVCurrencyFetcher::Options BVCurrencyFetcher::options() const { return impl_->options(); }

void BVCurrencyFetcher::setOptions(Options options) { impl_->setOptions(std::move(options)); }

}  // namespace borvale
